/*
 * Plays interface animations on the test host's clock and checks where things stand at chosen
 * moments. The CoinFlight cases build a coin effect from a JSON template, start it through
 * AnimationExtend::PlayAni and count the callbacks for arriving pieces and for the finished
 * flight. The PanelMotion cases start panel entries, loading dots and looping pulses, then sample
 * scale, position, alpha or active state. Time moves just when a test runs frames or seconds, at
 * about 70 frames per second by default, so the sampling points are tied to the durations of the
 * animations and must move with them.
 */
#include <gtest/gtest.h>

#include "core/AlphaLoopAni.h"
#include "core/AnimationUtility.h"
#include "core/CoinAnimation.h"
#include "core/DotAnimation.h"
#include "core/ScaleLoopAni.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/unit/core/WidgetTestKit.h"

namespace {

// A fly effect in a small-scaled layer, as in a canvas seen through the UI camera, where a world
// unit is a hundred canvas units: the pieces burst a few world units and fly 5 units away.
class CoinFlight : public WidgetTest {
protected:
    // The piece count and the active state go in through the template, so they are part of the
    // object as it is built and not changed afterwards. A template that fails to build gives null.
    CoinAnimation* MakeEffect(int objCount = 20, bool active = true) {
        eng::GameObject* layer =
            eng::GameObject::CreateWith<eng::RectTransform>("Effects", canvas->transform());
        layer->transform()->SetLocalScale(eng::Vector3::one() * 0.01f);
        std::string json = R"({"name": "CoinAnimation", "active": )" +
                           std::string(active ? "true" : "false") +
                           R"(, "transform": {"kind": "RectTransform"},
            "components": [{"type": "CoinAnimation", "fields": {"ObjCount": )" +
                           std::to_string(objCount) + "}}]}";
        eng::GameObject* go = eng::Templates::Build(eng::Json::parse(json), "effect", layer->transform());
        return go ? go->GetComponent<CoinAnimation>() : nullptr;
    }
    // The offset of 3 and 4 gives a straight distance of sqrt(9 + 16) = 5 world units. The other
    // fields of the target keep their defaults.
    VTransform Target(const CoinAnimation* effect) const {
        VTransform v;
        v.position = effect->transform()->position() + eng::Vector3{3, 4, 0};
        return v;
    }
    // Empty entries in the pool are skipped, so the count covers pieces that exist and are
    // switched on themselves, whatever the state of their parents.
    int ActivePieces(const CoinAnimation* effect) const {
        int n = 0;
        for (const auto& p : effect->TargetObjs)
            n += p && p->activeSelf() ? 1 : 0;
        return n;
    }
    int arrived = 0;
    int completed = 0;
    // Both snapshots start at -1 because 0 is a real result: the pool is expected to have no
    // active piece at completion, and a callback that never ran must not look like that.
    int arrivedAtCompletion = -1;
    int activeAtCompletion = -1;
};

}  // namespace

TEST_F(CoinFlight, EveryPieceArrivesAndTheCompletionComesOnceAfterTheLast) {
    CoinAnimation* effect = MakeEffect();
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->TargetObjs.size(), 20u);
    EXPECT_EQ(effect->CostObj, "Effect\\CoinObj");
    EXPECT_EQ(ActivePieces(effect), 0) << "the pool waits hidden";

