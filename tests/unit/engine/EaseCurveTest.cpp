/*
 * Checks the shapes that drive tweens: the named eases, curves built from keys, and paths through
 * points. The first tests evaluate these directly, while two others run a real tween through the
 * player's frames and look at what its callback saw. Those two reset the engine at both ends,
 * since running tweens belong to the shared player.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tweens.h"

using eng::AnimationCurve;
using eng::Ease;
using eng::Vector3;

namespace {

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    const Ease all[] = {Ease::Linear,    Ease::InSine,     Ease::OutSine,    Ease::InOutSine,
                        Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,  Ease::InCubic,
                        Ease::OutCubic,  Ease::InOutCubic, Ease::InBack,     Ease::OutBack,
                        Ease::InOutBack, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
                        Ease::InBounce,  Ease::OutBounce,  Ease::InOutBounce};
    for (Ease e : all) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(eng::ApplyEase(e, 0.0f), 0.0f, 1e-5);
        EXPECT_NEAR(eng::ApplyEase(e, 1.0f), 1.0f, 1e-5);
    }
    // The default ease is quick out of the start and slow into the end.
    EXPECT_FLOAT_EQ(eng::ApplyEase(Ease::OutQuad, 0.5f), 0.75f);
    // OutBack runs past its target before settling, so a value above 1 is right here and must not
    // be clamped.
    EXPECT_GT(eng::ApplyEase(Ease::OutBack, 0.8f), 1.0f);
}

TEST(AnimationCurve, TwoKeysWithTangentsFollowTheHermiteCurve) {
    // A key is time, value, incoming tangent, outgoing tangent. Between these two keys the curve
    // leaves with slope 3 and arrives with slope 1, which the difference quotients below measure.
    AnimationCurve curve({{1, 0, 0, 3}, {3, 2, 1, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 1.5f);  // 0.125*2*3 + 0.5*2 - 0.125*2*1
    EXPECT_NEAR((curve.Evaluate(1.001f) - curve.Evaluate(1)) / 0.001f, 3.0f, 0.01f);
    EXPECT_NEAR((curve.Evaluate(3) - curve.Evaluate(2.999f)) / 0.001f, 1.0f, 0.01f);
    // Held flat outside the keys.
    EXPECT_FLOAT_EQ(curve.Evaluate(-5), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(7), 2.0f);

    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 0, 2, 4).Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 7).Evaluate(0.3f), 7.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    // An infinite outgoing tangent makes a step: the value stays at 1 until the next key instead
    // of blending towards 5.
    AnimationCurve stepped({{0, 1, 0, INFINITY}, {1, 5, 0, 0}});
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.9f), 1.0f);
}

TEST(AnimationCurve, AsAnEaseItIsStretchedOverTheTween) {
    eng::Player::Reset();
    float value = 0;
    eng::Tweens::Value(0, 10, 1.0f, [&](float v) {
        value = v;
    }).SetEase(AnimationCurve({{0, 0, 0, 0}, {2, 1, 0, 0}}));
    // A quarter of the way between flat keys gives 3 * 0.25^2 - 2 * 0.25^3 = 0.15625, and over the
    // range 0 to 10 that is 1.5625.
    eng::Player::Get().Frame(0.25f);  // 0.25 s of 1 s: the curve at 0.5 of 2
    EXPECT_FLOAT_EQ(value, 1.5625f);
    eng::Player::Reset();
}

TEST(TweenPath, CatmullRomPassesThroughItsPointsAtEvenSpeed) {
    std::vector<Vector3> points{{0, 0, 0}, {2, 2, 0}, {4, 0, 0}, {6, 3, 1}};
    eng::TweenPath path(eng::PathType::CatmullRom, points, 10);
    EXPECT_TRUE(Vector3::Approx(path.Evaluate(0), points.front()));
    EXPECT_TRUE(Vector3::Approx(path.Evaluate(1), points.back()));
    std::vector<float> nearest(points.size(), 1e9f);
    std::vector<float> steps;
    Vector3 last = path.Evaluate(0);
    // The path is over 9 units long, so 2000 samples lie roughly 0.005 apart, close enough for the
    // 0.01 limit on passing each point. Similar step lengths mean even speed.
    for (int i = 1; i <= 2000; ++i) {
        Vector3 p = path.Evaluate(i / 2000.0f);
        for (size_t k = 0; k < points.size(); ++k)
            nearest[k] = std::min(nearest[k], Vector3::Distance(p, points[k]));
        steps.push_back(Vector3::Distance(p, last));
        last = p;
    }
    for (size_t k = 0; k < points.size(); ++k)
        EXPECT_LT(nearest[k], 0.01f) << "point " << k;
    auto [shortest, longest] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_LT(*longest / *shortest, 1.3f);
    // A curve, not the straight line: between the first two points it bows away from the chord.
    eng::TweenPath straight(eng::PathType::Linear, points);
    EXPECT_GT(Vector3::Distance(path.Evaluate(0.1f), straight.Evaluate(0.1f)), 0.05f);
}

TEST(TweenPath, PathTweenStartsWhereTheObjectIsAndEndsOnTheLastPoint) {
    eng::Player::Reset();
    eng::Transform* coin = eng::GameObject::Create("Coin")->transform();
    coin->SetPosition({1, 1, 1});
    std::vector<Vector3> seen;
    eng::Tweens::DOPath(coin, {{3, 4, 1}, {8, 0, 2}}, 1.0f, eng::PathType::CatmullRom)
        .SetEase(Ease::InOutQuad)
        .OnUpdate([&] { seen.push_back(coin->position()); });
    // 80 frames of 1/70 s last about 1.14 s, longer than the 1 s tween, so the last recorded
    // position is the end of the path.
    eng::Player::Get().RunFrames(80, 1.0f / 70);
    ASSERT_FALSE(seen.empty());
    EXPECT_LT(Vector3::Distance(seen.front(), {1, 1, 1}), 0.01f);
    EXPECT_TRUE(Vector3::Approx(seen.back(), {8, 0, 2}));
    float nearMiddle = 1e9f;
    for (const Vector3& p : seen)
        nearMiddle = std::min(nearMiddle, Vector3::Distance(p, {3, 4, 1}));
    // Near the middle point the coin moves about 0.24 units a frame, so the closest frame can miss
    // it by about 0.12.
    EXPECT_LT(nearMiddle, 0.2f);
    eng::Player::Reset();
}

}  // namespace
