/*
 * Drives the tween system frame by frame and checks what it does to transforms, plain floats and
 * callbacks. The fixture resets the player around a test, and Frames advances the engine by a
 * fixed step, so expected values follow from frame counts: 20 frames of 1/70 s are about 0.286 s.
 * A typical test starts tweens through Tweens, runs some frames, changes something (a kill, a
 * pause, a destroyed target) and then compares values, callback counts or the manager's number of
 * active tweens. Callbacks write to locals of the test body, so tweens must not run once that body
 * has returned.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using eng::Ease;
using eng::LoopType;
using eng::Sequence;
using eng::Tween;
using eng::Vector3;
namespace Tweens = eng::Tweens;

namespace {

// 1/70 has no exact binary form, so 70 steps can add up to slightly less than a second. Tests that
// need a one-second tween to be over therefore run 71 frames or more.
constexpr float kFrame = 1.0f / 70;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Player::Reset(); }
    // Runs after the test body has returned, when locals captured by reference are gone. Reset
    // drops leftover tweens without running their callbacks, as
    // ResetDropsTweensAndTheNextPlayerStillRunsThem checks.
    void TearDown() override { eng::Player::Reset(); }

    static void Frames(int n, float dt = kFrame) { eng::Player::Get().RunFrames(n, dt); }
    static eng::Transform* NewTransform(const char* name = "Box") {
        return eng::GameObject::Create(name)->transform();
    }
};

// Counts fixed steps, so a test can see whether physics time moves as well as tween time.
struct FixedCounter : eng::Behaviour {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST_F(TweenTest, TimeScaleZeroStopsScaledTweensAndFixedStepsButNotRealTime) {
    auto* counter = eng::GameObject::Create("Counter")->AddComponent<FixedCounter>();
    eng::Transform* box = NewTransform();
    Tween scaled = Tweens::DOMoveX(box, 10, 1.0f);
    eng::Transform* hand = NewTransform("Hand");
    // SetUpdate(true) puts this tween on unscaled time. Its counterpart on the box keeps the
    // default, which follows the time scale.
    Tween real = Tweens::DOMoveX(hand, 10, 1.0f).SetUpdate(true).SetEase(Ease::Linear);
    bool called = false;
    // Called without the optional last argument, DelayedCall ignores the time scale: the call is
    // expected below although only two scaled frames pass before time stops.
    Tweens::DelayedCall(0.5f, [&] { called = true; });
    // Two frames get both moves under way, so the frozen values compared later differ from the
    // starting ones.
    Frames(2);
    int stepsBefore = counter->steps;
    float elapsedBefore = scaled.Elapsed(), xBefore = box->position().x;
    ASSERT_GT(xBefore, 0.0f);

    eng::Time::SetTimeScale(0);
    // With the two frames before, the unscaled tween has now seen 72/70 s, just over its one
    // second, while the scaled one still stands at what it had.
    Frames(70);
    EXPECT_EQ(counter->steps, stepsBefore);
    EXPECT_FLOAT_EQ(scaled.Elapsed(), elapsedBefore);
    EXPECT_FLOAT_EQ(box->position().x, xBefore);
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(hand->position().x, 10.0f);
    EXPECT_FALSE(real.IsActive());

    eng::Time::SetTimeScale(1);
    Frames(71);
    EXPECT_GT(counter->steps, stepsBefore);
    EXPECT_FLOAT_EQ(box->position().x, 10.0f);
}

// Runs the same scenario twice. Kill(false) leaves the value where it was and skips OnComplete;
// Kill(true) jumps to the end value and runs OnComplete. OnKill runs once either way.
TEST_F(TweenTest, KilledTweenDoesNotCompleteUnlessAsked) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "kill with completion" : "plain kill");
        float value = 0;
        int completions = 0, kills = 0;
        Tween t = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                      .OnComplete([&] { ++completions; })
                      .OnKill([&] { ++kills; });
        bool delayedRan = false;
        // Five seconds is far beyond the 120 frames (about 1.7 s) of one pass, so delayedRan can
        // only become true through Kill(true).
        Tween call = Tweens::DelayedCall(5.0f, [&] { delayedRan = true; });
        Frames(20);
        float reached = value;
        ASSERT_GT(reached, 0.0f);
        ASSERT_LT(reached, 10.0f);

        t.Kill(complete);
        call.Kill(complete);
        // Long enough for the one-second tween to finish had it stayed alive, which shows that the
        // kill really stopped it.
        Frames(100);
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_EQ(kills, 1);
        EXPECT_FLOAT_EQ(value, complete ? 10.0f : reached);
        EXPECT_EQ(delayedRan, complete);
        EXPECT_FALSE(t.IsActive());
        t.Kill(true);  // an ended tween's handle stays harmless
        t.Restart();
        EXPECT_EQ(completions, complete ? 1 : 0);
    }
}

TEST_F(TweenTest, CompletingFromItsOwnUpdateEndsOnceAtTheEnd) {
    float value = 0;
    int updates = 0, completions = 0;
    // Declared before it is assigned because the OnUpdate lambda captures it by reference and
    // calls Complete on it.
    Tween t;
    t = Tweens::Value(0, 8, 1.0f, [&](float v) { value = v; })
            .OnUpdate([&] {
                ++updates;
                // Complete is called from inside the tween's own update, so the manager has to
                // cope with a tween that ends while it is being stepped. OnComplete must still run
                // only once.
                if (value > 2) t.Complete();
            })
            .OnComplete([&] { ++completions; });
    Frames(70);
    EXPECT_FLOAT_EQ(value, 8.0f);
    EXPECT_EQ(completions, 1);
    // Even at a linear pace the value passes 2 of 8 after a quarter of the second, around frame
    // 18. Without the early end there would be about 70 updates.
    EXPECT_LT(updates, 20);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CallbacksRunInOrderAndUpdateSeesTheFinalValueBeforeComplete) {
    std::vector<std::string> log;
    // Starts at -1, outside the tweened range 2 to 6, so the "start" entry proves that OnStart
    // runs before the setter is first called.
    float value = -1;
    Tween t = Tweens::Value(2, 6, 0.3f, [&](float v) { value = v; })
                  .OnStart([&] { log.push_back("start " + std::to_string(value)); })
                  .OnUpdate([&] {
                      // Collapses the run of updates into one entry. It calls back() on the log,
                      // so it relies on OnStart having pushed an entry first.
                      if (log.back() != "update") log.push_back("update");
                  })
                  .OnComplete([&] { log.push_back("complete " + std::to_string(value)); })
                  .OnKill([&] { log.push_back("kill"); });
    Frames(40);
    EXPECT_EQ(log, (std::vector<std::string>{"start -1.000000", "update", "complete 6.000000", "kill"}));
    EXPECT_FALSE(t.IsActive());
}

// Runs a stored function once, from inside a frame's Update, so a test can act in the middle of a
// frame rather than between frames.
struct OnFirstUpdate : eng::Behaviour {
    std::function<void()> fn;
    void Update() override {
        // The exchange empties fn before the call, so the function cannot run again in a later
        // frame, and the temporary keeps the lambda alive while it runs.
        if (fn) std::exchange(fn, nullptr)();
    }
};

TEST_F(TweenTest, TweenMadeDuringAFrameTakesItsFirstStepOnTheNext) {
    int fired = 0;
    auto* maker = eng::GameObject::Create("Maker")->AddComponent<OnFirstUpdate>();
    maker->fn = [&] {
        Tweens::DelayedCall(
            1.0f, [&] { fired = eng::Time::frameCount(); }, false);
    };
    Frames(1);
    Frames(80);
    // Had the new tween also been stepped in the frame that made it, the call would have come one
    // frame earlier, in frame 70.
    EXPECT_EQ(fired, 71);  // made in frame 1, then 70 frames of 1/70 s
}

TEST_F(TweenTest, StartsAfterItsDelayFromWhereTheTargetIsThen) {
    eng::Transform* box = NewTransform();
    bool started = false;
    Tween t =
        Tweens::DOLocalMoveY(box, 3, 0.2f).SetDelay(0.5f).SetRelative().OnStart([&] { started = true; });
    // About 0.286 s, still inside the 0.5 s delay.
    Frames(20);
    EXPECT_FALSE(started);
    box->SetLocalPosition({1, 2, 0});  // moved by the game while the tween waits
    Frames(40);
    EXPECT_TRUE(started);
    // The relative offset is added to the position at the start, not at creation: y goes from 2 to
    // 2 + 3 = 5. A start value read at creation would have ended at 3. x keeps the game's value
    // because only y is tweened.
    EXPECT_TRUE(Vector3::Approx(box->localPosition(), {1, 5, 0}));
}

TEST_F(TweenTest, PauseHoldsAndRestartGoesBackToTheStart) {
    eng::Transform* box = NewTransform();
    Tween t = Tweens::DOScale(box, 2.0f, 1.0f).SetEase(Ease::Linear);
    Frames(36);
    t.Pause();
    float held = box->localScale().x;
    Frames(20);
    EXPECT_FLOAT_EQ(box->localScale().x, held);
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    // Checked with no frame in between: Restart writes the start value at once. It also resumes
    // the paused tween, since the following frames carry it to the end.
    EXPECT_FLOAT_EQ(box->localScale().x, 1.0f);
    Frames(71);
    EXPECT_FLOAT_EQ(box->localScale().x, 2.0f);
}

// From 0 to 350 degrees the short way is -10, so halfway stands at -5, read back as 355. The
// relative 360 is a whole turn, so halfway is 180 and the end looks like the start.
TEST_F(TweenTest, RotateTakesTheShortWayOrAddsTheAnglesWhenRelative) {
    eng::Transform* shortWay = NewTransform("Short");
    eng::Transform* spin = NewTransform("Spin");
    Tweens::DOLocalRotate(shortWay, {0, 350, 0}, 1.0f).SetEase(Ease::Linear);
    Tweens::DOLocalRotate(spin, {0, 360, 0}, 1.0f).SetEase(Ease::Linear).SetRelative();
    Frames(2, 0.25f);
    EXPECT_NEAR(shortWay->localEulerAngles().y, 355.0f, 0.01f);
    EXPECT_NEAR(spin->localEulerAngles().y, 180.0f, 0.01f);
    Frames(2, 0.25f);
    // Compares the rotations by the angle between them, because the same orientation can be read
    // back as 0 or 360, or as -10 or 350 degrees.
    EXPECT_NEAR(eng::Quaternion::Angle(shortWay->localRotation(), eng::Quaternion::Euler(0, -10, 0)), 0.0f,
                0.01f);
    EXPECT_NEAR(eng::Quaternion::Angle(spin->localRotation(), eng::Quaternion::identity()), 0.0f, 0.01f);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    eng::Transform* a = NewTransform("A");
    eng::Transform* b = NewTransform("B");
    Tweens::DOMoveX(a, 5, 1);
    Tweens::DOScale(a, 2.0f, 1);
    Tweens::DOMoveX(b, 5, 1);
    float v = 0;
    // The last argument ties a tween of a plain float to b, so it counts among b's tweens and
    // would be ended by Kill(b).
    Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f, b);
    Frames(5);
    EXPECT_EQ(Tweens::TweensOf(a), 2);
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::TweensOf(b), 2);
    float aX = a->position().x;
    Frames(80);
    EXPECT_FLOAT_EQ(a->position().x, aX);
    EXPECT_FLOAT_EQ(b->position().x, 5.0f);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(eng::TweenManager::Get().activeCount(), 0);
}

// Destroying a target ends its tweens silently: neither OnComplete nor OnKill runs. Both handlers
// and the sequence's callback share one counter, so a single zero covers them.
TEST_F(TweenTest, DestroyedTargetStopsItsTweensWithoutACall) {
    eng::GameObject* go = eng::GameObject::Create("Coin");
    eng::Transform* other = NewTransform("Other");
    int calls = 0;
    Tween alone = Tweens::DOMove(go->transform(), {0, 9, 0}, 1.0f).OnComplete([&] { ++calls; }).OnKill([&] {
        ++calls;
    });
    // A sequence keyed by the coin (its first tween's transform) goes with it.
    Sequence own = Tweens::NewSequence();
    own.Append(Tweens::DOScale(go->transform(), 3.0f, 0.5f)).AppendCallback([&] { ++calls; });
    // One keyed by another object skips the coin's part and plays on.
    int coinUpdates = 0;
    Sequence shared = Tweens::NewSequence();
    // Set before the first Append, so the sequence is keyed by other instead of the coin's
    // transform.
    shared.SetTarget(other);
    shared.Append(Tweens::DOLocalMoveY(go->transform(), 2.0f, 0.5f).OnUpdate([&] { ++coinUpdates; }))
        .Join(Tweens::DOMoveX(other, 4, 0.5f));
    Frames(10);
    ASSERT_GT(coinUpdates, 0);
    eng::Destroy(go);
    Frames(1);
    // Cleared after the frame that follows Destroy, so only updates from later frames would be
    // counted.
    coinUpdates = 0;
    Frames(100);
    EXPECT_EQ(coinUpdates, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(alone.IsActive());
    EXPECT_FALSE(own.IsActive());
    EXPECT_FLOAT_EQ(other->position().x, 4.0f);
    EXPECT_FALSE(shared.IsActive());
}

// Two linear loops of one second from 0 to 10. At 1.25 s the second loop is a quarter done:
// Restart gives 2.5, Yoyo runs back to 10 - 2.5 = 7.5, and Incremental continues from 10 to 12.5.
// OnComplete runs once for the whole tween, not per loop.
TEST_F(TweenTest, LoopsRestartYoyoAndCarryOn) {
    struct Case {
        LoopType type;
        float at1_25, at1_5, atEnd;
    };
    for (const Case& c : {Case{LoopType::Restart, 2.5f, 5, 10}, Case{LoopType::Yoyo, 7.5f, 5, 0},
                          Case{LoopType::Incremental, 12.5f, 15, 20}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float value = 0;
        int completions = 0;
        Tweens::Value(0, 10, 1.0f, [&](float v) { value = v; })
            .SetEase(Ease::Linear)
            .SetLoops(2, c.type)
            .OnComplete([&] { ++completions; });
        Frames(5, 0.25f);
        EXPECT_NEAR(value, c.at1_25, 1e-4);
        Frames(1, 0.25f);
        EXPECT_NEAR(value, c.at1_5, 1e-4);
        Frames(10, 0.25f);
        EXPECT_NEAR(value, c.atEnd, 1e-4);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, EndlessLoopRunsUntilKilledAndCompletesAtTheEndOfItsLoop) {
    float value = 0;
    int completions = 0;
    Tween t = Tweens::Value(0, 1, 0.5f, [&](float v) { value = v; })
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnComplete([&] { ++completions; });
    Frames(5, 0.25f);  // 1.25 s: in its third loop, going up
    EXPECT_TRUE(t.IsActive());
    EXPECT_NEAR(value, 0.5f, 1e-4);
    // An endless tween has no last loop, so Complete goes to the end of the current one. The third
    // yoyo loop runs upward, hence 1; a downward loop would end at 0.
    t.Complete();
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, SequencePlaysAppendJoinIntervalAndCallbacksInOrder) {
    std::vector<std::string> log;
    auto step = [&](const std::string& name, float seconds) {
        return Tweens::DelayedCall(
                   seconds, [&log, name] { log.push_back(name + " ends"); }, false)
            .OnStart([&log, name] { log.push_back(name + " starts"); });
    };
    // Before the shift, a and b start at 0, the interval ends at 0.3, and c runs from 0.3 to 0.5.
    // PrependInterval moves everything by 0.1, including the inserted callback, which goes from
    // 0.05 to 0.15, between the start and end of b.
    Sequence seq = Tweens::NewSequence();
    seq.Append(step("a", 0.2f))
        .Join(step("b", 0.1f))
        .AppendInterval(0.1f)
        .AppendCallback([&] { log.push_back("callback"); })
        .Append(step("c", 0.2f))
        .InsertCallback(0.05f, [&] { log.push_back("inserted"); })
        .PrependInterval(0.1f);
    seq.OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 0.6f);

    Frames(6);  // 0.086 s: still in the prepended interval
    EXPECT_TRUE(log.empty());
    Frames(45);  // 0.728 s
    EXPECT_EQ(log, (std::vector<std::string>{"a starts", "b starts", "inserted", "b ends", "a ends",
                                             "callback", "c starts", "c ends", "done"}));
}

TEST_F(TweenTest, SequenceLoopsReplayTheirTweens) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        SCOPED_TRACE(static_cast<int>(type));
        eng::Transform* box = NewTransform();
        int callbacks = 0, moveCompletions = 0;
        Sequence seq = Tweens::NewSequence();
        seq.Append(Tweens::DOLocalMoveX(box, 2, 0.2f).OnComplete([&] { ++moveCompletions; }))
            .Append(Tweens::DOLocalMoveX(box, 5, 0.2f))
            .AppendCallback([&] { ++callbacks; });
        seq.SetLoops(3, type);
        EXPECT_EQ(seq.target(), box);  // keyed by its tweens' transform
        // Two seconds in total, well past three loops of 0.4 s.
        Frames(20, 0.1f);
        EXPECT_FALSE(seq.IsActive());
        // Restart plays three times forward; yoyo plays forward, back, forward.
        EXPECT_FLOAT_EQ(box->localPosition().x, 5.0f);
        // Callbacks fire on forward passes only. Yoyo's middle pass runs backward, which leaves
        // two.
        EXPECT_EQ(moveCompletions, type == LoopType::Restart ? 3 : 2);
        EXPECT_EQ(callbacks, type == LoopType::Restart ? 3 : 2);
    }
}

TEST_F(TweenTest, YoyoSequenceEndsWhereItStarted) {
    eng::Transform* box = NewTransform();
    box->SetLocalPosition({1, 0, 0});
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::DOLocalMoveX(box, 2, 0.2f)).Append(Tweens::DOLocalMoveX(box, 5, 0.2f));
    seq.SetLoops(2, LoopType::Yoyo);
    Frames(5, 0.1f);  // 0.5 s: on the way back, halfway through the second tween
    // The second tween runs from 2, where the first one ends. Played backward it retraces its own
    // curve: at half its time OutQuad gives 0.75, so x is 2 + 3 * 0.75 = 4.25.
    EXPECT_FLOAT_EQ(box->localPosition().x, 2 + 3 * eng::ApplyEase(Ease::OutQuad, 0.5f));
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(box->localPosition().x, 1.0f);
}

TEST_F(TweenTest, ResetDropsTweensAndTheNextPlayerStillRunsThem) {
    bool oldRan = false;
    Tweens::DelayedCall(0.1f, [&] { oldRan = true; });
    eng::Player::Reset();
    EXPECT_EQ(eng::TweenManager::Get().activeCount(), 0);
    bool newRan = false;
    Tweens::DelayedCall(0.1f, [&] { newRan = true; });
    Frames(20);
    EXPECT_FALSE(oldRan);
    EXPECT_TRUE(newRan);
}

TEST_F(TweenTest, NestedTweenCannotJoinTwoSequences) {
    eng::Transform* box = NewTransform();
    Tween move = Tweens::DOLocalMoveX(box, 1, 0.1f);
    Sequence first = Tweens::NewSequence();
    Sequence second = Tweens::NewSequence();
    first.Append(move);
    // The refusal leaves the second sequence empty, so its duration stays 0 and the move still
    // belongs to the first.
    second.Append(move);  // refused, with an error in the log
    EXPECT_FLOAT_EQ(first.Duration(), 0.1f);
    EXPECT_FLOAT_EQ(second.Duration(), 0.0f);
    EXPECT_EQ(Tweens::TweensOf(box), 1);  // the sequence, keyed by the move's transform
}

}  // namespace
