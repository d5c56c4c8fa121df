#pragma once
// The rewarded-ad buttons: the owning panel sets what runs when the ad rewards the player.
#include <functional>

#include "engine/core/Component.h"

class RewardBase : public eng::Behaviour {
public:
    // Run when the ad rewards the player.
    std::function<void()> RewardDelegate;
    // Run first on every accepted click.
    std::function<void()> ClickDelegate;
    // PENDING: a click shows a rewarded ad (loading dots while none is ready) and runs RewardDelegate when it
    // rewards
};

class RewardAdBtnMgr : public RewardBase {
public:
    // False cancels the request; it runs after ClickDelegate.
    std::function<bool()> TryClickDelegate;
    // Run when the ad shows.
    std::function<void()> ShowDelegate;
};

// The claim panels' ad button, which pulses while no ad is ready.
class RewardAdsBtnBaseAlphaAni : public RewardBase {
    // PENDING: the alpha pulse while no ad is ready and the skip tickets that pay without an ad
};
