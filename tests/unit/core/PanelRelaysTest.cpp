/*
 * Drives small UI components through simulated taps, presses and frames, and reads the result from
 * the scene objects. The fixture builds plain boxes under a canvas, and a tap finds them by their
 * path of names. Click relays and the input mask are tested together, since a raised mask must
 * keep taps from the button below it. The mask's request count is static state, reached without an
 * instance. Further tests cover layout, draw order and coordinate conversion, and the last one
 * launches the game host to check the mask that the first scene brings.
 */
#include <gtest/gtest.h>

#include "core/RectAdaptive.h"
#include "core/ToolManager.h"
#include "core/UIButtonAnimation.h"
#include "core/UIDepth.h"
#include "core/UIEventManager.h"
#include "core/UIMaskManager.h"
#include "engine/core/Camera.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/media/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "tests/unit/core/WidgetTestKit.h"

namespace {

class PanelRelays : public WidgetTest {
protected:
    // Without a parent the box hangs directly under the canvas, so a tap reaches it as "Canvas/"
    // plus its name. The Image gives it a graphic for the tap to land on.
    eng::GameObject* Box(const std::string& name, eng::Vector2 at, eng::Vector2 size,
                         eng::GameObject* parent = nullptr) {
        eng::GameObject* go =
            eng::GameObject::CreateWith<eng::RectTransform>(name, (parent ? parent : canvas)->transform());
        auto* rt = static_cast<eng::RectTransform*>(go->transform());
        rt->SetAnchoredPosition(at);
        rt->SetSizeDelta(size);
        go->AddComponent<eng::Image>();
        return go;
    }
};

}  // namespace

TEST_F(PanelRelays, ClickRelayCallsOnlyTheLastAssignedHandlerWithItsObject) {
    eng::GameObject* btn = Box("PlayBtn", {0, 0}, {200, 100});
    UIEventManager* relay = UIEventManager::Get(btn);
    EXPECT_EQ(UIEventManager::Get(btn), relay) << "a second Get returns the same relay";
    std::vector<std::string> calls;
    relay->OnClick = [&](eng::GameObject*) { calls.push_back("first"); };
    // Get returns the existing relay, so this assignment replaces the first handler and does not
    // add a second one. The lambdas capture the local list by reference and may only run while the
    // test is in scope.
    UIEventManager::Get(btn)->OnClick = [&](eng::GameObject* go) { calls.push_back("second:" + go->name()); };
    relay->OnDown = [&](eng::GameObject*) { calls.push_back("down"); };
    relay->OnUp = [&](eng::GameObject*) { calls.push_back("up"); };

    ASSERT_TRUE(UiDriver::Tap("Canvas/PlayBtn"));
    // Down and up are reported before the click, and the click passes the tapped object.
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up", "second:PlayBtn"}));
}

TEST_F(PanelRelays, RelayWithoutHandlersIgnoresTaps) {
    eng::GameObject* btn = Box("Idle", {0, 0}, {200, 100});
    // Get alone attaches a relay with its three handlers unset; the tap must pass over them and
    // still count as delivered.
    UIEventManager::Get(btn);
    EXPECT_TRUE(UiDriver::Tap("Canvas/Idle"));
}

TEST_F(PanelRelays, HandlerMayRewireItsOwnButtonWhileRunning) {
    eng::GameObject* btn = Box("Toggle", {0, 0}, {200, 100});
    std::vector<std::string> calls;
    UIEventManager::Get(btn)->OnClick = [&](eng::GameObject* go) {
        calls.push_back("on");
        // Replaces the handler that is running at this moment. The push after it still uses the
        // captured list, so the relay has to keep the running callable alive until it returns. The
        // new handler takes effect with the second tap, hence "on", "rewired", "off".
        UIEventManager::Get(go)->OnClick = [&](eng::GameObject*) { calls.push_back("off"); };
        calls.push_back("rewired");
    };
    ASSERT_TRUE(UiDriver::Tap("Canvas/Toggle"));
    ASSERT_TRUE(UiDriver::Tap("Canvas/Toggle"));
    EXPECT_EQ(calls, (std::vector<std::string>{"on", "rewired", "off"}));
}

