#pragma once
// The press effect of a button. An enabled one is also how other code tells that a button is live.
#include "engine/core/Component.h"

enum class BtnScaleType { None = 0, Big = 1, Small = 2 };

class UIButtonAnimation : public eng::Behaviour {
public:
    // PENDING: the press effect (shrink or grow while held, spring back when let go)
    BtnScaleType BtnScale = BtnScaleType::Small;
};
