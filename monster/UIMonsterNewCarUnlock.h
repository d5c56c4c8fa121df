#pragma once
// The Monster new-truck pop-up, opened whenever a Monster truck id is owned for the first time:
// the truck's picture and name and its level's fuel, durability and reward bonuses; the close
// hint rises after the pop-in and the close button answers from then on.
#include "park/UINewCarUnlock.h"

class UIMonsterNewCarUnlock : public NewCarPanel {
public:
    UIMonsterNewCarUnlock();
};
