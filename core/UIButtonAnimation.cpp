#include "core/UIButtonAnimation.h"

#include "engine/data/ComponentRegistry.h"

CARLOT_REGISTER_COMPONENT(UIButtonAnimation,
                          .Field("enabled", &UIButtonAnimation::enabled, &UIButtonAnimation::SetEnabled)
                              .Field("BtnScale", &UIButtonAnimation::BtnScale))
