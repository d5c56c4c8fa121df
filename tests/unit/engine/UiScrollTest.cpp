/*
 * Drags, flings and taps a scroll view through queued pointer input and follows the content's
 * anchored y. That y is 0 at the top and grows as the list moves up, to 2000 - 400 = 1600 at the
 * bottom end, while the normalized position runs the other way, from 1 to 0. The helpers run a
 * frame after each queued event, so presses, moves and releases arrive in separate frames.
 */
#include <gtest/gtest.h>

#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/unit/engine/UiTestKit.h"

using namespace uitest;

namespace {
// A 400 x 400 vertical list whose 2000-unit content hangs from the view's top edge.
class UiScroll : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* view = MakeBox("View", canvas, {0, 0}, {400, 400});
        view->AddComponent<RectMask2D>();
        GameObject* contentGo = MakeBox("Content", view, {0, 0}, {0, 2000}, false);
        content = static_cast<RectTransform*>(contentGo->transform());
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->onValueChanged.AddListener([this](Vector2 p) { moves.push_back(p.y); });
        Frame();
    }
    // A drag of dy pixels over the given frames, starting at the view's centre.
    void DragBy(float dy, int frames, bool release = true) {
        Vector2 p = ScreenAt({0, 0});
        Input::QueuePointerDown(p);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            // Measured from the start and not from the last step, so the final move lands on dy. A
            // drag of 200 over 10 frames makes steps of 20.
            Input::QueuePointerMove(p + Vector2{0, dy * static_cast<float>(i) / static_cast<float>(frames)});
            Frame();
        }
        if (release) Release(dy);
    }
    // Needs the dy of the drag before it, or the pointer would jump as it is released.
    void Release(float dy) {
        Input::QueuePointerUp(ScreenAt({0, 0}) + Vector2{0, dy});
        Frame();
    }
    float y() const { return content->anchoredPosition().y; }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<float> moves;
};
}  // namespace

TEST_F(UiScroll, DragMovesTheContentAndInertiaCarriesItOnUntilItStops) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "starts at the top";
    DragBy(200, 10, false);
    // The first 20 px step carried the pointer over the drag threshold; the rest moved the list.
    EXPECT_NEAR(y(), 180, 1e-3f);
    ASSERT_GT(scroll->velocity().y, 0);
    Release(200);
    float last = y(), lastSpeed = scroll->velocity().y;
    for (int i = 0; i < 30; ++i) {
        Frame();
        EXPECT_GT(y(), last);
        EXPECT_LT(scroll->velocity().y, lastSpeed);
        last = y();
        lastSpeed = scroll->velocity().y;
    }
    // The limit of 1000 frames, about 14 seconds at 70 a second, ends the loop if the list never
    // stops. The speed is compared with exact zero, so it has to be cut off and not just fade.
    for (int i = 0; i < 1000 && scroll->velocity().y != 0; ++i)
        Frame();
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(y(), 1600) << "never past the bottom end";
    ASSERT_FALSE(moves.empty());
    EXPECT_LT(moves.back(), 1.0f);
    EXPECT_NEAR(moves.back(), scroll->verticalNormalizedPosition(), 1e-4f);
}

TEST_F(UiScroll, StopMovementEndsTheFling) {
    DragBy(300, 5);
    ASSERT_GT(scroll->velocity().y, 0);
    scroll->StopMovement();
    float at = y();
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(y(), at);
}

TEST_F(UiScroll, PulledPastTheTopItSpringsBack) {
    DragBy(-150, 5);
    EXPECT_LT(y(), 0);
    EXPECT_GT(y(), -150 + 20) << "the pull past the edge gives less than the pointer moved";
    // 70 frames of 1/70 s make one second, the time allowed to settle.
    for (int i = 0; i < 70; ++i)
        Frame();
    EXPECT_NEAR(y(), 0, 0.5f);
    EXPECT_EQ(scroll->velocity().y, 0);
}

TEST_F(UiScroll, ClampedContentNeverLeavesTheView) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    DragBy(-150, 5);
    EXPECT_FLOAT_EQ(y(), 0);
}

TEST_F(UiScroll, NormalizedPositionRunsFromTheBottomToTheTop) {
    // y is (1 - n) * 1600, so 0 gives 1600 and 0.5 gives 800.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(y(), 1600, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(y(), 800, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.5f, 1e-5f);
    Frame();
    ASSERT_FALSE(moves.empty());
    EXPECT_NEAR(moves.back(), 0.5f, 1e-5f) << "a move by code is reported after the frame";
}

TEST_F(UiScroll, TapOnARowStillClicksIt) {
    int clicks = 0;
    auto* row = static_cast<RectTransform*>(
        MakeButton("Row", content->gameObject(), {0, -100}, {400, 100}, &clicks)->transform());
    row->SetAnchorMin({0.5f, 1});
    row->SetAnchorMax({0.5f, 1});
    // The row's centre hangs 100 below the content's top edge, which is at canvas y 200 while the
    // list is unscrolled.
    Tap(ScreenAt({0, 200 - 100}));
    EXPECT_EQ(clicks, 1);
    DragBy(100, 5);
    EXPECT_EQ(clicks, 1) << "a drag over the row scrolls instead";
}
