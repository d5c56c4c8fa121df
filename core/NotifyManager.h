#pragma once
// Stand-in for the local notification texts: only the call the energy clock makes.
#include "engine/core/Singleton.h"

class NotifyManager {
public:
    static NotifyManager& Instance() { return eng::Lazy<NotifyManager>::Get(); }
    // PENDING: drop the pending "energy is full" notification
    void CancelEnergyNotify() {}
};
