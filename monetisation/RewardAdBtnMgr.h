#pragma once
// Stand-in for the rewarded-ad buttons: the callbacks their panels set. The owning panel sets
// RewardDelegate (run when the ad rewards) and may set ClickDelegate.
#include <functional>

#include "engine/core/Component.h"

class RewardBase : public eng::Behaviour {
public:
    std::function<void()> RewardDelegate;
    std::function<void()> ClickDelegate;
    // PENDING: a click shows a rewarded ad (loading dots while none is ready) and runs RewardDelegate when it
    // rewards
};

class RewardAdBtnMgr : public RewardBase {
public:
    std::function<bool()> TryClickDelegate;
    std::function<void()> ShowDelegate;
};
