#pragma once
// The Monster park's lucky-upgrade offer after a merge, a scene component of "MonsterPlayScene":
// the shared offer with the Monster best level, shown in "UIMonsterLuckyUpgrade" in place of the
// Monster home panel.
#include "park/LuckyUpgradeMgr.h"

class MonsterLuckyUpgradeMgr : public SceneLuckyUpgrade<MonsterLuckyUpgradeMgr> {
public:
    int CurrentMaxLv() const override;

protected:
    void ShowOfferPanel() override;
};
