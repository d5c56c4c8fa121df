#pragma once
// The Monster home screen's add-car button ("AddCarUpgrade" of the Monster home panel): the shared
// button buying Monster trucks into the Monster board, with its own pictures, shortfall pop-up and
// rewarded-ad slot unlock, and no guide.
#include "road/AddCarUpgrade.h"

class MonsterAddCarBtn : public AddCarUpgrade {
public:
    MonsterAddCarBtn();

    static AddCarButtonConfig MonsterConfig();
};
