/*
 * Opens each listed pop-up in a launched game and compares the objects its panel holds by name
 * with the expected list, so a renamed or missing child in a layout shows up here.
 */
#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"
#include "tests/unit/park/PopupTestKit.h"

namespace {
class PopupLayoutsTest : public PopupTest {};
}  // namespace

TEST_F(PopupLayoutsTest, EveryPopUpLayoutNamesTheChildrenItsPanelUses) {
    struct Case {
        const char* tag;
        std::vector<std::string> children;
    } cases[] = {
        {"UINewCarUnlock",
         {"Root", "UnlockCarIcon", "FuelInfoText", "BloodInfoText", "OfflineInfoText", "Close", "Guang",
          "ClaimHandTip"}},
        {"UILuckyUpgrade",
         {"Root", "Close", "CurrentCarIcon", "NextCarIcon", "CurrentCarLv", "NextCarLv", "UpgradeBtn",
          "GemBtn"}},
        {"UIOneChanceOffer",
         {"Root", "UnlockCarIcon", "CarIdText", "FuelInfoText", "BloodInfoText", "OfflineInfoText", "Close",
          "UnlockByVideo", "UnlockFree"}},
        {"UILackCoins", {"Root", "Close", "PlayBtn"}},
        {"UILackOfMoney", {"Root", "Close", "PlayGame"}},
        {"UIOffline", {"Root", "CoinText", "Close", "UnlockByVideo", "CoinAnimation"}},
        {"UIGameMission", {"Root", "MissionScroll", "Content", "Close", "PlayerCoin", "CoinAnimation"}},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        UIManager::ShowUI(c.tag);
        // Lets the entrance finish before the panel is looked at and then hidden.
        Settle();
        UIBase* panel = UIManager::GetUI(c.tag);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->ThisPanel->transform()->parent()->gameObject(), UIManager::Canvas());
        // The equal count rules out extra names and the loop below rules out missing or null ones,
        // so together they demand an exact match.
        EXPECT_EQ(panel->UIObjects.size(), c.children.size());
        for (const std::string& child : c.children)
            EXPECT_TRUE(panel->UIObjects.count(child) && panel->UIObjects.at(child)) << child;
        UIManager::HideUI(c.tag);
    }
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
    // Adds the text of each error to the report, as the check above shows just that there was one.
    for (const auto& line : log.Lines(eng::LogLevel::Error))
        ADD_FAILURE() << line.text;
}
