#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class AutoMergeMgr {
public:
    static AutoMergeMgr& Instance() { return eng::Lazy<AutoMergeMgr>::Get(); }
    // PENDING: the timed auto-merge budget's saved start and free claims
    void Init() {}
    // PENDING: the auto-merge budget's countdown
    void UpdateMergeInfo() {}
};
