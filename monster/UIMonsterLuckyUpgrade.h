#pragma once
// The Monster lucky-upgrade pop-up: the shared panel with the Monster offer and truck pictures;
// every way out leads back to the Monster home panel.
#include "park/UILuckyUpgrade.h"

class UIMonsterLuckyUpgrade : public LuckyUpgradePanel {
public:
    void OnClose() override;

protected:
    LuckyUpgradeOffer* Offer() const override;
    std::string CarIconByLv(int lv) const override;
    void OnGemsShort() override;
    void AfterUpgrade() override;
};
