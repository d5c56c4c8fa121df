/*
 * Checks how pointer input travels from the queue to UI and scene objects. A test lays out boxes
 * and buttons, queues pointer moves, presses or releases, runs frames and compares click counters
 * or the event log, whose order is part of the expectation. The first tests cover which graphic is
 * on top and what takes rays, then come presses and drags. The UiScene fixture adds a camera and a
 * fake scene ray caster, so tests can follow rays that pass the UI and watch a mouse that rests
 * while things change around it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Camera.h"
#include "engine/core/SceneRaycast.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "tests/unit/engine/UiTestKit.h"

using namespace uitest;

namespace {
using UiEvents = UiTest;
using Events = std::vector<std::string>;
}  // namespace

// Under spans x from -150 to 150 and Over from -100 to 200. They overlap at 0, while -140 lies on
// Under alone.
TEST_F(UiEvents, TopmostOfOverlappingButtonsTakesTheClick) {
    int under = 0, over = 0;
    MakeButton("Under", canvas, {0, 0}, {300, 300}, &under);
    MakeButton("Over", canvas, {50, 0}, {300, 300}, &over);
    Tap(ScreenAt({0, 0}));
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 1);
    // Outside the top one, the lower one is hit.
    Tap(ScreenAt({-140, 0}));
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
}

TEST_F(UiEvents, DrawOrderFollowsSortingOrderThenSiblingIndex) {
    int low = 0, high = 0, topSibling = 0;
    GameObject* upper = MakeCanvas("Upper", 5);
    MakeButton("High", upper, {0, 0}, {200, 200}, &high);
    Button* low1 = MakeButton("Low", canvas, {0, 0}, {200, 200}, &low);
    Tap(ScreenAt({0, 0}));
    EXPECT_EQ(high, 1) << "the canvas with the higher sorting order is on top, whatever the creation order";
    // Moves the upper canvas below the first one, so the next taps are decided among the buttons
    // of the first canvas.
    upper->GetComponent<Canvas>()->SetSortingOrder(-1);
    Button* low2 = MakeButton("LowLater", canvas, {0, 0}, {200, 200}, &topSibling);
    Tap(ScreenAt({0, 0}));
    EXPECT_EQ(topSibling, 1) << "the later sibling draws over the earlier";
    // Reordering siblings changes the draw order without creating anything: Low is now drawn after
    // LowLater and takes the tap.
    low1->transform()->SetAsLastSibling();
    Tap(ScreenAt({0, 0}));
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 1);
    (void)low2;
}

// The draw order is kept between frames; every change of what the canvases hold shows in the next.
TEST_F(UiEvents, DrawOrderFollowsEveryChangeOfWhatTheCanvasesHold) {
    // Lists the graphics' owners from back to front. No frame runs in this test, so each call has
    // to pick up the change made just before it.
    auto names = [] {
        std::string out;
        for (const Canvas::DrawItem& item : Canvas::DrawOrder()) out += item.graphic->gameObject()->name() + " ";
        return out;
    };
    GameObject* a = MakeBox("A", canvas, {0, 0}, {10, 10});
    GameObject* b = MakeBox("B", canvas, {0, 0}, {10, 10});
    GameObject* other = MakeCanvas("Other", 3);
    GameObject* c = MakeBox("C", other, {0, 0}, {10, 10});
    // Made without a graphic, so Nested itself does not show in the list and only its child D
    // does.
    GameObject* nested = MakeBox("Nested", canvas, {0, 0}, {10, 10}, false);
    auto* inner = nested->AddComponent<Canvas>();
    inner->SetSortingOrder(9);
    MakeBox("D", nested, {0, 0}, {10, 10});
    // The nested canvas has order 9 but does not override sorting, so the number is ignored and D
    // draws in its hierarchy place, before C on the canvas with order 3.
    EXPECT_EQ(names(), "A B D C ");
    inner->SetOverrideSorting(true);
    EXPECT_EQ(names(), "A B C D ") << "a nested canvas that sorts on its own";
    inner->SetEnabled(false);
    EXPECT_EQ(names(), "A B C ") << "a disabled canvas hides what it holds";
    inner->SetEnabled(true);
    a->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(names(), "B C D ");
    a->GetComponent<Image>()->SetEnabled(true);
    b->SetActive(false);
    EXPECT_EQ(names(), "A C D ");
    b->SetActive(true);
    a->transform()->SetAsLastSibling();
    // Among the first canvas's children A now comes after B. D stays last because its canvas sorts
    // on its own with order 9.
    EXPECT_EQ(names(), "B A C D ");
    c->transform()->SetParent(canvas->transform(), false);
    EXPECT_EQ(names(), "B A C D ") << "C now draws last in the first canvas, still under D";
    inner->SetSortingOrder(-1);
    EXPECT_EQ(names(), "D B A C ") << "sorting orders are read at every call";
    other->AddComponent<Image>();
    EXPECT_EQ(names(), "D B A C Other ");
    // Both objects go at once, and D goes with its parent Nested. The cached order must not keep
    // items of destroyed graphics.
    DestroyImmediate(b);
    DestroyImmediate(nested);
    EXPECT_EQ(names(), "A C Other ");
}

TEST_F(UiEvents, DeactivatedDisabledOrNonInteractableButtonsDoNothing) {
    int back = 0, front = 0;
    MakeButton("Back", canvas, {0, 0}, {400, 400}, &back);
    Button* b = MakeButton("Front", canvas, {0, 0}, {200, 200}, &front);

    // Three ways to switch a button off. A button or group that is not interactable still takes
    // the ray, so Back gets nothing; an inactive object takes none, so the tap reaches Back.
    b->SetInteractable(false);
    Tap(ScreenAt({0, 0}));
    // A non-interactable button still covers what is under it.
    EXPECT_EQ(front, 0);
    EXPECT_EQ(back, 0);

    b->SetInteractable(true);
    GameObject* group = b->gameObject();
    group->AddComponent<CanvasGroup>()->SetInteractable(false);
    Tap(ScreenAt({0, 0}));
    EXPECT_EQ(front, 0) << "a canvas group that is not interactable disables the buttons in it";
    EXPECT_EQ(back, 0);

    group->GetComponent<CanvasGroup>()->SetInteractable(true);
    b->gameObject()->SetActive(false);
    Tap(ScreenAt({0, 0}));
    EXPECT_EQ(front, 0);
    EXPECT_EQ(back, 1) << "an inactive button is not there at all";

    b->gameObject()->SetActive(true);
    Tap(ScreenAt({0, 0}));
    EXPECT_EQ(front, 1);
}

TEST_F(UiEvents, CanvasGroupThatBlocksNoRaycastsLetsClicksThrough) {
    int back = 0, front = 0;
    MakeButton("Back", canvas, {0, 0}, {400, 400}, &back);
    GameObject* panel = MakeBox("Panel", canvas, {0, 0}, {600, 600});
    MakeButton("Front", panel, {0, 0}, {200, 200}, &front);
    auto* group = panel->AddComponent<CanvasGroup>();
    // The group lets rays through for the panel and what is in it, so Front is skipped too, even
    // though it is drawn above Back.
    group->SetBlocksRaycasts(false);
    Tap(ScreenAt({0, 0}));
    EXPECT_EQ(back, 1);
    EXPECT_EQ(front, 0);

    // A child group that ignores its parents takes rays again.
    GameObject* inner = MakeBox("Inner", panel, {0, 0}, {100, 100});
    inner->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    int innerClicks = 0;
    inner->AddComponent<Button>()->onClick.AddListener([&] { ++innerClicks; });
    // Back keeps its count of 1 from the first tap: Inner now stands in the way and takes this
    // one.
    Tap(ScreenAt({0, 0}));
    EXPECT_EQ(innerClicks, 1);
    EXPECT_EQ(back, 1);
}

TEST_F(UiEvents, ImageThatTakesNoRaycastsIsNotHit) {
    int back = 0;
    MakeButton("Back", canvas, {0, 0}, {400, 400}, &back);
    GameObject* label = MakeBox("Label", canvas, {0, 0}, {400, 400});
    // The label is drawn over the whole button, but drawing and taking rays are separate: with the
    // flag off, the button below is hit.
    label->GetComponent<Image>()->SetRaycastTarget(false);
    Tap(ScreenAt({0, 0}));
    EXPECT_EQ(back, 1);
}

TEST_F(UiEvents, UpGoesToThePressedObjectAndNoClickWhenReleasedElsewhere) {
    GameObject* a = MakeBox("A", canvas, {-300, 0}, {200, 200});
    GameObject* b = MakeBox("B", canvas, {300, 0}, {200, 200});
    Record(a);
    Record(b);
    Input::QueuePointerDown(ScreenAt({-300, 0}));
    Frame();
    Input::QueuePointerUp(ScreenAt({300, 0}));
    Frame();
    // The object that took the press also gets the up, although the pointer is over B by then. A
    // click would need press and release on the same object. Up is sent before the hover moves
    // from A to B.
    EXPECT_EQ(log, (Events{"A:enter", "A:down", "A:up", "A:exit", "B:enter"}));

    log.clear();
    Tap(ScreenAt({300, 0}));
    // No enter this time: the pointer has rested over B since the release.
    EXPECT_EQ(log, (Events{"B:down", "B:up", "B:click"}));
}

TEST_F(UiEvents, PressGoesToTheFirstHandlerUpTheHierarchy) {
    GameObject* parent = MakeBox("Parent", canvas, {0, 0}, {300, 300});
    // The child is the graphic that is hit but has no handlers, so events climb to the recorded
    // parent.
    MakeBox("Child", parent, {0, 0}, {100, 100});
    Record(parent);
    Tap(ScreenAt({0, 0}));
    EXPECT_EQ(log, (Events{"Parent:enter", "Parent:down", "Parent:up", "Parent:click"}));
}

TEST_F(UiEvents, DragSendsBeginDragAndEndInOrderAfterTheThreshold) {
    GameObject* item = MakeBox("Item", canvas, {0, 0}, {300, 300});
    Record(item);
    Vector2 start = ScreenAt({0, 0});
    Input::QueuePointerDown(start);
    Frame();
    Input::QueuePointerMove(start + Vector2{6, 0});  // under the 10 px threshold
    Frame();
    EXPECT_EQ(log, (Events{"Item:enter", "Item:down"}));
    // At 12 px the drag begins, and begindrag and the first drag arrive in the same frame. The
    // move to 40 px brings the second drag.
    Input::QueuePointerMove(start + Vector2{12, 0});
    Frame();
    Input::QueuePointerMove(start + Vector2{40, 0});
    Frame();
    Input::QueuePointerUp(start + Vector2{40, 0});
    Frame();
    // The object both handles the drag and took the press, so the press still counts.
    EXPECT_EQ(log, (Events{"Item:enter", "Item:down", "Item:begindrag", "Item:drag", "Item:drag", "Item:up",
                           "Item:click", "Item:enddrag"}));
}

// The row handles presses but not drags, so the drag goes to the list above it. When the drag
// begins, the row gets its up event early and loses the click.
TEST_F(UiEvents, DraggingAListCancelsTheButtonPressedInIt) {
    // A drag handler (the list) above a button: once the drag begins, the button is let go.
    GameObject* list = MakeBox("List", canvas, {0, 0}, {600, 600});
    int clicks = 0;
    Button* button = MakeButton("Row", list, {0, 0}, {200, 200}, &clicks);
    Record(list);
    RecordTaps(button->gameObject());
    Vector2 start = ScreenAt({0, 0});
    Input::QueuePointerDown(start);
    Frame();
    Input::QueuePointerMove(start + Vector2{0, 30});
    Frame();
    Input::QueuePointerUp(start + Vector2{0, 30});
    Frame();
    EXPECT_EQ(clicks, 0);
    // The mouse is still over the row, so nothing is exited.
    EXPECT_EQ(log, (Events{"Row:enter", "List:enter", "Row:down", "List:begindrag", "Row:up", "List:drag",
                           "List:enddrag"}));
}

TEST_F(UiEvents, DragThresholdIsSettable) {
    GameObject* item = MakeBox("Item", canvas, {0, 0}, {300, 300});
    Record(item);
    EventSystem::current()->SetPixelDragThreshold(50);
    Vector2 start = ScreenAt({0, 0});
    Input::QueuePointerDown(start);
    Frame();
    Input::QueuePointerMove(start + Vector2{40, 0});
    // Moved 40 px, which would start a drag at the default threshold of 10 but not at 50. The
    // later move to 51 px does.
    Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Item:begindrag"), 0);
    Input::QueuePointerMove(start + Vector2{51, 0});
    Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Item:begindrag"), 1);
}

TEST_F(UiEvents, HandlerThatHidesItsPanelEndsThePressCleanly) {
    GameObject* panel = MakeBox("Panel", canvas, {0, 0}, {600, 600});
    Button* close = MakeBox("Close", panel, {0, 0}, {200, 200})->AddComponent<Button>();
    // The handler hides the panel that contains the clicked button while the click is still being
    // handled, so the event system must be able to finish with an inactive target.
    close->onClick.AddListener([panel] { panel->SetActive(false); });
    int under = 0;
    Button* behind = MakeButton("Behind", canvas, {0, 0}, {100, 100}, &under);
    // Puts Behind under the panel although it was made later, so only the second tap, with the
    // panel hidden, can reach it.
    behind->transform()->SetAsFirstSibling();
    Tap(ScreenAt({0, 0}));
    EXPECT_FALSE(panel->activeSelf());
    Tap(ScreenAt({0, 0}));
    EXPECT_EQ(under, 1);
}

// The view spans y from -100 to 100 and the row from 50 to 250. A tap at 60 is inside both; one at
// 180 is on the row but outside the view, so the count stays at 1.
TEST_F(UiEvents, MaskClipsRaycastsToItsRectangle) {
    GameObject* view = MakeBox("View", canvas, {0, 0}, {200, 200});
    view->AddComponent<RectMask2D>();
    int row = 0;
    MakeButton("Row", view, {0, 150}, {200, 200}, &row);  // half of it pokes out above the view
    Tap(ScreenAt({0, 60}));
    EXPECT_EQ(row, 1);
    Tap(ScreenAt({0, 180}));
    EXPECT_EQ(row, 1) << "the part outside the mask is not there for the pointer";
}

TEST_F(UiEvents, DisabledGraphicRaycasterTurnsOffItsCanvas) {
    int clicks = 0;
    MakeButton("B", canvas, {0, 0}, {200, 200}, &clicks);
    auto* raycaster = canvas->AddComponent<GraphicRaycaster>();
    // A disabled raycaster takes its canvas out of pointer hits, although the button stays active.
    // Enabling it again is enough to bring the clicks back.
    raycaster->SetEnabled(false);
    Tap(ScreenAt({0, 0}));
    EXPECT_EQ(clicks, 0);
    raycaster->SetEnabled(true);
    Tap(ScreenAt({0, 0}));
    EXPECT_EQ(clicks, 1);
}

namespace {
// A scene ray cast against axis-aligned boxes around objects, standing in for physics.
struct BoxCaster {
    // World-space bounds paired with their objects. They do not follow the transforms, so a test
    // that moves an object must update its box as well.
    std::vector<std::pair<Ref<GameObject>, Bounds>> boxes;
    // Lets tests tell whether the event system cast a ray at all. It is mutable because the call
    // operator is const.
    mutable int casts = 0;
    // Finds the nearest box along the ray. The hit is written only when something is found, so on
    // a miss the caller's hit keeps its old content.
    bool operator()(const Ray& ray, float maxDistance, int layerMask, SceneRayHit& hit) const {
        ++casts;
        bool any = false;
        for (const auto& [go, box] : boxes) {
            // Skips objects that are destroyed, inactive or on a layer whose bit is not in the
            // mask. With layer 8, the bit tested is 1 << 8.
            if (!go || !go->activeInHierarchy() || !(layerMask & (1 << go->layer()))) continue;
            float d = box.IntersectRay(ray.origin, ray.direction);
            // Drops misses (negative distance), boxes beyond the range and boxes no nearer than
            // the best so far. At equal distance the earlier entry in the list stays.
            if (d < 0 || d > maxDistance || (any && d >= hit.distance)) continue;
            any = true;
            hit = {go.get(), ray.GetPoint(d), d};
        }
        return any;
    }
};

// Adds a main camera looking at a car at the origin, with the car's box two units wide and known
// to the installed ray caster.
class UiScene : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({0, 10, -10});
        camGo->transform()->SetEulerAngles({45, 0, 0});
        cam = camGo->AddComponent<Camera>();
        car = GameObject::Create("Car");
        car->transform()->SetPosition({0, 0, 0});
        caster = std::make_shared<BoxCaster>();
        caster->boxes.push_back({car, Bounds({0, 0, 0}, {2, 2, 2})});
        // The lambda holds the shared pointer rather than a copy of the caster, so boxes moved and
        // casts counted by a test are those the event system uses.
        SceneRaycast::Install(
            [c = caster](const Ray& r, float d, int m, SceneRayHit& h) { return (*c)(r, d, m, h); });
    }
    void TearDown() override {
        // Removes the global hook before the base fixture tears down the objects that the boxes
        // refer to.
        SceneRaycast::Install(nullptr);
        UiTest::TearDown();
    }
    // Projects the car's centre to pixels and drops the depth, giving a pointer position that aims
    // at the car.
    Vector2 CarOnScreen() const {
        Vector3 s = cam->WorldToScreenPoint(car->transform()->position());
        return {s.x, s.y};
    }
    Camera* cam = nullptr;
    GameObject* car = nullptr;
    std::shared_ptr<BoxCaster> caster;
};
}  // namespace

TEST_F(UiScene, TapOnEmptyUiReachesTheSceneObjectUnderIt) {
    // A panel whose background takes no rays: the car under it gets the tap.
    GameObject* hud = MakeBox("Hud", canvas, {0, 0}, {1080, 1920});
    hud->GetComponent<Image>()->SetRaycastTarget(false);
    Record(car);
    Tap(CarOnScreen());
    EXPECT_EQ(log, (Events{"Car:enter", "Car:down", "Car:up", "Car:click"}));
    // Counts UI only: a scene object under the pointer does not make it true.
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());

    // A UI graphic over the car takes the tap instead.
    log.clear();
    hud->GetComponent<Image>()->SetRaycastTarget(true);
    Tap(CarOnScreen());
    // The pointer still rested over the car from the first tap, so an exit may come now, but no
    // press or click may reach the car.
    EXPECT_TRUE(log.empty() || log == Events{"Car:exit"});
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(UiScene, SceneRaysRespectTheCameraCullingMask) {
    Record(car);
    car->SetLayer(8);
    // The mask lets through every layer but 8, the car's, so the ray passes it by. A mask of -1
    // has all bits set and brings the car back.
    cam->SetCullingMask(~(1 << 8));
    Tap(CarOnScreen());
    EXPECT_TRUE(log.empty());
    cam->SetCullingMask(-1);
    Tap(CarOnScreen());
    EXPECT_FALSE(log.empty());
}

TEST_F(UiScene, RaycastAllListsUiHitsTopFirstThenTheScene) {
    MakeBox("Lower", canvas, {0, 0}, {1080, 1920});
    MakeBox("Upper", canvas, {0, 0}, {1080, 1920});
    PointerEventData probe;
    probe.position = CarOnScreen();
    auto hits = EventSystem::current()->RaycastAll(probe);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name(), "Upper");
    EXPECT_EQ(hits[1].gameObject->name(), "Lower");
    EXPECT_EQ(hits[2].gameObject->name(), "Car");
    EXPECT_TRUE(hits[0].isUI);
    EXPECT_FALSE(hits[2].isUI);
    // The ray descends at 45 degrees from (0, 10, -10) towards the origin and meets the box, which
    // reaches one unit each way, at its upper front edge (0, 1, -1).
    EXPECT_TRUE(Vector3::Approx(hits[2].worldPosition, {0, 1, -1}, 0.05f))
        << hits[2].worldPosition.ToString();
}

TEST_F(UiScene, RaycastFirstIsTheFirstOfRaycastAll) {
    RaycastResult first;
    ASSERT_TRUE(EventSystem::RaycastFirst(CarOnScreen(), first));
    EXPECT_EQ(first.gameObject->name(), "Car");
    EXPECT_FALSE(first.isUI);

    MakeBox("Lower", canvas, {0, 0}, {1080, 1920});
    MakeBox("Upper", canvas, {0, 0}, {1080, 1920});
    ASSERT_TRUE(EventSystem::RaycastFirst(CarOnScreen(), first));
    // The answer changes from the car to the top panel although the same result object is reused,
    // so a successful call has to replace isUI along with the object.
    EXPECT_EQ(first.gameObject->name(), "Upper");
    EXPECT_TRUE(first.isUI);

    // Nothing under a point off the screen.
    EXPECT_FALSE(EventSystem::RaycastFirst({-500, -500}, first));
}

TEST_F(UiScene, RestingMouseIsCastAgainOnlyWhenWhatItMayBeOverChanged) {
    // The car follows its box, so moving it moves what the scene ray meets.
    auto place = [&](Vector3 at) {
        car->transform()->SetPosition(at);
        caster->boxes[0].second = Bounds(at, {2, 2, 2});
    };
    Record(car);
    Input::QueuePointerMove(CarOnScreen());
    Frame();
    EXPECT_EQ(log, (Events{"Car:enter"}));
    // Taken after the first hover has settled. The next ten frames change nothing, so the count
    // must stay equal; a cast per frame would be wasted work.
    const int castsWhenStill = caster->casts;
    Player::Get().RunFrames(10);
    EXPECT_EQ(caster->casts, castsWhenStill) << "a resting mouse over a still scene is not cast again";

    struct Case {
        const char* change;
        std::function<void()> make;
        Events events;
    };
    GameObject* panel = MakeBox("Panel", canvas, {0, 0}, {1080, 1920});
    panel->SetActive(false);
    Record(panel);
    log.clear();
    // The cases build on each other, so their order matters: one's end state is the next one's
    // start. In the fourth the car returns without an event, because a mouse that rests over
    // nothing is not cast again for it. The tiny camera turn in the fifth causes a new cast, and
    // the car is found.
    const std::vector<Case> cases = {
        {"a panel opens over it", [&] { panel->SetActive(true); }, {"Car:exit", "Panel:enter"}},
        {"the panel closes", [&] { panel->SetActive(false); }, {"Car:enter"}},  // a hidden panel hears nothing
        {"the car drives away", [&] { place({30, 0, 0}); }, {"Car:exit"}},
        {"the car comes back", [&] { place({0, 0, 0}); }, {}},  // met again at the mouse's next move
        {"the camera turns", [&] { cam->transform()->SetEulerAngles({45, 0.01f, 0}); }, {"Car:enter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.make();
        Frame();
        EXPECT_EQ(log, c.events);
        log.clear();
    }
}

// One press drives both views of the input: the touch goes through Began, Stationary and Ended,
// while the mouse button is down for one frame and then held.
TEST_F(UiEvents, MouseActingAsTouchDrivesTouchZero) {
    Input::SetMouseActsAsTouch(true);
    int clicks = 0;
    MakeButton("B", canvas, {0, 0}, {200, 200}, &clicks);
    Input::QueuePointerDown(ScreenAt({0, 0}));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::QueuePointerUp(ScreenAt({0, 0}));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(clicks, 1);
    // The ended touch is still listed in the frame of the release and disappears only in the one
    // after.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// As in a driven level: the camera drifts every frame while the mouse rests over the HUD.
TEST_F(UiScene, RestingMouseOverAPanelHearsWhenWhatTakesRaysChanges) {
    GameObject* panel = MakeBox("Panel", canvas, {0, 0}, {1080, 1920});
    auto* group = panel->AddComponent<CanvasGroup>();
    Record(panel);
    Record(car);
    Input::QueuePointerMove(CarOnScreen());
    Frame();
    EXPECT_EQ(log, (Events{"Panel:enter"}));
    log.clear();
    struct Case {
        const char* change;
        std::function<void()> make;
        Events events;
    };
    // The first case shows that camera drift alone sends nothing while the panel covers the car.
    // The others switch ray taking off and on in two ways, through the image and through the
    // group, and the hover must change hands each time.
    const std::vector<Case> cases = {
        {"nothing but the camera", [] {}, {}},
        {"the panel stops taking rays", [&] { panel->GetComponent<Image>()->SetRaycastTarget(false); },
         {"Panel:exit", "Car:enter"}},
        {"it takes them again", [&] { panel->GetComponent<Image>()->SetRaycastTarget(true); },
         {"Car:exit", "Panel:enter"}},
        {"its group lets rays through", [&] { group->SetBlocksRaycasts(false); }, {"Panel:exit", "Car:enter"}},
        {"its group blocks them again", [&] { group->SetBlocksRaycasts(true); }, {"Car:exit", "Panel:enter"}},
    };
    float drift = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.make();
        // Three frames per case, so an event that was repeated while the camera drifts would show
        // up in the log. The drift adds up to only 0.015 units, so the car stays under the mouse.
        for (int i = 0; i < 3; ++i) {
            drift += 0.001f;
            cam->transform()->SetPosition({drift, 10, -10});
            Frame();
        }
        EXPECT_EQ(log, c.events);
        log.clear();
    }
}

TEST_F(UiScene, RestingMouseOverAWorldSpaceSignFollowsTheCamera) {
    // A sign halfway between the camera and the car, facing the camera, one unit wide.
    GameObject* sign = GameObject::CreateWith<RectTransform>("Sign");
    sign->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    auto* rt = static_cast<RectTransform*>(sign->transform());
    // A size of 100 scaled by 0.01 gives the one world unit.
    rt->SetSizeDelta({100, 100});
    rt->SetLocalScale({0.01f, 0.01f, 0.01f});
    rt->SetPosition({0, 5, -5});
    rt->SetRotation(Quaternion::Euler(45, 0, 0));
    sign->AddComponent<Image>();
    Record(sign);
    Record(car);
    Input::QueuePointerMove(CarOnScreen());
    Frame();
    EXPECT_EQ(log, (Events{"Sign:enter"}));
    log.clear();
    // The camera slides sideways: the sign leaves the mouse, the car (two units wide) is still under it.
    for (int i = 1; i <= 10; ++i) {
        // Sliding without turning shifts the ray under the mouse by the same distance. The sign
        // reaches 0.5 to each side, so the ray is off it from step 7 (0.56); the car reaches 1, so
        // the last step at 0.8 still hits it.
        cam->transform()->SetPosition({0.08f * static_cast<float>(i), 10, -10});
        Frame();
    }
    EXPECT_EQ(log, (Events{"Sign:exit", "Car:enter"}));
}
