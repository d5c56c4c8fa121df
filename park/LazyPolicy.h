#pragma once
// The configuration of one mode's twin of a family (board, market, model grid): made once, on
// first use, and thrown away with the game's singletons, so a test may wrap its hooks.
#include "engine/core/Singleton.h"

template <class Policy, Policy (*Make)()>
Policy& LazyPolicy() {
    struct Holder {
        Policy policy = Make();
    };
    return eng::Lazy<Holder>::Get().policy;
}
