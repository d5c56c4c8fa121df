#pragma once
// On a text input field: gives the field an empty value-changed handler on its first frame, and
// does nothing else.
#include "engine/core/Component.h"

class InputLight : public eng::Behaviour {
public:
    void Start() override;
};
