/*
 * Builds the tweens for panels and button groups. Most functions put the object at its starting
 * pose at once, then return a tween that brings it to rest and runs the caller's callback at the
 * end. With a null transform they return an empty tween and the callback does not run, so a caller
 * must not count on it there. Some stop the object's running motion first; the others leave that
 * to the caller.
 */
#include "core/AnimationUtility.h"

#include "engine/tween/Tweens.h"

namespace {

void SetLocalY(eng::Transform* trf, float y) {
    eng::Vector3 p = trf->localPosition();
    p.y = y;
    trf->SetLocalPosition(p);
}

void SetLocalX(eng::Transform* trf, float x) {
    eng::Vector3 p = trf->localPosition();
    p.x = x;
    trf->SetLocalPosition(p);
}

// Calls act when the motion has ended, if it is set.
std::function<void()> Then(std::function<void()> act) {
    // The test allows for callers that pass no callback: calling an empty std::function would
    // throw.
    return [act = std::move(act)] {
        if (act) act();
    };
}

eng::Tween Scale(eng::Transform* root, float from, float to, std::function<void()> act) {
    if (!root) return {};
    // The start scale is set outright, so a hide begins at 1 whatever scale the root had.
    root->SetLocalScale(eng::Vector3::one() * from);
    return eng::Tweens::DOScale(root, to, 0.35f).SetUpdate(true).OnComplete(Then(std::move(act)));
}

}  // namespace

eng::Tween AnimationUtility::ScaleShowAnimation(eng::Transform* Root, Act completedAct) {
    return Scale(Root, 0, 1, std::move(completedAct));
}

eng::Tween AnimationUtility::ScaleHideAnimation(eng::Transform* Root, Act completedAct) {
    return Scale(Root, 1, 0, std::move(completedAct));
}

eng::Tween AnimationUtility::ShakeAnimation(eng::Transform* trf, eng::Vector3 oriPos, float dis) {
    if (!trf) return {};
    // With oriPos (10, 20, 0) and dis 5 the object goes to (15, 25, 0), (5, 15, 0), (15, 25, 0)
    // and back to (10, 20, 0), in 0.22 s altogether.
    eng::Vector3 off{dis, dis, 0};
    eng::Ref<eng::Transform> ref(trf);
    return eng::Tweens::NewSequence()
        .Append(eng::Tweens::DOLocalMove(trf, oriPos + off, 0.04f))
        .Append(eng::Tweens::DOLocalMove(trf, oriPos - off, 0.07f))
        .Append(eng::Tweens::DOLocalMove(trf, oriPos + off, 0.07f))
        .Append(eng::Tweens::DOLocalMove(trf, oriPos, 0.04f))
        .AppendCallback([ref, oriPos] {
            if (ref) ref->SetLocalPosition(oriPos);
        });
}

eng::Tween AnimationUtility::DownUpAnimation(eng::Transform* trf, Act act) {
    if (!trf) return {};
    // The current y is taken as the resting place, so the object should be at rest when this is
    // called. From y 120 it starts at -680 and ends at 120.
    float y = trf->localPosition().y;
    SetLocalY(trf, y - 800);
    return eng::Tweens::DOLocalMoveY(trf, y, 0.45f).OnComplete(Then(std::move(act)));
}

eng::Tween AnimationUtility::DownUpAnimation(eng::Transform* trf, float moveTime, Act cact, Act sact) {
    if (!trf) return {};
    // Works with fixed heights, unlike the overload above: the object ends at 0 whatever its y was
    // before.
    SetLocalY(trf, -800);
    eng::Ref<eng::Transform> ref(trf);
    // The settling takes 0.6 of the rise: with moveTime 0.5 that is 0.5 s up and 0.3 s down, 0.8 s
    // before cact runs.
    return eng::Tweens::NewSequence()
        .Append(eng::Tweens::DOLocalMoveY(trf, 45, moveTime).OnStart(Then(std::move(sact))))
        .Append(eng::Tweens::DOLocalMoveY(trf, 0, 0.6f * moveTime))
        .AppendCallback([ref, cact = std::move(cact)] {
            if (ref) SetLocalY(ref.get(), 0);
            if (cact) cact();
        });
}

eng::Tween AnimationUtility::UpDownAnimation(eng::Transform* trf, float moveTime, Act cact) {
    if (!trf) return {};
    // Starts from wherever the object stands and leaves it at -800; putting it back is up to the
    // caller.
    return eng::Tweens::NewSequence()
        .Append(eng::Tweens::DOLocalMoveY(trf, 45, 0.6f * moveTime))
        .Append(eng::Tweens::DOLocalMoveY(trf, -800, moveTime))
        .AppendCallback(Then(std::move(cact)));
}

