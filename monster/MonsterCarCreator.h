#pragma once
// The Monster scene's truck creators: the road's car creators reading the Monster park, the
// Monster driving models ("MonsterPlayerCars/") and the Monster fuel total; durability is the
// level's own, without collection stars.
#include "road/PlayerCarCreator.h"

class MonsterCarCreator : public RoadCarCreator {
public:
    MonsterCarCreator();
};

class MonsterCarCreatorManager : public RoadCarCreatorManager {};