    AnimationBase* played = AnimationExtend::PlayAni(
        effect->gameObject(), {}, Target(effect),
        [&] {
            // The counts are copied inside the callback because order is the point here. Read
            // after the wait, they could not tell whether the last piece landed before or after
            // the completion.
            ++completed;
            arrivedAtCompletion = arrived;
            activeAtCompletion = ActivePieces(effect);
        },
        [&] { ++arrived; });
    EXPECT_EQ(played, effect);
    EXPECT_EQ(ActivePieces(effect), 20);
    // The limit is 700 frames, ten seconds at 70 frames per second, so a flight that never
    // completes fails the test instead of hanging it.
    ASSERT_TRUE(host.RunUntil([&] { return completed > 0; }, 70 * 10));
    EXPECT_EQ(arrivedAtCompletion, 20);
    EXPECT_EQ(activeAtCompletion, 0);
    // Extra time in which a second completion or a late arrival would show up in the counters.
    Seconds(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(arrived, 20);

    // The same pieces fly again.
    int children = effect->transform()->childCount();
    AnimationExtend::PlayAni(
        effect->gameObject(), {}, Target(effect), [&] { ++completed; }, [&] { ++arrived; });
    // The counters are not reset, so the second completion is the one that passes 1, and the
    // arrivals add up to 20 + 20 = 40.
    ASSERT_TRUE(host.RunUntil([&] { return completed > 1; }, 70 * 10));
    EXPECT_EQ(arrived, 40);
    EXPECT_EQ(effect->transform()->childCount(), children);
}

TEST_F(CoinFlight, NothingPlaysOnAnAbsentSwitchedOffOrPlainObject) {
    CoinAnimation* off = MakeEffect(20, false);
    eng::GameObject* plain = eng::GameObject::Create("Plain", canvas->transform());
    // Three different reasons to refuse: no object, an effect that is switched off, and an active
    // object without an animation. The cast gives the braced list one element type, which a bare
    // nullptr would prevent.
    for (eng::GameObject* obj : {static_cast<eng::GameObject*>(nullptr), off->gameObject(), plain}) {
        EXPECT_EQ(AnimationExtend::PlayAni(
                      obj, {}, {}, [&] { ++completed; }, [&] { ++arrived; }),
                  nullptr);
    }
    Seconds(5);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(arrived, 0);
}

TEST_F(CoinFlight, EffectWithoutPiecesEndsAtOnceSoTheCallerGetsItsMaskBack) {
    CoinAnimation* effect = MakeEffect(0);
    AnimationExtend::PlayAni(
        effect->gameObject(), {}, Target(effect), [&] { ++completed; }, [&] { ++arrived; });
    // No frame runs between the call and this check, so the completion has to come from within
    // PlayAni. With no pieces there is no last arrival that could bring it later.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(arrived, 0);
}

TEST_F(CoinFlight, EachKindFliesItsOwnPieces) {
    struct Case {
        CostType type;
        const char* path;
    };
    for (Case c : {Case{CostType::Coin, "Effect\\CoinObj"}, Case{CostType::Diamond, "Effect\\DiamondObj"},
                   Case{CostType::Silver, "Effect\\SilverObj"}}) {
        EXPECT_EQ(std::string(CoinAnimation::PieceTemplate(c.type)), c.path);
        eng::GameObject* piece = Load(c.path);
        ASSERT_NE(piece, nullptr) << c.path;
        // The pieces fly inside a canvas layer, so the root of each template must carry a
        // RectTransform and not a plain transform.
        EXPECT_NE(dynamic_cast<eng::RectTransform*>(piece->transform()), nullptr);
    }
}

namespace {
using PanelMotion = WidgetTest;
}

TEST_F(PanelMotion, PopInOvershootsThenSettles) {
    eng::GameObject* root = eng::GameObject::CreateWith<eng::RectTransform>("Root", canvas->transform());
    int done = 0;
    PanelEntry::PopIn(root->transform(), [&] { ++done; });
    // The start scale is applied by the call itself, before a frame runs, so the panel does not
    // show at full size first.
    EXPECT_EQ(root->transform()->localScale(), eng::Vector3::zero());
    Seconds(0.3f);
    EXPECT_NEAR(root->transform()->localScale().x, 1.1f, 0.01f);
    // Brings the total to 0.3 + 0.21 = 0.51 s, by which time the overshoot of 1.1 has settled to
    // exactly 1 and the callback has come once.
    Seconds(0.21f);
    EXPECT_EQ(root->transform()->localScale(), eng::Vector3::one());
    EXPECT_EQ(done, 1);
}

TEST_F(PanelMotion, SlideUpRisesPastItsPlaceAndSettlesAtTheOrigin) {
    eng::GameObject* root = eng::GameObject::CreateWith<eng::RectTransform>("Root", canvas->transform());
    // An off-centre start shows that the old position is discarded: the panel jumps to y = -800 at
    // x = 0, rises to about 100 and ends at zero, not back at 30.
    root->transform()->SetLocalPosition({30, 30, 0});
    PanelEntry::SlideUp(root->transform());
    EXPECT_EQ(root->transform()->localPosition(), (eng::Vector3{0, -800, 0}));
    Frames(24);  // just short of 0.35 s: at the top of the rise
    EXPECT_NEAR(root->transform()->localPosition().y, 100, 1);
    Seconds(0.17f);
    EXPECT_EQ(root->transform()->localPosition(), eng::Vector3::zero());
}

TEST_F(PanelMotion, ButtonGroupComesUpFromBelowIntoItsPlaceEvenWhenAskedTwice) {
    eng::GameObject* group = eng::GameObject::CreateWith<eng::RectTransform>("Btns", canvas->transform());
    group->transform()->SetLocalPosition({0, 50, 0});
    PanelEntry::DownUp(group->transform());
    // The group starts 76 units below its place: 50 - 76 = -26.
    EXPECT_FLOAT_EQ(group->transform()->localPosition().y, -26);
    Seconds(0.2f);
    // At this moment the group is somewhere between -26 and 50. The second call must still aim for
    // 50; taking the current height as the place would leave the group too low, and lower again
    // with repeated calls.
    PanelEntry::DownUp(group->transform());  // shown again while still coming up
    Seconds(0.41f);
    EXPECT_FLOAT_EQ(group->transform()->localPosition().y, 50);
}

TEST_F(PanelMotion, ScaleShowRunsWhileTheGameIsPaused) {
    eng::GameObject* root = eng::GameObject::CreateWith<eng::RectTransform>("Root", canvas->transform());
    int done = 0;
    // With the scale at zero the game's clock stands still, so the animation can finish only on
    // unscaled time. The scale is static state and is put back at the end.
    eng::Time::SetTimeScale(0);
    AnimationUtility::ScaleShowAnimation(root->transform(), [&] { ++done; });
    Seconds(0.36f);
    EXPECT_EQ(root->transform()->localScale(), eng::Vector3::one());
    EXPECT_EQ(done, 1);
    eng::Time::SetTimeScale(1);
}

TEST_F(PanelMotion, LoadingDotsLightOneByOneThenAllGoDark) {
    eng::GameObject* go = eng::GameObject::Create("Dots", canvas->transform());
    // Kept inactive while the dots are added, so the component first becomes active with its list
    // complete.
    go->SetActive(false);
    auto* dots = go->AddComponent<DotAnimation>();
    std::vector<eng::GameObject*> objs;
    for (int i = 0; i < 3; ++i) {
        objs.push_back(eng::GameObject::Create("Dot" + std::to_string(i), go->transform()));
        dots->Dots.emplace_back(objs.back());
    }
    go->SetActive(true);
    auto lit = [&] {
        int n = 0;
        for (auto* d : objs)
            n += d->activeSelf() ? 1 : 0;
        return n;
    };
    // The first sample is taken before a frame runs, which is why the sequence begins with 0. Each
    // later step covers 3 * 0.1 = 0.3 s and brings one change, so three dots give a cycle of four
    // states: 0, 1, 2, 3, then 0 again.
    std::vector<int> seen{lit()};
    for (int step = 0; step < 5; ++step) {
        Frames(3, 0.1f);
        seen.push_back(lit());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0, 1}));

