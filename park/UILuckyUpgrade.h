#pragma once
// The lucky-upgrade pop-up: the merged car, the level offered, and the two ways to take it (15
// gems or a video). LuckyUpgradePanel is shared with the Monster twin, which has its own offer
// and its own way back to its home panel.
#include <string>

#include "core/UIBase.h"
#include "park/LuckyUpgradeMgr.h"

class LuckyUpgradePanel : public UIBase {
public:
    static constexpr int GemCost = 15;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;

    virtual void OnClose();
    void OnGemBtn();
    // The video button's reward.
    void OnVideoReward();

protected:
    // The offer of the loaded scene, or nullptr.
    virtual LuckyUpgradeOffer* Offer() const = 0;
    // The picture of the car the park places for a level.
    virtual std::string CarIconByLv(int lv) const = 0;
    // Too few gems: the gem shop over the panel.
    virtual void OnGemsShort();
    // After the upgrade was bought or watched.
    virtual void AfterUpgrade();

private:
    // Runs the offered upgrade, if any, and clears the offer.
    void RunUpgrade();
};

class UILuckyUpgrade : public LuckyUpgradePanel {
protected:
    LuckyUpgradeOffer* Offer() const override;
    std::string CarIconByLv(int lv) const override;
};
