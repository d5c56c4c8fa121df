#pragma once
// The Monster park's lucky-upgrade offer after a merge, a scene component of "MonsterPlayScene":
// the shared offer with the Monster best level, shown in "UIMonsterLuckyUpgrade" in place of the
// Monster home panel.
#include "park/LuckyUpgradeMgr.h"

class MonsterLuckyUpgradeMgr : public LuckyUpgradeOffer {
public:
    // The offer of the loaded Monster scene, or nullptr.
    static MonsterLuckyUpgradeMgr* Instance();

    int CurrentMaxLv() const override;

    void Awake() override;
    void OnDestroy() override;

protected:
    void ShowOfferPanel() override;
};