    dots->Dots.clear();
    Frames(9, 0.1f);
    EXPECT_EQ(dots->CurDotIndex, 0) << "with no dots it only resets";
}

TEST_F(PanelMotion, StoppedAlphaPulseRestsAtFullAlpha) {
    eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("Btn", canvas->transform());
    auto* group = go->AddComponent<eng::CanvasGroup>();
    auto* pulse = go->AddComponent<AlphaLoopAni>();
    pulse->StartAnimation();
    Seconds(0.4f);
    EXPECT_LT(group->alpha(), 0.95f);
    Seconds(1.4f);  // past the first pulse: fading again
    EXPECT_LT(group->alpha(), 1.0f);
    // Stopped in the middle of a fade, so an alpha of exactly 1 means it was set and not merely
    // left there. The three seconds that follow would expose a tween still running.
    pulse->StopAnimation();
    EXPECT_EQ(group->alpha(), 1.0f);
    Seconds(3);
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(pulse->AniState, AnimationState::Stoped);
}

TEST_F(PanelMotion, ScalePulseRunsWhileShownAndRestartsFromRestWhenShownAgain) {
    eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("Badge", canvas->transform());
    go->SetActive(false);
    // A resting scale other than 1 shows that the pulse is relative: the peak is 2 * 1.1 = 2.2.
    go->transform()->SetLocalScale({2, 2, 2});
    go->AddComponent<ScaleLoopAni>();
    go->SetActive(true);
    Frames(24);  // near the top of the first swell
    EXPECT_NEAR(go->transform()->localScale().x, 2.2f, 0.01f);
    Seconds(0.7f);
    EXPECT_NEAR(go->transform()->localScale().x, 2.2f, 0.02f) << "pulsing on";
    go->SetActive(false);
    EXPECT_FALSE(eng::Tweens::IsTweening(go->transform()));
    go->SetActive(true);
    // The badge was hidden near 2.2. It has to restart from 2, since taking the interrupted scale
    // as the new rest would make it grow each time it is shown.
    EXPECT_EQ(go->transform()->localScale(), (eng::Vector3{2, 2, 2}));
}
