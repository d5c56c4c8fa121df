#pragma once
// The no-network blocker: over every panel while the device reaches no network; it hides itself
// once the network is back.
#include "core/UIBase.h"

class UINoNetwork : public UIBase {
public:
    void Update() override;
};
