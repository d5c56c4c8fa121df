/*
 * Checks the UI driver, which finds objects by path and plays taps, presses, drags and the back
 * key on them as a player would. The fixture builds a nested canvas with one button, and the tests
 * compare the returned AssertionResult, the click counter and the event log. Failures matter as
 * much as successes: a missing, hidden, ambiguous or covered object has to yield a false result
 * whose message tells why. The last tests leave the canvas, tapping a scene object through the
 * main camera and running with no event system.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/SceneRaycast.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/support/UiDriver.h"
#include "tests/unit/engine/UiTestKit.h"

using namespace uitest;

namespace {
// A start panel under a canvas that is itself under a kept root, as the game lays it out.
class UiDriverTest : public UiTest {
protected:
    // The base fixture runs first because its canvas is then replaced by one that sits under
    // another root, which gives paths with more than one possible starting point.
    void SetUp() override {
        UiTest::SetUp();
        // Removed at once rather than at the end of a frame, so the name Canvas belongs to a
        // single object when paths are looked up.
        DestroyImmediate(canvas);
        GameObject* top = GameObject::Create("TopRoot");
        canvas = MakeCanvas("Canvas");
        canvas->transform()->SetParent(top->transform());
        GameObject* panel = MakeBox("UIStart", canvas, {0, 0}, {1080, 1920}, false);
        GameObject* root = MakeBox("Root", panel, {0, 0}, {1080, 1920}, false);
        play = MakeButton("PlayBtn", root, {0, -400}, {300, 120}, &plays);
        Text* label = MakeBox("Label", play->gameObject(), {0, 0}, {300, 120}, false)->AddComponent<Text>();
        label->SetText("<color=#FFCC00>Play</color>");
        // The label covers the whole button. Without this it would be the topmost hit at the
        // button's centre instead of the button.
        label->SetRaycastTarget(false);
    }
    Button* play = nullptr;
    int plays = 0;
};

std::string Message(const testing::AssertionResult& r) {
    return r.message();
}
}  // namespace

// A path may start at the root, at the canvas or below it, as long as it names one shown object.
// The counter reaches 3 only if the three forms reach the same button.
TEST_F(UiDriverTest, TapsAnObjectByItsPathUnderAnyCanvas) {
    EXPECT_TRUE(UiDriver::Tap("TopRoot/Canvas/UIStart/Root/PlayBtn"));
    EXPECT_TRUE(UiDriver::Tap("Canvas/UIStart/Root/PlayBtn"));
    EXPECT_TRUE(UiDriver::Tap("UIStart/Root/PlayBtn"));
    EXPECT_EQ(plays, 3);
    EXPECT_TRUE(UiDriver::IsShown("UIStart/Root/PlayBtn"));
    EXPECT_EQ(UiDriver::TextOf("UIStart/Root/PlayBtn"), "<color=#FFCC00>Play</color>");
}

TEST_F(UiDriverTest, PathsThatNameNoShownObjectAreClearErrors) {
    testing::AssertionResult missing = UiDriver::Tap("UIStart/Root/NoSuchBtn");
    EXPECT_FALSE(missing);
    EXPECT_NE(Message(missing).find("UIStart/Root/NoSuchBtn"), std::string::npos) << Message(missing);
    EXPECT_FALSE(UiDriver::Drag("UIStart/Root/NoSuchBtn", Vector2{10, 10}));
    EXPECT_FALSE(UiDriver::Drag("UIStart/Root/PlayBtn", "Nowhere/At/All"));
    EXPECT_FALSE(UiDriver::Press(""));
    EXPECT_FALSE(UiDriver::IsShown("UIStart/Root/NoSuchBtn"));
    EXPECT_EQ(UiDriver::TextOf("UIStart/Root/NoSuchBtn"), std::nullopt);

    // An inactive object still exists, so the message has to say that it is not shown rather than
    // that it is missing.
    play->gameObject()->SetActive(false);
    testing::AssertionResult hidden = UiDriver::Tap("UIStart/Root/PlayBtn");
    EXPECT_FALSE(hidden);
    EXPECT_NE(Message(hidden).find("not shown"), std::string::npos) << Message(hidden);

    play->gameObject()->SetActive(true);
    int other = 0;
    // A second PlayBtn under another parent makes the bare name ambiguous. The driver must refuse
    // instead of picking one, so neither button's counter moves.
    MakeButton("PlayBtn", MakeBox("Other", canvas, {0, 400}, {100, 100}, false), {0, 0}, {100, 100}, &other);
    testing::AssertionResult twice = UiDriver::Tap("PlayBtn");
    EXPECT_FALSE(twice);
    EXPECT_NE(Message(twice).find("2 shown objects"), std::string::npos) << Message(twice);
    EXPECT_EQ(plays + other, 0) << "nothing was tapped";
    EXPECT_FALSE(UiDriver::Release()) << "nothing is held after failed presses";
}

TEST_F(UiDriverTest, TapOnACoveredObjectReportsWhatTookIt) {
    // Made after UIStart, so it is the later sibling and draws over the button. The error gives
    // the blocker's full path from the root.
    MakeBox("Blocker", canvas, {0, 0}, {1080, 1920});
    testing::AssertionResult r = UiDriver::Tap("UIStart/Root/PlayBtn");
    EXPECT_FALSE(r);
    EXPECT_NE(Message(r).find("TopRoot/Canvas/Blocker"), std::string::npos) << Message(r);
    EXPECT_EQ(plays, 0);
}

TEST_F(UiDriverTest, PressHoldsUntilRelease) {
    Record(play->gameObject());
    ASSERT_TRUE(UiDriver::Press("UIStart/Root/PlayBtn"));
    // The down event is already logged when Press returns, so no extra frame is needed before
    // checking it.
    EXPECT_EQ(log.back(), "PlayBtn:down");
    EXPECT_FALSE(UiDriver::Press("UIStart/Root/PlayBtn")) << "already down";
    UiDriver::RunFrame();
    // A click belongs to the release: holding the button through a frame must not count.
    EXPECT_EQ(plays, 0);
    ASSERT_TRUE(UiDriver::Release());
    EXPECT_EQ(plays, 1);
}

// The third argument sets the number of moves, and each of them yields one drag event. The drag
// ends away from the button, so no click is expected.
TEST_F(UiDriverTest, DragRunsFromOnePlaceToAnother) {
    GameObject* bin = MakeBox("Bin", canvas, {300, 600}, {200, 200});
    Record(play->gameObject());
    ASSERT_TRUE(UiDriver::Drag("UIStart/Root/PlayBtn", "Canvas/Bin", 8));
    std::vector<std::string> expected{"PlayBtn:enter", "PlayBtn:down", "PlayBtn:begindrag"};
    for (int i = 0; i < 8; ++i)
        expected.push_back("PlayBtn:drag");
    for (const char* e : {"PlayBtn:exit", "PlayBtn:up", "PlayBtn:enddrag"})
        expected.push_back(e);
    // Exit arrives once the pointer leaves the button, somewhere among the drags.
    std::vector<std::string> sorted = log, want = expected;
    std::sort(sorted.begin(), sorted.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(sorted, want);
    EXPECT_EQ(log.back(), "PlayBtn:enddrag");
    (void)bin;
}

TEST_F(UiDriverTest, BackKeyReachesTheGameForOneFrame) {
    // Counts the frames in which Escape reads as newly pressed. The count pointer must be set
    // before a frame sees the key, since Update writes through it unchecked.
    struct BackWatcher : Behaviour {
        int* count = nullptr;
        void Update() override {
            if (Input::GetKeyDown(KeyCode::Escape)) ++*count;
        }
    };
    int backs = 0;
    GameObject::Create("Watcher")->AddComponent<BackWatcher>()->count = &backs;
    UiDriver::Back();
    UiDriver::RunFrame();
    EXPECT_EQ(backs, 1);
}

TEST_F(UiDriverTest, TextOfReadsAnInputField) {
    auto* field = MakeBox("Nick", canvas, {0, 300}, {400, 80})->AddComponent<InputField>();
    field->SetText("Racer");
    EXPECT_EQ(UiDriver::TextOf("Canvas/Nick"), "Racer");
}

TEST_F(UiDriverTest, TapsASceneObjectThroughTheMainCamera) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 10, -10});
    // From (0, 10, -10), a pitch of 45 degrees looks straight at the origin, so the slot at (1, 0,
    // 1) is in view.
    camGo->transform()->SetEulerAngles({45, 0, 0});
    camGo->AddComponent<Camera>();
    GameObject* park = GameObject::Create("Park");
    GameObject* slot = GameObject::Create("Park_1", park->transform());
    slot->transform()->SetPosition({1, 0, 1});
    Ref<GameObject> slotRef(slot);
    // Stands in for physics with one unit box around the slot. The box is rebuilt from the current
    // position at each cast, so it follows the slot. A negative distance means the ray missed.
    SceneRaycast::Install([slotRef](const Ray& ray, float, int, SceneRayHit& hit) {
        Bounds box(slotRef->transform()->position(), {1, 1, 1});
        float d = box.IntersectRay(ray.origin, ray.direction);
        if (d < 0) return false;
        hit = {slotRef.get(), ray.GetPoint(d), d};
        return true;
    });
    // Switches off the UI so that no graphic can take the tap before the scene does.
    canvas->SetActive(false);
    RecordTaps(slot);
    EXPECT_TRUE(UiDriver::Tap("Park/Park_1"));
    EXPECT_EQ(log, (std::vector<std::string>{"Park_1:enter", "Park_1:down", "Park_1:up", "Park_1:click"}));

    // Twenty units behind the camera at the same height. Such a point has no valid place on the
    // screen, so the driver must report it instead of tapping.
    slot->transform()->SetPosition({0, 10, -30});
    testing::AssertionResult behind = UiDriver::Tap("Park/Park_1");
    EXPECT_FALSE(behind);
    EXPECT_NE(Message(behind).find("behind the main camera"), std::string::npos) << Message(behind);
    // The hook is global and would otherwise stay installed for later tests.
    SceneRaycast::Install(nullptr);
}

// Uses no fixture, because UiTest's setup provides the event system that must be absent here. It
// therefore resets the player itself, before and after.
TEST(UiDriverAlone, TapWithoutAnEventSystemSaysSo) {
    Player::Reset();
    GameObject* canvas = MakeCanvas();
    int clicks = 0;
    MakeButton("B", canvas, {0, 0}, {100, 100}, &clicks);
    testing::AssertionResult r = UiDriver::Tap("Canvas/B");
    EXPECT_FALSE(r);
    EXPECT_NE(std::string(r.message()).find("no event system"), std::string::npos) << r.message();
    Player::Reset();
}
