#pragma once
// The Monster slot-unlock pop-ups: the rewarded-ad unlock the add-car button opens (channel
// "MonsterUnlockPark"), and the prompt no screen opens; both on the Monster park and timer.
#include "park/UIUnlockPark.h"
#include "park/UIUnlockParkTip.h"

class UIMonsterUnlockPark : public UIUnlockPark {
public:
    UIMonsterUnlockPark();
};

class UIMonsterUnlockParkTip : public UIUnlockParkTip {
public:
    UIMonsterUnlockParkTip();
};