TEST_F(PanelRelays, MaskStaysUpUntilTheLastRequestIsCancelledAndNeverCountsBelowZero) {
    eng::GameObject* btn = Box("Buy", {0, 0}, {200, 100});
    int clicks = 0;
    UIEventManager::Get(btn)->OnClick = [&](eng::GameObject*) { ++clicks; };
    ASSERT_NE(Load("Widgets/UIMask"), nullptr);
    eng::GameObject* mask = UIMaskManager::StaticMaskObj();
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->activeSelf()) << "down when its scene starts";

    // Two requests and one cancel leave a count of 1, so the mask has to stay up: each requester
    // cancels for itself.
    UIMaskManager::RequestMask();
    UIMaskManager::RequestMask();
    UIMaskManager::CancelMask();
    EXPECT_EQ(UIMaskManager::MaskRequestTime(), 1);
    EXPECT_TRUE(mask->activeSelf());
    (void)UiDriver::Tap("Canvas/Buy");  // lands on the mask
    EXPECT_EQ(clicks, 0) << "the mask takes the tap";

    UIMaskManager::CancelMask();
    EXPECT_FALSE(mask->activeSelf());
    // Cancels at zero must leave the count at 0. If it sank to -2, the next single request would
    // only bring it to -1 and the mask would stay down.
    UIMaskManager::CancelMask();
    UIMaskManager::CancelMask();
    EXPECT_EQ(UIMaskManager::MaskRequestTime(), 0);
    EXPECT_FALSE(mask->activeSelf());

    // After the extra cancels one request is enough to raise it again, and one cancel lowers it.
    UIMaskManager::RequestMask();
    EXPECT_TRUE(mask->activeSelf());
    UIMaskManager::CancelMask();
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_TRUE(UiDriver::Tap("Canvas/Buy"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PanelRelays, ForceCancelDropsEveryRequest) {
    ASSERT_NE(Load("Widgets/UIMask"), nullptr);
    for (int i = 0; i < 3; ++i)
        UIMaskManager::RequestMask();
    UIMaskManager::ForceCancelMask();
    EXPECT_EQ(UIMaskManager::MaskRequestTime(), 0);
    EXPECT_FALSE(UIMaskManager::StaticMaskObj()->activeSelf());
    // Counting starts again from zero: the three dropped requests do not come back, so this gives
    // 1 and not 4.
    UIMaskManager::RequestMask();
    EXPECT_EQ(UIMaskManager::MaskRequestTime(), 1);
}

TEST_F(PanelRelays, MaskRequestsWithoutABlockerInTheSceneAreStillCounted) {
    // No mask is loaded in this test, so the counter has to work without an object to show or
    // hide: 1, then 0, then still 0.
    UIMaskManager::RequestMask();
    UIMaskManager::CancelMask();
    UIMaskManager::CancelMask();
    EXPECT_EQ(UIMaskManager::MaskRequestTime(), 0);
}

TEST_F(PanelRelays, PressEffectScalesByKindInRealTimeAndBack) {
    struct Case {
        BtnScaleType type;
        float pressed;
    };
    // None is not a neutral kind: it grows the button by 1.1 just as Big does.
    for (Case c :
         {Case{BtnScaleType::Small, 0.9f}, Case{BtnScaleType::Big, 1.1f}, Case{BtnScaleType::None, 1.1f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        eng::GameObject* btn = Box("Btn" + std::to_string(static_cast<int>(c.type)), {0, 0}, {200, 100});
        // A starting scale other than 1 shows that the factor multiplies the button's own scale:
        // Small goes from 2 to 1.8, Big to 2.2, and release returns to 2 and not to 1.
        btn->transform()->SetLocalScale({2, 2, 2});
        auto* anim = btn->AddComponent<UIButtonAnimation>();
        anim->BtnScale = c.type;
        eng::Time::SetTimeScale(0);  // the press effect runs while the game is paused
        ASSERT_TRUE(UiDriver::Press("Canvas/" + btn->name()));
        Frames(10);
        EXPECT_TRUE(
            eng::Vector3::Approx(btn->transform()->localScale(), eng::Vector3::one() * (2 * c.pressed)))
            << btn->transform()->localScale().ToString();
        ASSERT_TRUE(UiDriver::Release());
        Frames(10);
        EXPECT_TRUE(eng::Vector3::Approx(btn->transform()->localScale(), {2, 2, 2}));
        eng::Time::SetTimeScale(1);
        // The three buttons share one position, so the finished one is hidden before the next is
        // pressed.
        btn->SetActive(false);
    }
}

TEST_F(PanelRelays, DisablingAPressedButtonRestoresItsScaleAtOnce) {
    eng::GameObject* btn = Box("Btn", {0, 0}, {200, 100});
    auto* anim = btn->AddComponent<UIButtonAnimation>();
    ASSERT_TRUE(UiDriver::Press("Canvas/Btn"));
    // A few frames let the press begin to shrink the button; the assertion below makes sure there
    // is a changed scale to restore.
    Frames(3);
    ASSERT_LT(btn->transform()->localScale().x, 1.0f);
    // The press is never released, so disabling alone must reset the scale, and before another
    // frame runs. The ten frames afterwards would reveal a tween that was still writing to it.
    anim->SetEnabled(false);
    EXPECT_EQ(btn->transform()->localScale(), eng::Vector3::one());
    Frames(10);
    EXPECT_EQ(btn->transform()->localScale(), eng::Vector3::one()) << "the press tween is gone";
}

TEST_F(PanelRelays, PairedLabelsSitSymmetricWithTheGapBetweenThem) {
    eng::GameObject* pair = Box("Pair", {0, 0}, {300, 100});
    auto* adaptive = pair->AddComponent<RectAdaptive>();
    adaptive->LeftRectTrf =
        static_cast<eng::RectTransform*>(Box("Left", {100, 7}, {40, 50}, pair)->transform());
    adaptive->RightRectTrf =
        static_cast<eng::RectTransform*>(Box("Right", {-90, 7}, {60, 50}, pair)->transform());
    adaptive->MidSpace = 10;
    // The pair is centred as one block of 40 + 10 + 60 = 110, from -55 to 55. The left label
    // covers -55 to -15 with its centre at -35, the right one -5 to 55 with its centre at 25. The
    // x positions given above, 100 and -90, do not matter.
    Frames(1);
    EXPECT_FLOAT_EQ(adaptive->LeftRectTrf->localPosition().x, -35);
    EXPECT_FLOAT_EQ(adaptive->RightRectTrf->localPosition().x, 25);
    EXPECT_FLOAT_EQ(adaptive->LeftRectTrf->localPosition().y, 7) << "y stays";
}

TEST_F(PanelRelays, DrawOrderGoesToTheCanvasOrToEveryRenderer) {
    // The template lists only UIDepth, so the canvas and the raycaster found below are there
    // because of IsUI.
    eng::GameObject* uiJson = Build(R"({"name": "Front", "transform": {"kind": "RectTransform"},
        "components": [{"type": "UIDepth", "fields": {"Order": 7, "IsUI": true}}]})");
    ASSERT_NE(uiJson, nullptr);
    auto* c = uiJson->GetComponent<eng::Canvas>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->sortingOrder(), 7);
    EXPECT_NE(uiJson->GetComponent<eng::GraphicRaycaster>(), nullptr);

    eng::GameObject* model = eng::GameObject::Create("Model");
    eng::GameObject* wheel = eng::GameObject::Create("Wheel", model->transform());
    auto* body = model->AddComponent<eng::MeshRenderer>();
    auto* tyre = wheel->AddComponent<eng::MeshRenderer>();
    wheel->SetActive(false);
    // The model is switched off while UIDepth is added, so that Order is already 3 when activation
    // lets the component apply it. The wheel stays inactive by its own flag even after the model
    // is switched on.
    model->SetActive(false);
    auto* d3 = model->AddComponent<UIDepth>();
    d3->Order = 3;
    model->SetActive(true);
    EXPECT_EQ(body->sortingOrder, 3);
    EXPECT_EQ(tyre->sortingOrder, 3) << "inactive children too";
}

TEST_F(PanelRelays, WorldPointsMapOntoTheCanvasAndBack) {
    eng::GameObject* camGo = eng::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<eng::Camera>();
    // A point straight ahead of the camera falls on the middle of the canvas, which is the origin
    // of these coordinates.
    eng::Vector2 centre = ToolManager::Instance().WorldPosToRectPosition({0, 0, 10});
    EXPECT_NEAR(centre.x, 0, 1e-3f);
    EXPECT_NEAR(centre.y, 0, 1e-3f);
    eng::Vector2 right = ToolManager::Instance().WorldPosToRectPosition({1, 0, 10});
    EXPECT_GT(right.x, 0);
    // A canvas position carries no depth, so the distance of 10 has to be passed in again to get
    // the same world point back.
    eng::Vector3 back = ToolManager::Instance().UIToWordPosition(right, 10);
    EXPECT_TRUE(eng::Vector3::Approx(back, {1, 0, 10}, 1e-3f)) << back.ToString();
}

TEST(WidgetRegistry, EveryWidgetCanBeNamedByATemplate) {
    // Templates refer to components by their type string, as the UIDepth template above does, so a
    // widget missing from the registry could not be built from one. The failing name is printed.
    for (const char* name :
         {"UIEventManager",  "UIMaskManager",   "UIButtonAnimation",  "UIDepth",           "RectAdaptive",
          "UIScrollViewY",   "UIScrollViewX",   "UIScrollHorizontal", "ForcedScroll",      "CoinAnimation",
          "DotAnimation",    "AlphaLoopAni",    "ScaleLoopAni",       "GetedCoinTip",      "GetedGemTip",
          "GetedEnergyTip",  "GetedCoinTipMgr", "GetedGemTipMgr",     "GetedEnergyTipMgr", "TextTip",
          "TextTipMgr",      "CarLvTip",        "CarLvUpTip",         "UIMergeInfoTip",    "CarPointTip",
          "PlayBtnGuideTip", "StarsRate",       "RollItem",           "PlayerGem",         "GameFps"})
        EXPECT_NE(eng::ComponentRegistry::Find(name), nullptr) << name;
}

TEST(LaunchMask, FirstSceneCarriesTheBlockerAboveEveryPanel) {
    GameHost host;
    host.Launch();
    eng::GameObject* mask = UIMaskManager::StaticMaskObj();
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->activeSelf());
    // The button joins the UI canvas after launch, so the mask has to cover panels added later
    // than itself too.
    eng::GameObject* btn =
        eng::GameObject::CreateWith<eng::RectTransform>("Btn", UIManager::Canvas()->transform());
    static_cast<eng::RectTransform*>(btn->transform())->SetSizeDelta({300, 300});
    btn->AddComponent<eng::Image>();
    int clicks = 0;
    UIEventManager::Get(btn)->OnClick = [&](eng::GameObject*) { ++clicks; };
    UIMaskManager::RequestMask();
    (void)host.Tap("Canvas/Btn");
    EXPECT_EQ(clicks, 0) << "the blocker draws over every panel";
    UIMaskManager::CancelMask();
    // The same tap goes through once the request is cancelled, which shows that the mask stopped
    // the first one and not the button's placement.
    EXPECT_TRUE(host.Tap("Canvas/Btn"));
    EXPECT_EQ(clicks, 1);
}
