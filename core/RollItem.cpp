/*
 * Rolls a strip of cells downward with one long tween and moves the cells under it so that the
 * strip never runs out. Init puts the strip at zero and CurrentIndex at 0 together; StartRoll
 * relies on that match to work out its distance. While the tween runs, each update calls
 * WrapCells, and its end sets Completed. The blink is a separate step for the caller, armed by
 * StartRoll clearing AniPlayedTimes.
 */
#include "core/RollItem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"

namespace {
constexpr float kBlinkAlpha = 0.6f;
constexpr float kBlinkHalf = 0.5f;

void SetLocalY(eng::Transform* t, float y) {
    eng::Vector3 p = t->localPosition();
    p.y = y;
    t->SetLocalPosition(p);
}

// The remainder that stays in [0, n) for negative numbers too.
int WrapIndex(int value, int n) {
    // The C++ remainder keeps the sign of the dividend: -1 % 4 is -1, which becomes cell 3 here.
    int r = value % n;
    return r < 0 ? r + n : r;
}
}  // namespace

void RollItem::Init() {
    CurrentIndex = 0;
    eng::Transform* strip = Content.get();
    if (!strip) return;
    strip->SetLocalPosition(eng::Vector3::zero());
    for (int k = 0; k < strip->childCount(); ++k)
        SetLocalY(strip->GetChild(k), EachItemLength * static_cast<float>(k));
}

void RollItem::OnEnable() {
    Init();
    if (!ContentGroup) return;
    // A fade cut off halfway would leave the strip dim, so it is stopped before full alpha is
    // restored.
    eng::Tweens::Kill(ContentGroup.get());
    ContentGroup->SetAlpha(1);
}

void RollItem::StartRoll(int index, int round, float delayTime) {
    Completed = false;
    if (ContentGroup) {
        eng::Tweens::Kill(ContentGroup.get());
        ContentGroup->SetAlpha(1);
    }
    AniPlayedTimes = 0;
    // The distance is counted from the symbol now showing. With four Values, going from symbol 1
    // to symbol 0 with round 2 gives 0 + 8 - 1 = 7 cells, or 1400 units down.
    int cells = index + round * static_cast<int>(Values.size()) - CurrentIndex;
    CurrentIndex = index;
    eng::Transform* strip = Content.get();
    if (!strip) {
        // Without a strip there is nothing to wait for, so the roll counts as finished at once.
        Completed = true;
        return;
    }
    float to = strip->localPosition().y - EachItemLength * static_cast<float>(cells);
    eng::Ref<RollItem> self(this);
    eng::Tweens::DOLocalMoveY(strip, to, kSpinTime)
        .SetEase(curve)
        .SetDelay(delayTime)
        .OnUpdate([self] {
            if (self) self->WrapCells();
        })
        .OnComplete([self] {
            if (self) self->Completed = true;
        });
}

void RollItem::WrapCells() {
    eng::Transform* strip = Content.get();
    if (!strip || strip->childCount() == 0) return;
    int n = strip->childCount();
    // Whole cells the strip has run down; negative while an easing swings it above its start.
    int b = static_cast<int>(std::floor(strip->localPosition().y / -EachItemLength));
    // With four cells and the strip at -500, b is 2: cells 2, 3, 0 and 1 go to 400, 600, 800 and
    // 1000. At +50, b is -1, and cell 3 goes to -200, below cell 0.
    for (int i = 0; i < n; ++i)
        SetLocalY(strip->GetChild(WrapIndex(WrapIndex(b, n) + i, n)),
                  EachItemLength * static_cast<float>(b + i));
}

void RollItem::ShowCompletedAni() {
    eng::CanvasGroup* group = ContentGroup.get();
    if (!group || !gameObject()->activeInHierarchy() || AniPlayedTimes != 0) return;
    group->SetAlpha(1);
    eng::Ref<RollItem> self(this);
    eng::Tweens::NewSequence()
        .Append(eng::Tweens::DOFade(group, kBlinkAlpha, kBlinkHalf))
        .Append(eng::Tweens::DOFade(group, 1, kBlinkHalf))
        .AppendCallback([self] {
            if (!self) return;
            // Asked again before counting, so the first blink starts the second and the second
            // starts nothing.
            self->ShowCompletedAni();
            self->AniPlayedTimes += 1;
        });
}

std::vector<eng::Vector4> RollItem::CurveKeys() const {
    std::vector<eng::Vector4> keys;
    for (const eng::Keyframe& k : curve.keys())
        keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return keys;
}

void RollItem::SetCurveKeys(std::vector<eng::Vector4> keys) {
    std::vector<eng::Keyframe> frames;
    for (const eng::Vector4& k : keys)
        frames.push_back({k.x, k.y, k.z, k.w});
    curve = eng::AnimationCurve(std::move(frames));
}

CARLOT_REGISTER_COMPONENT(RollItem, .Field("curve", &RollItem::CurveKeys, &RollItem::SetCurveKeys)
                                        .Field("Content", &RollItem::Content)
                                        .Field("ContentGroup", &RollItem::ContentGroup)
                                        .Field("Values", &RollItem::Values))
