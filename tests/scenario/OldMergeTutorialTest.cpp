#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "engine/media/AudioSource.h"
#include "park/GuideMgr.h"
#include "park/UIGuide.h"
#include "tests/scenario/ParkScene.h"

namespace {

constexpr int kFrames = 70;  // frames per second

// The old merge tutorial on the main scene's park, shown as its driver would show it.
class OldTutorial : public ParkScene {
protected:
    void OpenTutorial() {
        LaunchWithPark({{1, "Pipkin"}, {4, "Morva"}, {5, "Morva"}});
        eng::GameObject* go = eng::GameObject::Create("GuideMgr");
        driver = go->AddComponent<GuideMgr>();
        driver->ParkMgr = Manager();
        MessageMgr::AddMsgListener("UIGuide", [this](const MessageKeyValue& kv) { heard.push_back(kv.key); });
        eng::AudioSource::ClearPlayLog();
        driver->ShowGuide();
        host.RunFrames(2);
        panel = UIManager::Get<UIGuide>(UITagType::UIGuide);
        ASSERT_NE(panel, nullptr);
    }
    static bool RootShown(int n) { return Slot(n)->ParkRoot->activeSelf(); }
    static bool Shown(const eng::Ref<eng::GameObject>& part) { return part && part->activeInHierarchy(); }
    static int TapContinues() {
        int n = 0;
        for (const auto& play : eng::AudioSource::PlayLog())
            n += play.clip == "tapcontinue" ? 1 : 0;
        return n;
    }

    GuideMgr* driver = nullptr;
    UIGuide* panel = nullptr;
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(OldTutorial, HintLoopsOverTheTwoSlotsUntilTheirCarsMerge) {
    OpenTutorial();
    EXPECT_EQ(driver->UIGuide, panel);
    EXPECT_TRUE(UIGuide::InGuide);
    EXPECT_EQ(panel->GuideIndex, 2);
    for (int n : {4, 5})
        EXPECT_TRUE(RootShown(n)) << n;
    EXPECT_FALSE(RootShown(1));
    const eng::Vector3 p1 = Manager()->GetParkUIPosition("Park_4", eng::Vector3{});
    const eng::Vector3 p2 = Manager()->GetParkUIPosition("Park_5", eng::Vector3{});
    EXPECT_EQ(panel->GuideTip->transform()->localPosition(), (eng::Vector3{0, p1.y - UIGuide::TipBelow, 0}));
    EXPECT_TRUE(Shown(panel->GuideTip));

    // Arrow first, then the hand from the first slot to the second, then the arrow again.
    EXPECT_TRUE(Shown(panel->GuideArrow));
    EXPECT_FALSE(Shown(panel->GuideHand));
    host.RunFrames(kFrames);  // 1 s: the arrow is done, the hand presses
    EXPECT_FALSE(Shown(panel->GuideArrow));
    EXPECT_TRUE(Shown(panel->GuideHand));
    host.RunFrames(kFrames);  // 2 s: the hand is on its way
    EXPECT_TRUE(Shown(panel->GuideHand));
    host.RunFrames(kFrames * 8 / 10);  // 2.8 s: the hand has let go, the arrow runs again
    EXPECT_FALSE(Shown(panel->GuideHand));
    EXPECT_TRUE(Shown(panel->GuideArrow));
    host.RunFrames(kFrames * 2);  // the second pass ends where the first did
    EXPECT_NEAR(panel->GuideHand->transform()->localPosition().x, p2.x, 1e-3);

    // The cars still drag under the hint.
    ASSERT_TRUE(host.Drag(Path(4), Path(5)));
    host.RunFrames(2);
    EXPECT_EQ(CarOn(5), "Pipkin");
    EXPECT_FALSE(UIManager::IsUIActiveByTag(UITagType::UIGuide));
    EXPECT_FALSE(UIGuide::InGuide);
    EXPECT_EQ(heard, (std::vector<std::string>{"Finished"}));
    for (int n : {1, 4, 5})
        EXPECT_TRUE(RootShown(n)) << n;
    EXPECT_EQ(PlayerPrefsManager::Instance().ExtraGuideIndex(), 0);
}

TEST_F(OldTutorial, TipsRestartTheHintOrCloseAndOnlyTheDragStepEndsOnAMerge) {
    OpenTutorial();
    driver->StartGuide_1();
    EXPECT_TRUE(Shown(panel->GuideTip_1));
    for (const auto* part : {&panel->GuideHand, &panel->GuideArrow, &panel->GuideTip})
        EXPECT_FALSE(Shown(*part));
    // Away from the drag step a merge leaves the tutorial up.
    MessageMgr::SendMessage("CarMerge", MessageKeyValue("Success", std::string("Morva")));
    EXPECT_TRUE(UIManager::IsUIActiveByTag(UITagType::UIGuide));

    ASSERT_TRUE(host.Tap("UIGuide/Root/GuideTip_1"));
    EXPECT_EQ(panel->GuideIndex, 2);
    EXPECT_FALSE(Shown(panel->GuideTip_1));
    EXPECT_TRUE(Shown(panel->GuideArrow));
    EXPECT_EQ(TapContinues(), 1);

    driver->StartGuide_4();
    EXPECT_EQ(panel->GuideIndex, 4);
    host.RunFrames(kFrames * 3);  // the drag step's loop ended with it
    EXPECT_FALSE(Shown(panel->GuideArrow));
    EXPECT_FALSE(Shown(panel->GuideHand));
    ASSERT_TRUE(host.Tap("UIGuide/Root/GuideTip_4"));
    EXPECT_EQ(TapContinues(), 2);
    EXPECT_FALSE(UIManager::IsUIActiveByTag(UITagType::UIGuide));
    EXPECT_FALSE(UIGuide::InGuide);
    EXPECT_EQ(heard, (std::vector<std::string>{"Finished"}));
    // Hidden, the panel ignores merges.
    MessageMgr::SendMessage("CarMerge", MessageKeyValue("Success", std::string("Morva")));
    EXPECT_EQ(heard.size(), 1u);
}
