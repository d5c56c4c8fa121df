#pragma once
// The Pass home screen's add-car button: the shared button buying a car of the add-car level into
// the normal park, placed on the Pass board's first free slot; a full park with a locked slot
// opens the unlock prompt, and the first purchase moves the extra guide on.
#include "road/AddCarUpgrade.h"

class PMAddCarBtn : public AddCarUpgrade {
public:
    PMAddCarBtn();

    static AddCarButtonConfig PassConfig();
};