eng::Tween AnimationUtility::TagAnimation(eng::Transform* trf, eng::Vector3 oriPos, float moveTime,
                                          Act cact) {
    if (!trf) return {};
    // An older motion left running would keep writing the same position as the new one.
    eng::Tweens::Kill(trf);
    // x and z come from oriPos too, so a sideways offset is undone at once; with oriPos.y 300 the
    // rise starts at 260.
    trf->SetLocalPosition({oriPos.x, oriPos.y - 40, oriPos.z});
    return eng::Tweens::DOLocalMoveY(trf, oriPos.y, moveTime).OnComplete(Then(std::move(cact)));
}

eng::Tween AnimationUtility::LeftToRight(eng::Transform* trf, Act cact) {
    if (!trf) return {};
    eng::Tweens::Kill(trf);
    SetLocalX(trf, -480);
    eng::Ref<eng::Transform> ref(trf);
    return eng::Tweens::DOLocalMoveX(trf, 0, 0.45f).OnComplete([ref, cact = std::move(cact)] {
        if (ref) SetLocalX(ref.get(), 0);
        if (cact) cact();
    });
}

eng::Tween AnimationUtility::RightToLeft(eng::Transform* trf, Act cact) {
    if (!trf) return {};
    eng::Tweens::Kill(trf);
    // No start is set here, so the object leaves from its current x and a longer way means a
    // faster move.
    return eng::Tweens::DOLocalMoveX(trf, -600, 0.45f).OnComplete(Then(std::move(cact)));
}

void AnimationUtility::AniExample(eng::Transform*) {}

namespace PanelEntry {

eng::Tween PopIn(eng::Transform* root, std::function<void()> done, bool realTime) {
    if (!root) return {};
    eng::Tweens::Kill(root);
    root->SetLocalScale(eng::Vector3::zero());
    eng::Sequence s = eng::Tweens::NewSequence();
    s.Append(eng::Tweens::DOScale(root, 1.1f, 0.3f))
        .Append(eng::Tweens::DOScale(root, 1.0f, 0.2f))
        .AppendCallback(Then(std::move(done)));
    // Set on the whole sequence, so both scalings and the callback run on the same clock.
    s.SetUpdate(realTime);
    return s;
}

eng::Tween PrizePop(eng::Transform* root, std::function<void()> done) {
    if (!root) return {};
    eng::Tweens::Kill(root);
    root->SetLocalScale(eng::Vector3::zero());
    eng::Sequence s = eng::Tweens::NewSequence();
    s.Append(eng::Tweens::DOScale(root, 1.15f, 0.35f))
        .Append(eng::Tweens::DOScale(root, 1.0f, 0.15f))
        .AppendCallback(Then(std::move(done)));
    return s;
}

eng::Tween ScaleIn(eng::Transform* root, std::function<void()> done) {
    // This test guards only the Kill; ScaleShowAnimation tests root itself.
    if (root) eng::Tweens::Kill(root);
    return AnimationUtility::ScaleShowAnimation(root, std::move(done));
}

eng::Tween SlideUp(eng::Transform* root, std::function<void()> done, bool realTime) {
    if (!root) return {};
    eng::Tweens::Kill(root);
    // Fixed positions again: this suits a root whose resting place is the local origin.
    root->SetLocalPosition({0, -800, 0});
    eng::Sequence s = eng::Tweens::NewSequence();
    s.Append(eng::Tweens::DOLocalMove(root, {0, 100, 0}, 0.35f))
        .Append(eng::Tweens::DOLocalMove(root, {0, 0, 0}, 0.15f))
        .AppendCallback(Then(std::move(done)));
    s.SetUpdate(realTime);
    return s;
}

eng::Tween DownUp(eng::Transform* group, std::function<void()> done, bool realTime) {
    if (!group) return {};
    // A group still on its way back is finished first, so its place is where it rests.
    eng::Tweens::Kill(group, true);
    // A group that rests at 100 starts at 24. Had it been stopped halfway at 60 and not finished,
    // 60 would be read as its place and it would stay too low from then on.
    float y = group->localPosition().y;
    SetLocalY(group, y - 76);
    return eng::Tweens::DOLocalMoveY(group, y, 0.4f).SetUpdate(realTime).OnComplete(Then(std::move(done)));
}

}  // namespace PanelEntry
