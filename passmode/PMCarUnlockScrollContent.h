#pragma once
// The collection grid (PMCarUnlockScrollContent) and cells (PMCarUnlockUnit) of the Pass park
// copy: the shared model grid with colour 1 of each normal car level, 15 cells, on the channel
// "PMCarUnlockUnit". No layout places them; the Pass home screen opens the normal collection.
#include "park/CarCollectionGrid.h"

CollectionPolicy& PassCollection();

class PMCarUnlockUnit : public CollectionCell {
public:
    PMCarUnlockUnit();
};

class PMCarUnlockScrollContent : public CollectionGrid {
public:
    PMCarUnlockScrollContent();
};
