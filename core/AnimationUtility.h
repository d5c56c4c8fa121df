#pragma once
// The game's shared panel motions: entrances and exits of a panel's root and of its button
// groups. "x" and "y" are local coordinates in canvas units.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

class AnimationUtility {
public:
    using Act = std::function<void()>;

    // Scale 0 to 1 (or 1 to 0) in 0.35 s of real time.
    static eng::Tween ScaleShowAnimation(eng::Transform* Root, Act completedAct);
    static eng::Tween ScaleHideAnimation(eng::Transform* Root, Act completedAct);
    // A short shake around oriPos that ends exactly on it.
    static eng::Tween ShakeAnimation(eng::Transform* trf, eng::Vector3 oriPos, float dis);
    // Dropped 800 below where it stands, then back in 0.45 s.
    static eng::Tween DownUpAnimation(eng::Transform* trf, Act act);
    // From y -800 up past its place to 45 in moveTime, then settles at 0.
    static eng::Tween DownUpAnimation(eng::Transform* trf, float moveTime, Act cact, Act sact);
    // Up to 45, then away down to -800.
    static eng::Tween UpDownAnimation(eng::Transform* trf, float moveTime, Act cact);
    // Rises 40 units into oriPos.
    static eng::Tween TagAnimation(eng::Transform* trf, eng::Vector3 oriPos, float moveTime, Act cact);
    static eng::Tween LeftToRight(eng::Transform* trf, Act cact);
    static eng::Tween RightToLeft(eng::Transform* trf, Act cact);
    static void AniExample(eng::Transform* trf);
};

// The entrances the panels open with. Each stops the motion its object was in first; realTime
// keeps the motion going while the game's time is slowed or stopped.
namespace PanelEntry {

// Scale 0, to 1.1 in 0.3 s, then to 1 in 0.2 s.
eng::Tween PopIn(eng::Transform* root, std::function<void()> done = {}, bool realTime = false);
// A prize pop-up: scale 0, to 1.15 in 0.35 s, then to 1 in 0.15 s.
eng::Tween PrizePop(eng::Transform* root, std::function<void()> done = {});
// Scale 0 to 1 in 0.35 s (real time).
eng::Tween ScaleIn(eng::Transform* root, std::function<void()> done = {});
// From local (0, -800, 0) up to (0, 100, 0) in 0.35 s, then down to (0, 0, 0) in 0.15 s.
eng::Tween SlideUp(eng::Transform* root, std::function<void()> done = {}, bool realTime = false);
// A button group: 76 units below its place, back up in 0.4 s.
eng::Tween DownUp(eng::Transform* group, std::function<void()> done = {}, bool realTime = false);

}  // namespace PanelEntry
