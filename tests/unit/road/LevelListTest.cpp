// The main mode's best stars per level, the level gifts and the level list's rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIButtonAnimation.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Templates.h"
#include "engine/ui/PointerEventData.h"
#include "road/ChallengeLvContent.h"
#include "road/ChallengeLvGiftMgr.h"
#include "road/ChallengePlayStarRecord.h"
#include "tests/support/GameHost.h"
#include "tests/support/LogCapture.h"

namespace {

// The accessors ask for Instance() on each call instead of keeping a reference, so a test that
// relaunches the host halfway holds nothing from before the relaunch.
class LevelListTest : public ::testing::Test {
protected:
    void SetUp() override { host.LaunchFirstScene(); }

    static ChallengePlayStarRecord& Stars() { return ChallengePlayStarRecord::Instance(); }
    static ChallengeLvGiftMgr& Gifts() { return ChallengeLvGiftMgr::Instance(); }
    static PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }

    // Callers read the rows straight after this returns, with no frame run in between, so best
    // stars and the current level have to be set before the call. A missing template is reported
    // here, and the null it returns stops the caller at its own ASSERT.
    ChallengeLvContent* OpenList() {
        eng::GameObject* list = eng::Templates::Instantiate("Widgets/ChallengeLvList", UIManager::Canvas()->transform());
        EXPECT_NE(list, nullptr);
        return list ? list->GetComponentInChildren<ChallengeLvContent>() : nullptr;
    }
    static bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->activeSelf(); }
    // Counts the active ones among the first three children of StarsContent, so the row must have
    // at least three.
    static int LitStars(const ChallengeLvItem& row) {
        int n = 0;
        for (int i = 0; i < 3; ++i)
            n += row.StarsContent->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    // Calls the row's click handler directly with a default event. No hit test or screen position
    // takes part, so rows that are scrolled out of view can be tapped too.
    static void Tap(ChallengeLvItem& row) {
        eng::PointerEventData e;
        row.OnPointerClick(e);
    }

    GameHost host;
};

}  // namespace

TEST_F(LevelListTest, BestStarsAreStoredPerLevelAndOnlyEverRaised) {
    // GetLvStar gives 0 both for a level finished without a star and for one never finished, so
    // only the size of the list shows that this call added a record.
    Stars().UpdateStar(4, 0);
    EXPECT_EQ(Stars().Record().StarRecords.size(), 1u) << "a first finish with no star is recorded";
    Stars().UpdateStar(4, 2);
    Stars().UpdateStar(7, 3);
    const std::string saved = eng::PlayerPrefs::GetString("ChallengePlay_HighestStarJson");
    // The saved text is swapped for a marker, so that any write by the next UpdateStar would
    // replace the marker and be noticed.
    eng::PlayerPrefs::SetString("ChallengePlay_HighestStarJson", "marker");
    Stars().UpdateStar(4, 1);
    EXPECT_EQ(eng::PlayerPrefs::GetString("ChallengePlay_HighestStarJson"), "marker") << "a lower count saves nothing";
    EXPECT_EQ(Stars().GetLvStar(4), 2);
    EXPECT_EQ(Stars().GetLvStar(7), 3);
    EXPECT_EQ(Stars().GetLvStar(5), 0);

    // The real text goes back before the relaunch; otherwise the new store would have to read the
    // marker.
    eng::PlayerPrefs::SetString("ChallengePlay_HighestStarJson", saved);
    host.Relaunch();
    EXPECT_EQ(Stars().GetLvStar(4), 2);
    // Four updates for two levels leave two records: level 4 was raised in place from 0 to 2 and
    // level 7 was added after it.
    ASSERT_EQ(Stars().Record().StarRecords.size(), 2u);
    EXPECT_EQ(Stars().Record().StarRecords[0].Level, 4) << "kept in the order first finished";
}

