#pragma once
// The Monster collection "UIMonsterCollection" with its grid (MonsterCarUnlockScrollContent) and
// cells (MonsterCarUnlockUnit): the shared model grid with one truck (colour 1) per level, 15 cells,
// a shown truck bought for 8000 coins; closing it returns to the Monster home panel.
#include "park/CarCollectionGrid.h"

CollectionPolicy& MonsterCollection();

class MonsterCarUnlockUnit : public CollectionCell {
public:
    MonsterCarUnlockUnit();
};

class MonsterCarUnlockScrollContent : public CollectionGrid {
public:
    MonsterCarUnlockScrollContent();
};

class UIMonsterCollection : public CollectionPanel {
public:
    UIMonsterCollection();
};
