/*
 * Builds a strip of three tabs from a JSON template under the UI canvas, then taps tabs by their
 * path through the test host. Each step is judged by three traces: the look every tab shows, the
 * types passed to the owner's callback, and the sounds heard. SetUp must have run first, because
 * it finds the strip and hooks the callback that fills the list of told types.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Templates.h"
#include "road/PlayTap.h"
#include "tests/unit/park/PopupTestKit.h"

namespace {

// A tab of the strip: a tappable square with its two looks.
std::string Tab(const std::string& name, int x) {
    // The child names Release and Selected are the ones Unit points at, so the two helpers must
    // change together.
    return R"({"name": ")" + name + R"(", "transform": {"kind": "RectTransform", "sizeDelta": [200, 200],
               "anchoredPosition": [)" +
           std::to_string(x) + R"(, 0]},
               "components": [{"type": "Image"}],
               "children": [{"name": "Release", "transform": {"kind": "RectTransform"}},
                            {"name": "Selected", "transform": {"kind": "RectTransform"}}]})";
}

// Paths are relative to the strip's root: Unit("Road", 1, 0) refers to Content/Road,
// Content/Road/Release and Content/Road/Selected.
std::string Unit(const std::string& name, int type, int state) {
    return R"({"TapObj": "Content/)" + name + R"(", "TapRelease": "Content/)" + name + R"(/Release",
               "TapSelected": "Content/)" +
           name + R"(/Selected", "TapType": )" + std::to_string(type) + R"(, "TapState": )" +
           std::to_string(state) + "}";
}

// Merge (selected), road and collection, as a layout would place them.
std::string Strip() {
    // Tabs 200 wide at -200, 0 and 200 sit side by side without overlapping and fill the 600 of
    // Content.
    return R"({"name": "Strip", "transform": {"kind": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
               "sizeDelta": [0, 0]},
               "components": [{"type": "PlayTap", "fields": {"Content": "Content", "Taps": [)" +
           Unit("Merge", 0, 1) + "," + Unit("Road", 1, 0) + "," + Unit("Collection", 2, 0) +
           R"(]}}],
               "children": [{"name": "Content", "transform": {"kind": "RectTransform", "sizeDelta": [600, 200]},
                             "children": [)" +
           Tab("Merge", -200) + "," + Tab("Road", 0) + "," + Tab("Collection", 200) + "]}]}";
}

class PlayTapTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        eng::GameObject* go =
            eng::Templates::Build(eng::Json::parse(Strip()), "tab strip", UIManager::Canvas()->transform());
        ASSERT_NE(go, nullptr);
        strip = go->GetComponent<PlayTap>();
        // A fatal failure here keeps the test body from running, so no test has to check strip for
        // null.
        ASSERT_NE(strip, nullptr);
        strip->OnTapClickedAct = [this](PlayTap::TapType type) { told.push_back(static_cast<int>(type)); };
    }
    // "S" or "R" per tab, from what each shows.
    std::string Looks() const {
        std::string out;
        for (const auto& unit : strip->Taps) {
            const bool selected = unit.TapSelected->activeSelf();
            // One letter could not tell a tab showing both looks or neither, so the pair is
            // checked to be opposite here.
            EXPECT_NE(selected, unit.TapRelease->activeSelf());
            out += selected ? "S" : "R";
        }
        return out;
    }

    PlayTap* strip = nullptr;
    std::vector<int> told;
};

}  // namespace

TEST_F(PlayTapTest, TapSelectsItsTabOnceReleasesTheOthersAndTellsTheOwner) {
    ASSERT_EQ(strip->Taps.size(), 3u);
    EXPECT_EQ(Looks(), "SRR");

    ASSERT_TRUE(host.Tap("Strip/Content/Collection"));
    EXPECT_EQ(Looks(), "RRS");
    EXPECT_EQ(told, (std::vector<int>{2}));
    // Reading the sounds also uses them up: the same call after the next, ignored tap returns an
    // empty list.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Tap"}));

    // The selected tab ignores taps: no word to the owner, no sound.
    ASSERT_TRUE(host.Tap("Strip/Content/Collection"));
    EXPECT_EQ(told.size(), 1u);
    EXPECT_TRUE(Heard().empty());

    // A released tab takes taps again.
    ASSERT_TRUE(host.Tap("Strip/Content/Merge"));
    EXPECT_EQ(Looks(), "SRR");
    EXPECT_EQ(told, (std::vector<int>{2, 0}));
    ASSERT_TRUE(host.Tap("Strip/Content/Collection"));
    EXPECT_EQ(Looks(), "RRS");
}

TEST_F(PlayTapTest, FocusSelectsOnlyItsTabSilentlyAndTheStripRestsAtTheBottomWithoutABanner) {
    strip->FocusTargetTapType(PlayTap::TapType::TrelmRoad);
    EXPECT_EQ(Looks(), "RSR");
    // Silent means without a sound only; the owner is still told of the focused type.
    EXPECT_EQ(told, (std::vector<int>{1}));
    EXPECT_TRUE(Heard().empty());
    ASSERT_TRUE(host.Tap("Strip/Content/Merge"));
    EXPECT_EQ(Looks(), "SRR");

    // Content is pushed up by 50 and must be back at zero after one frame, without any call to
    // Show or Hide.
    strip->Content->SetLocalPosition({0, 50, 0});
    Frames(1);
    EXPECT_EQ(strip->Content->localPosition(), eng::Vector3::zero());
    strip->Hide();
    EXPECT_FALSE(strip->InShowing());
    strip->Show();
    EXPECT_TRUE(strip->InShowing());
}