TEST_F(LevelListTest, AStarRecordThatCannotBeReadIsKeptAsideAndStartsAgain) {
    // The text stops in the middle of its first record, so it cannot be parsed. The relaunch after
    // it makes a new store read this text instead of going on with what is already in memory.
    eng::PlayerPrefs::SetString("ChallengePlay_HighestStarJson", R"({"StarRecords":[{"Level":4,)");
    host.Relaunch();
    // The capture opens after the relaunch and must still see the one warning, so the record has
    // to be read at its first use, which is the GetLvStar below, and not during the launch.
    LogCapture log;
    EXPECT_EQ(Stars().GetLvStar(4), 0);
    EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 1u);
    EXPECT_EQ(eng::PlayerPrefs::GetString("ChallengePlay_HighestStarJson_Damaged"), R"({"StarRecords":[{"Level":4,)");
    Stars().UpdateStar(2, 1);
    EXPECT_EQ(Stars().GetLvStar(2), 1);
}

TEST_F(LevelListTest, GiftsSitAtEveryFifthLevelFromSixAndALaterGiftVoidsTheEarlierOnes) {
    // A gift level is a multiple of five plus one, starting at 6: 11 is 2 x 5 + 1 and 101 is 20 x
    // 5 + 1. Levels 1 and -4 fit the same remainder but lie below the first gift, so they stand
    // among the refused ones.
    for (int lv : {6, 11, 16, 21, 101})
        EXPECT_TRUE(Gifts().EnableShowGift(lv)) << lv;
    for (int lv : {-4, 1, 5, 7, 10, 12})
        EXPECT_FALSE(Gifts().EnableShowGift(lv)) << lv;

    std::vector<std::string> heard;
    MsgHandler h = [&](const MessageKeyValue& kv) {
        // A message with an int value is noted as "key=value", and one without an int as its key
        // alone, so a single list checks both content and order.
        heard.push_back(kv.key + (kv.Get<int>() ? "=" + std::to_string(*kv.Get<int>()) : ""));
    };
    MessageMgr::AddMsgListener("GemRewardTip", h);
    Prefs().SetPlayerDiamond(10);
    Gifts().GetGift(11);
    // The size of a gift varies, so the test takes it from the change in the balance and builds
    // the expected message from that.
    const int gems = Prefs().PlayerDiamond() - 10;
    EXPECT_GE(gems, 1);
    EXPECT_LE(gems, 4);
    EXPECT_TRUE(UIManager::IsUIActiveByTag("UIGemRewardTip"));
    EXPECT_EQ(heard, (std::vector<std::string>{"Count=" + std::to_string(gems), "HideCurrencyWithSelf"}));
    EXPECT_EQ(Gifts().ChallengePlayGetedGiftMaxLv(), 11);

    // Level 6 lies below the highest gift taken and level 11 equals it, so neither call may pay.
    // Level 16 is above it and stays open.
    Gifts().GetGift(6);
    Gifts().GetGift(11);
    EXPECT_EQ(Prefs().PlayerDiamond(), 10 + gems) << "each gift once, and none below the last one taken";
    EXPECT_FALSE(Gifts().EnableShowGift(6));
    EXPECT_TRUE(Gifts().EnableShowGift(16));
    // The handler refers to the local `heard`, so it must be taken off before the test ends and
    // that vector is gone.
    MessageMgr::RemoveMsgListener("GemRewardTip", h);

    // Over many gifts every count from 1 to 4 comes up, and nothing else.
    std::vector<int> seen(6, 0);
    // These are 400 gift levels, 16, 21 and so on up to 2011. They have to rise, because a gift at
    // or below the last one taken pays nothing and would be counted in seen[0].
    for (int lv = 16; lv < 16 + 5 * 400; lv += 5) {
        const int before = Prefs().PlayerDiamond();
        Gifts().GetGift(lv);
        ++seen[static_cast<size_t>(Prefs().PlayerDiamond() - before)];
    }
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[5], 0);
    // An even spread would give about 100 of each count, so a floor of 50 leaves wide room for
    // chance.
    for (int g = 1; g <= 4; ++g)
        EXPECT_GT(seen[static_cast<size_t>(g)], 50) << g;
}

