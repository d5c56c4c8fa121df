#pragma once
// On every park car model: its car id and level, so a slot's record can be read back from the
// model standing on it after a drop, a swap or a merge.
#include <string>

#include "engine/core/Component.h"

class DragCarInfo : public eng::Behaviour {
public:
    std::string CarId;
    int Carlv = 0;

    const std::string& Id() const { return CarId; }
    int Lv() const { return Carlv; }
};
