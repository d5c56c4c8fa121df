/*
 * Puts a panel at a start pose at once and tweens it to its resting pose. Old tweens are killed
 * before that pose is set, because a running one would overwrite it. A null object is passed over,
 * and its callback does not run.
 */
#include "park/PanelEntry.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace PanelEntry {

void PopIn(eng::Transform* root, std::function<void()> done) {
    if (!root) return;
    eng::Tweens::Kill(root);
    root->SetLocalScale(eng::Vector3(0, 0, 0));
    eng::Sequence pop = eng::Tweens::NewSequence();
    pop.Append(eng::Tweens::DOScale(root, 1.1f, 0.3f)).Append(eng::Tweens::DOScale(root, 1.0f, 0.2f));
    // Ties the whole sequence to root, so the Kill at the start of a later call can find it.
    pop.SetTarget(root);
    if (done) pop.OnComplete(std::move(done));
}

void ScaleIn(eng::Transform* root) {
    if (!root) return;
    eng::Tweens::Kill(root);
    root->SetLocalScale(eng::Vector3(0, 0, 0));
    eng::Tweens::DOScale(root, 1.0f, 0.35f);
}

void SlideUp(eng::Transform* root) {
    if (!root) return;
    eng::Tweens::Kill(root);
    root->SetLocalPosition(eng::Vector3(0, -800, 0));
    eng::Tweens::NewSequence()
        .Append(eng::Tweens::DOLocalMove(root, eng::Vector3(0, 100, 0), 0.35f))
        .Append(eng::Tweens::DOLocalMove(root, eng::Vector3(0, 0, 0), 0.15f))
        .SetTarget(root);
}

void ShowDownUp(eng::Transform* target, const eng::Vector3& place, float distance, float time,
                std::function<void()> done) {
    if (!target) return;
    eng::Tweens::Kill(target);
    // With place (0, 50, 0) and distance 200 the move starts at (0, -150, 0).
    target->SetLocalPosition(place - eng::Vector3(0, distance, 0));
    eng::Tween move = eng::Tweens::DOLocalMove(target, place, time);
    if (done) move.OnComplete(std::move(done));
}

}  // namespace PanelEntry