TEST_F(LevelListTest, TheListHoldsLevelsUpToFivePastTheNextWithLocksStarsAndGifts) {
    Prefs().SetChallengePlayCurrentLv(1);
    ChallengeLvContent* list = OpenList();
    ASSERT_NE(list, nullptr);
    // Level 1 is next, and five rows past it make six.
    ASSERT_EQ(list->LvItems.size(), 6u);
    // This reference is used again after the second fill. It stays good only because filling
    // reuses the rows already there, which the pointer comparison further down checks.
    ChallengeLvItem& first = *list->LvItems[0];
    EXPECT_TRUE(first.IsPlayingLv);
    EXPECT_TRUE(Shown(first.PlayText));
    EXPECT_TRUE(Shown(first.HandTip));
    EXPECT_FALSE(first.StarsContent->gameObject()->activeSelf()) << "the next level shows no stars";
    ChallengeLvItem& sixth = *list->LvItems[5];
    EXPECT_EQ(sixth.LvText->text(), "Lv 6");
    EXPECT_TRUE(Shown(sixth.GiftIcon)) << "a gift shows on a locked row too";
    EXPECT_TRUE(Shown(sixth.LockImg));
    EXPECT_FALSE(Shown(sixth.BgUnlock));

    // Later: level 8 is next, 2 played with two stars, 3 with three, and 8 played before.
    Stars().UpdateStar(2, 2);
    Stars().UpdateStar(3, 3);
    Stars().UpdateStar(8, 1);
    Prefs().SetChallengePlayCurrentLv(8);
    // Switching the list off and on is what makes it fill again with the new level and stars.
    list->gameObject()->SetActive(false);
    list->gameObject()->SetActive(true);
    ASSERT_EQ(list->LvItems.size(), 13u) << "rows 1..13; the first six are reused";
    EXPECT_EQ(list->LvItems[0].get(), &first);
    ChallengeLvItem& two = *list->LvItems[1];
    EXPECT_EQ(LitStars(two), 2);
    // A star's background is hidden where the star is lit, so with two stars only the third
    // background still shows.
    EXPECT_FALSE(two.StarsBgContent->GetChild(1)->gameObject()->activeSelf());
    EXPECT_TRUE(two.StarsBgContent->GetChild(2)->gameObject()->activeSelf());
    EXPECT_TRUE(two.GetComponent<UIButtonAnimation>()->enabled());
    EXPECT_FALSE(list->LvItems[2]->GetComponent<UIButtonAnimation>()->enabled()) << "a perfect row does not animate";
    EXPECT_EQ(list->LvItems[7]->StarCount, 0) << "the next level shows no stars though it was played";
    EXPECT_FALSE(Shown(first.HandTip));
    EXPECT_FALSE(list->LvItems[12]->GetComponent<UIButtonAnimation>()->enabled()) << "locked";

    // A shorter fill leaves the rows past it as they were.
    Prefs().SetChallengePlayCurrentLv(2);
    // With level 2 next the fill needs seven rows, so the thirteenth lies past it and keeps its
    // level number.
    list->Fill();
    EXPECT_EQ(list->LvItems.size(), 13u);
    EXPECT_EQ(list->LvItems[12]->Lv, 13);
}

TEST_F(LevelListTest, ATapTakesTheGiftFirstThenPlaysTheLevelAndAPerfectOrLockedRowDoesNothing) {
    // With level 7 next the list has rows for levels 1 to 12. Row index 5 is level 6 with an open
    // gift, index 2 is the three-star level 3, and index 10 is level 11, locked and holding a
    // gift.
    Prefs().SetChallengePlayCurrentLv(7);
    Stars().UpdateStar(3, 3);
    std::vector<int> asked;
    MsgHandler h = [&](const MessageKeyValue& kv) {
        if (kv.key == "Level" && kv.Get<int>()) asked.push_back(*kv.Get<int>());
    };
    MessageMgr::AddMsgListener("ChallengePlay", h);
    ChallengeLvContent* list = OpenList();
    ASSERT_NE(list, nullptr);
    ChallengeLvItem& six = *list->LvItems[5];
    ASSERT_TRUE(six.HasGift);
    const int gems = Prefs().PlayerDiamond();
    Tap(six);
    EXPECT_GT(Prefs().PlayerDiamond(), gems);
    EXPECT_FALSE(Shown(six.GiftIcon));
    EXPECT_TRUE(asked.empty()) << "the gift tap ends there";
    // With the gift gone, the same row now asks for its level. This is the one tap of the four
    // that may reach `asked`.
    Tap(six);
    Tap(*list->LvItems[2]);   // three stars
    Tap(*list->LvItems[10]);  // locked; its gift stays
    EXPECT_TRUE(list->LvItems[10]->HasGift);
    EXPECT_EQ(asked, (std::vector<int>{6}));
    MessageMgr::RemoveMsgListener("ChallengePlay", h);
}
