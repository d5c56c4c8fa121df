/*
 * Checks where rectangles land for given anchors, pivot, anchored position and size delta, and how
 * they answer to a resized parent, a new parent and a changed screen. The tests build boxes under
 * the fixture's canvas, set the layout values and compare local rects and positions with sums
 * worked out by hand. While the canvas scale is 1, its centre stands at world (540, 960), where
 * the world sums start. The round trip at the end runs once for an overlay canvas and once for one
 * shown by a camera.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/unit/engine/UiTestKit.h"

using namespace uitest;

namespace {
using UiLayout = UiTest;

// The cast is unchecked, so the object must have been created with a RectTransform, as MakeCanvas
// and MakeBox do.
RectTransform* RT(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-2f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-2f) {
    EXPECT_TRUE(Vector3::Approx(a, b, eps)) << a.ToString() << " vs " << b.ToString();
}
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}
}  // namespace

TEST_F(UiLayout, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    GameObject* parent = MakeBox("Parent", canvas, {0, 0}, {400, 200}, false);
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        // Relative to the pivot: x and y give the lower left corner, so a 50 x 50 box with its
        // pivot at the top left has the rect (0, -50, 50, 50).
        Rect rect;
        // The pivot seen from the parent's centre: the anchor point plus the anchored position. In
        // the top left case that is (-200, 100) + (5, -5) = (-195, 95).
        Vector2 local;
    } cases[] = {
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {-50, -25, 100, 50},
         {10, 20}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {-190, -90, 380, 180},
         {0, 0}},
        {"top left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 50}, {0, -50, 50, 50}, {-195, 95}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {-200, 0, 400, 80}, {0, -100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = RT(MakeBox(c.name, parent, {0, 0}, {0, 0}, false));
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.anchored);
        // The size delta is added to the span between the anchors: 400 - 20 = 380 wide when
        // stretched, but just the delta where both anchors meet.
        rt->SetSizeDelta(c.sizeDelta);
        ExpectRect(rt->rect(), c.rect.x, c.rect.y, c.rect.width, c.rect.height);
        ExpectNear(Vector2(rt->localPosition()), c.local);
    }
}

TEST_F(UiLayout, ChildrenFollowWhenTheirParentResizes) {
    RectTransform* parent = RT(MakeBox("Parent", canvas, {0, 0}, {400, 200}, false));
    RectTransform* bar = RT(MakeBox("Bar", parent->gameObject(), {0, 0}, {0, 0}, false));
    bar->SetAnchorMin({0, 1});
    bar->SetAnchorMax({1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({0, 40});
    RectTransform* icon = RT(MakeBox("Icon", bar->gameObject(), {0, 0}, {20, 20}, false));
    icon->SetAnchorMin({1, 0.5f});
    icon->SetAnchorMax({1, 0.5f});
    icon->SetAnchoredPosition({-10, 0});

    // Only the parent is touched after the setup, so the bar and icon must take their new places
    // from their anchors. The top edge is now at 150, and the icon is anchored halfway down the
    // 40-unit bar, 20 below its top pivot.
    parent->SetSizeDelta({600, 300});
    EXPECT_FLOAT_EQ(bar->rect().width, 600);
    ExpectNear(Vector2(bar->localPosition()), {0, 150});
    // The icon stays 10 units in from the bar's right end, in the world too.
    ExpectNear(Vector2(icon->localPosition()), {290, -20});
    ExpectNear(icon->position(), {540 + 290, 960 + 150 - 20, 0});
}

TEST_F(UiLayout, SettingTheLocalPositionMovesTheAnchoredPosition) {
    RectTransform* parent = RT(MakeBox("Parent", canvas, {0, 0}, {400, 200}, false));
    RectTransform* label = RT(MakeBox("Label", parent->gameObject(), {0, 0}, {40, 20}, false));
    label->SetAnchorMin({0, 0});
    label->SetAnchorMax({0, 0});
    // The parent's lower left corner is at (-200, -100), so the anchored position becomes (-35 +
    // 200, 10 + 100) = (165, 110). Widening to 800 puts the corner at x -400, and -400 + 165 =
    // -235.
    label->SetLocalPosition({-35, 10, 0});
    ExpectNear(label->anchoredPosition(), {165, 110});
    parent->SetSizeDelta({800, 200});
    // Anchored at the parent's lower left corner, it moves with that corner.
    ExpectNear(Vector2(label->localPosition()), {-235, 10});
}

TEST_F(UiLayout, ReparentingKeepsTheLayoutOrTheWorldPlace) {
    RectTransform* left = RT(MakeBox("Left", canvas, {-200, 0}, {200, 200}, false));
    RectTransform* right = RT(MakeBox("Right", canvas, {200, 0}, {400, 400}, false));
    RectTransform* item = RT(MakeBox("Item", left->gameObject(), {0, 0}, {0, 0}, false));
    item->SetAnchorMin({0, 0});
    item->SetAnchorMax({1, 1});
    item->SetAnchoredPosition({5, 0});

    // With false the anchored position stays and the world place changes: the item's pivot is now
    // at x 540 + 200 + 5 = 745.
    item->transform()->SetParent(right, false);
    ExpectNear(item->anchoredPosition(), {5, 0});
    EXPECT_FLOAT_EQ(item->rect().width, 400) << "stretched over its new parent";

    Vector3 world = item->position();
    // With true the world place stays and the anchored position is worked out anew: the left box
    // has its centre at x 340, and 745 - 340 = 405.
    item->transform()->SetParent(left, true);
    ExpectNear(item->position(), world);
    ExpectNear(item->anchoredPosition(), {405, 0});
}

TEST_F(UiLayout, CanvasScalesWithTheScreenWidth) {
    struct Case {
        int w, h;
        float scale;
        Vector2 canvasSize;
    } cases[] = {{1080, 1920, 1.0f, {1080, 1920}},
                 {540, 960, 0.5f, {1080, 1920}},
                 {720, 1600, 720.0f / 1080, {1080, 2400}}};
    RectTransform* box = RT(MakeBox("Box", canvas, {100, 0}, {200, 100}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        Screen::SetResolution(c.w, c.h);
        // No frame runs in this loop, so the canvas is updated by hand before it is read. Its size
        // is the screen divided by the scale: 1600 / (720 / 1080) = 2400.
        Canvas::ForceUpdateCanvases();
        Canvas* cv = canvas->GetComponent<Canvas>();
        EXPECT_FLOAT_EQ(cv->scaleFactor(), c.scale);
        ExpectNear(RT(canvas)->sizeDelta(), c.canvasSize);
        auto corners = box->worldCorners();
        // Corner 0 is the lower left and corner 2 the upper right; the box's offsets from the
        // canvas centre shrink with the scale.
        ExpectNear(corners[0], {c.w * 0.5f + 0 * c.scale, c.h * 0.5f - 50 * c.scale, 0});
        ExpectNear(corners[2], {c.w * 0.5f + 200 * c.scale, c.h * 0.5f + 50 * c.scale, 0});
    }
}

namespace {
// What the labels over cars do: a world point seen by the main camera, placed on the canvas, and
// back again.
class UiRoundTrip : public UiTest, public ::testing::WithParamInterface<RenderMode> {};
}  // namespace

TEST_P(UiRoundTrip, WorldToCanvasAndBack) {
    Screen::SetResolution(720, 1280);
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 12, -9});
    camGo->transform()->SetEulerAngles({50, 0, 0});
    Camera* main = camGo->AddComponent<Camera>();

    Canvas* cv = canvas->GetComponent<Canvas>();
    if (GetParam() == RenderMode::ScreenSpaceCamera) {
        GameObject* uiCamGo = GameObject::Create("UICamera");
        uiCamGo->transform()->SetPosition({500, 0, 0});
        Camera* uiCam = uiCamGo->AddComponent<Camera>();
        uiCam->SetOrthographic(true);
        cv->SetRenderMode(RenderMode::ScreenSpaceCamera);
        cv->SetWorldCamera(uiCam);
    }
    Canvas::ForceUpdateCanvases();
    RectTransform* canvasRect = RT(canvas);
    if (GetParam() == RenderMode::ScreenSpaceCamera)
        ExpectNear(canvasRect->position(), {500, 0, 100});  // standing in front of the UI camera
    RectTransform* label = RT(MakeBox("Label", canvas, {0, 0}, {80, 40}));

    for (Vector3 world : {Vector3{0, 0, 0}, Vector3{2, 0, 3}, Vector3{-3, 1, -1}}) {
        SCOPED_TRACE(world.ToString());
        Vector3 s = main->WorldToScreenPoint(world);
        Vector2 local;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, {s.x, s.y},
                                                                             cv->eventCamera(), local));
        // The local point is measured from the canvas's pivot at its centre, where the label is
        // anchored too, so it serves as the anchored position unchanged.
        label->SetAnchoredPosition(local);
        Vector2 back = RectTransformUtility::WorldToScreenPoint(cv->eventCamera(), label->position());
        ExpectNear(back, {s.x, s.y}, 0.05f);
        EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(label, back, cv->eventCamera()));
        // The way over the canvas carries only x and y, so the depth from the first projection is
        // used again to get back to the world point.
        ExpectNear(main->ScreenToWorldPoint({back.x, back.y, s.z}), world, 0.01f);
    }
    // Scaled to nothing (a button waiting for its pop-in), the box is under no point, not even its own.
    const Vector2 own = RectTransformUtility::WorldToScreenPoint(cv->eventCamera(), label->position());
    // A zero scale has no inverse, so a hit test that maps the point into the box's own space
    // needs an answer for this case.
    label->SetLocalScale(Vector3::zero());
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(label, own, cv->eventCamera()));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(label, {own.x + 300, own.y}, cv->eventCamera()));
}

INSTANTIATE_TEST_SUITE_P(Modes, UiRoundTrip,
                         ::testing::Values(RenderMode::ScreenSpaceOverlay, RenderMode::ScreenSpaceCamera));
