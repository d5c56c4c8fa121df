#pragma once
// The entry animations the park's pop-up panels play on their root when shown. Each stops the
// tweens the object had running first.
#include <functional>

#include "engine/core/Math.h"

namespace eng {
class Transform;
}

namespace PanelEntry {

// Scale 0, to 1.1 in 0.3 s, then to 1 in 0.2 s, then done (when given).
void PopIn(eng::Transform* root, std::function<void()> done = {});
// Scale 0 to 1 in 0.35 s.
void ScaleIn(eng::Transform* root);
// From local (0, -800, 0) to (0, 100, 0) in 0.35 s, then to (0, 0, 0) in 0.15 s.
void SlideUp(eng::Transform* root);
// From distance units below its resting place (local) back to it in time seconds, then done.
void ShowDownUp(eng::Transform* target, const eng::Vector3& place, float distance, float time,
                std::function<void()> done = {});

}  // namespace PanelEntry
