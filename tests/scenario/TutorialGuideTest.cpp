// The new tutorial as a fresh install meets it: at every step the guide's ring and its hand's
// fingertip lie over what the step waits for, and the step's words are on screen.
#include <gtest/gtest.h>

#include <string>

#include "core/UIManager.h"
#include "engine/ui/PlayDriver.h"
#include "park/GameGuideMgr.h"
#include "park/UIGameGuide.h"
#include "tests/support/GameHost.h"

namespace {

class TutorialGuide : public ::testing::Test {
protected:
    static int Step() { return GameGuideMgr::Instance().GuideStep(); }
    static bool Shown(const std::string& tag) { return UIManager::IsUIActiveByTag(tag); }

    void ClosePopUps() {
        if (Shown("UIAdsShowTip")) host.RunUntil([] { return !Shown("UIAdsShowTip"); }, 70 * 10);
        for (const char* close : {"UINewCarUnlock/Root/Close", "UILimitedTimeOffer/Root/CloseBtn",
                                  "UILimitedNoads/Root/Close"})
            if (host.IsShown(close)) (void)host.Tap(close);
    }

    // Step n's guide is the only one shown; a press at its ring's middle and one at its hand's
    // fingertip land on the object at the path; its words are not empty.
    void ExpectGuidePointsAt(int n, const std::string& path) {
        SCOPED_TRACE("step " + std::to_string(n) + ", waiting for " + path);
        const std::string guide = "UIGameGuide/Root/Guide_" + std::to_string(n);
        for (int other = 1; other <= 14; ++other)
            EXPECT_EQ(host.IsShown("UIGameGuide/Root/Guide_" + std::to_string(other)), other == n) << other;
        const eng::PlayDriver::Result points = UIGameGuide::PointsAt(guide, path);
        EXPECT_TRUE(points) << points.message();
        EXPECT_NE(eng::PlayDriver::TextOf(guide + "/Guide/Tip").value_or(""), "");
    }

    GameHost host;
};

}  // namespace

TEST_F(TutorialGuide, EveryStepAFreshInstallReachesPointsAtWhatItWaitsFor) {
    host.Launch();
    ASSERT_TRUE(host.RunUntil([] { return Shown("UIStart"); }, 70 * 12));
    host.RunFrames(2);
    if (Shown("UIGamePrivacy")) {
        ASSERT_TRUE(host.Tap("UIGamePrivacy/Root/OkBtn"));
    }

    // Ten purchases, waiting for the parked cars' coins when the price is not there yet.
    for (int tries = 0; tries < 80 && Step() <= 10; ++tries) {
        ClosePopUps();
        const int step = Step();
        host.RunFrames(1);
        ExpectGuidePointsAt(step, "UIStart/AddCarBtn");
        (void)host.Tap("UIStart/AddCarBtn");
        host.RunFrames(20);
        ClosePopUps();
        if (Step() == step) host.RunFrames(70 * 2);
    }
    ASSERT_EQ(Step(), 11);
    ExpectGuidePointsAt(11, "UIStart/AutoMergeBtn");
    ASSERT_TRUE(host.Tap("UIStart/AutoMergeBtn"));
    ASSERT_TRUE(host.RunUntil(
        [this] {
            ClosePopUps();
            return host.IsShown("UIGameGuide/Root/Guide_12");
        },
        70 * 60));
    host.RunFrames(35);  // the hint's rise
    // Step 12 waits for a tap on its own card.
    ExpectGuidePointsAt(12, "UIGameGuide/Root/Guide_12");
    ASSERT_TRUE(host.Tap("UIGameGuide/Root/Guide_12"));
    host.RunFrames(35);
    ClosePopUps();
    ASSERT_EQ(Step(), 13);
    ExpectGuidePointsAt(13, "UIStart/LevelBtn");
    ASSERT_TRUE(host.Tap("UIStart/LevelBtn"));
    ASSERT_TRUE(host.Tap("UIPlayView/Root/Angle_1_Btn"));
    host.RunFrames(35);
    // Step 14 waits for the start gauge's first tap, which the road's start area takes.
    ASSERT_EQ(Step(), 14);
    ExpectGuidePointsAt(14, "QTEEvent");
    ASSERT_TRUE(host.Tap("QTEEvent"));
    EXPECT_EQ(Step(), 15);
    EXPECT_FALSE(Shown("UIGameGuide"));
}
