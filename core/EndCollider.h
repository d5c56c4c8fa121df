#pragma once
// Marks the trigger zones at the ends of a road street: traffic that enters one leaves the road.
#include "engine/core/Component.h"

class EndCollider : public eng::Component {};
