/*
 * Builds a panel from a JSON template and checks its layout, fields, taps and copies. Each test
 * builds the panel anew under the fixture's canvas; the first reads it and taps its close button,
 * the other two copy it whole or in part and compare the copy with the original. The expected
 * corners are in screen pixels, as the canvas scale is 1.
 */
#include <gtest/gtest.h>

#include "engine/data/Templates.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/support/UiDriver.h"
#include "tests/unit/engine/UiTestKit.h"

using namespace uitest;

namespace {
using UiTemplate = UiTest;

// A panel as the game's templates hold one: a full-screen root, a close button in the top right
// corner with its label, and a scroll view whose content hangs from its top.
const char* kPanel = R"({
  "name": "UIRate",
  "transform": {"kind": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "children": [
    {"name": "Close",
     "transform": {"kind": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                   "sizeDelta": [120, 120], "anchoredPosition": [-20, -20]},
     "components": [{"type": "Image", "fields": {"sprite": "UI\\close", "color": "#FF0000"}},
                    {"type": "Button"}],
     "children": [{"name": "Label",
                   "transform": {"kind": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                 "sizeDelta": [0, 0]},
                   "components": [{"type": "Text", "fields": {"text": "X", "fontSize": 40,
                                                               "raycastTarget": false}}]}]},
    {"name": "List",
     "transform": {"kind": "RectTransform", "sizeDelta": [600, 800]},
     "components": [{"type": "Image"}, {"type": "RectMask2D"},
                    {"type": "ScrollRect", "fields": {"content": "List/Content", "horizontal": false}}],
     "children": [{"name": "Content",
                   "transform": {"kind": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                                 "pivot": [0.5, 1], "sizeDelta": [0, 3000]}}]}
  ]})";
}  // namespace

TEST_F(UiTemplate, PanelTemplateLaysOutUnderTheCanvasAndTakesTaps) {
    GameObject* panel = Templates::Build(Json::parse(kPanel), "test panel", canvas->transform());
    ASSERT_NE(panel, nullptr);
    auto* close = static_cast<RectTransform*>(panel->transform()->Find("Close"));
    auto corners = close->worldCorners();
    // Anchors and pivot are at the top right, so the button's upper right corner lies 20 in from
    // that of the full-screen root.
    EXPECT_TRUE(Vector3::Approx(corners[2], {1080 - 20, 1920 - 20, 0})) << corners[2].ToString();
    // The JSON holds a backslash in the sprite path, which comes out as a forward slash.
    EXPECT_EQ(close->GetComponent<Image>()->sprite(), "UI/close");
    EXPECT_EQ(close->GetComponent<Image>()->color(), (Color{1, 0, 0, 1}));

    int closes = 0;
    close->GetComponent<Button>()->onClick.AddListener([&] { ++closes; });
    EXPECT_TRUE(UiDriver::Tap("UIRate/Close"));
    EXPECT_EQ(closes, 1);
    // The path names the button, but the text is on its Label child.
    EXPECT_EQ(UiDriver::TextOf("UIRate/Close"), "X");

    auto* scroll = panel->transform()->Find("List")->GetComponent<ScrollRect>();
    // The template says List/Content although the ScrollRect sits on List itself, so the path is
    // resolved from the panel's root.
    EXPECT_EQ(scroll->content(), panel->transform()->Find("List/Content"));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(UiTemplate, CloneKeepsTheLayoutAndPointsAtItsOwnParts) {
    GameObject* panel = Templates::Build(Json::parse(kPanel), "test panel", canvas->transform());
    ASSERT_NE(panel, nullptr);
    auto* content = static_cast<RectTransform*>(panel->transform()->Find("List/Content"));
    // Moved away from the template's 0, so the copy must take the present value and not the one
    // first built.
    content->SetAnchoredPosition({0, 500});
    GameObject* copy = Instantiate(panel, canvas->transform());
    ASSERT_NE(copy, nullptr);
    auto* copyContent = static_cast<RectTransform*>(copy->transform()->Find("List/Content"));
    EXPECT_EQ(copyContent->anchoredPosition(), (Vector2{0, 500}));
    // The reference has to be turned to the copy's own child, or scrolling the copy would move the
    // original's content.
    EXPECT_EQ(copy->transform()->Find("List")->GetComponent<ScrollRect>()->content(), copyContent);
    EXPECT_TRUE(Vector3::Approx(copy->transform()->Find("Close")->position(),
                                panel->transform()->Find("Close")->position()));
}

TEST_F(UiTemplate, CopyUnderAnotherParentKeepsItsAnchoredPlace) {
    GameObject* panel = Templates::Build(Json::parse(kPanel), "test panel", canvas->transform());
    ASSERT_NE(panel, nullptr);
    GameObject* close = panel->transform()->Find("Close")->gameObject();
    GameObject* popup = MakeBox("Popup", canvas, {0, 0}, {600, 400}, false);
    // Without the third argument the anchored position is kept, so the copy goes to the pop-up's
    // corner: 540 + 300 - 20 = 820 and 960 + 200 - 20 = 1140.
    GameObject* copy = Instantiate(close, popup->transform());
    ASSERT_NE(copy, nullptr);
    auto* rt = static_cast<RectTransform*>(copy->transform());
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{-20, -20}));
    // In the top right corner of the pop-up now.
    EXPECT_TRUE(Vector3::Approx(rt->worldCorners()[2], {540 + 300 - 20, 960 + 200 - 20, 0}))
        << rt->worldCorners()[2].ToString();

    // With true the world position is kept instead, and the copy's pivot stays at (1060, 1900),
    // outside the pop-up.
    GameObject* kept = Instantiate(close, popup->transform(), true);
    EXPECT_TRUE(Vector3::Approx(kept->transform()->position(), close->transform()->position()));
}
