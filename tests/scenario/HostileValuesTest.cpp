// Saved keys and remote settings at hostile values (the int limits, -1, 0, text, bytes that are no
// text, 2 MB): the game starts,
// plays a level and comes back with every number it keeps in the range it can use.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/PlayerPrefs.h"
#include "park/CarCollectionMgr.h"
#include "park/EconomyMath.h"
#include "park/MergeCarUpgradeMgr.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RoadTest.h"

namespace {

// As text; a number is saved as an int, anything else as text.
std::vector<std::string> HostileValues() {
    return {"2147483647", "-2147483648", "-1", "0", "lots",
            std::string("\0\xff\xfe{[\"\x01\x7f\xc3", 9),  // bytes that are no text, a NUL first
            std::string(2 * 1024 * 1024, '9')};              // 2 MB of digits: a number too long to read
}

const char* const kSavedKeys[] = {"PlayerCoin",       "PlayerDiamond",         "CurrentLevel",
                                  "ChallengePlayCurrentLv", "GameRecordedSeconds", "LoginTimes",
                                  "LoginDays",        "PlayerFinishedTimes",   "PlayerGetedTotalStars",
                                  "MergedOutCarMaxLv", "MergeCarLv"};
const char* const kRemoteKeys[] = {"cfg_starsAward", "cfg_award_finish", "cfg_createCar_minTime_s",
                                   "cfg_createCar_maxTime_s"};

// Saved as an int: what fits in one.
bool IsNumber(const std::string& s) {
    return !s.empty() && s.size() < 12 && s.find_first_not_of("-0123456789") == std::string::npos;
}

class HostileValuesTest : public RoadTest, public ::testing::WithParamInterface<std::string> {
protected:
    // Every saved key at the value, then the next launch of that install.
    void SaveEverywhereAndRelaunch(const std::string& value) {
        for (const char* key : kSavedKeys) {
            if (IsNumber(value))
                eng::PlayerPrefs::SetInt(key, static_cast<int>(std::stoll(value)));
            else
                eng::PlayerPrefs::SetString(key, value);
        }
        eng::PlayerPrefs::SetString("CarsCollectionStr", R"({"Infos":[{"CarLv":1,"UpgradeStars":)" +
                                                             (IsNumber(value) ? value : "\"" + value + "\"") +
                                                             R"(,"EquipedSkin":1}]})");
        eng::PlayerPrefs::Save();
        host->Relaunch();
        RemoteConfigService::Install(remote);
        if (eng::GameObject* root = eng::GameObject::Find("UIRoot"))
            if (auto* ui = root->GetComponent<UIManager>()) ui->ShowPreUI = false;
    }

    // The first level (short, whatever the saved level) played to its end, then a second of the
    // result screen.
    void PlayALevel() {
        OpenMainScene();
        ShortLevels(20, 0);
        ClearPark();
        ParkCar(1, "Morva", 1);
        StartLevel(1);
        ASSERT_TRUE(RunUntil([&] { return play->GameState == GameState::Finished; }, 70 * 8))
            << "the level ends";
        Seconds(1.1f);
    }

    static void ExpectUsableNumbers() {
        PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
        EXPECT_GE(prefs.PlayerCoin(), 0);
        EXPECT_LE(prefs.PlayerCoin(), EconomyMath::kMaxBalance);
        EXPECT_GE(prefs.PlayerDiamond(), 0);
        EXPECT_GE(prefs.CurrentLevel(), 1);
        EXPECT_GE(prefs.ChallengePlayCurrentLv(), 1);
        EXPECT_GE(prefs.RecordedSeconds(), 0);
        EXPECT_GE(prefs.LoginTimes(), 0);
        EXPECT_GE(MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv(), 1);
        EXPECT_GE(CarCollectionMgr::Instance().GerUpgradedStars(1), 0);
        EXPECT_LE(CarCollectionMgr::Instance().GerUpgradedStars(1), CarCollectionMgr::Instance().MaxStars());
    }
};

}  // namespace

TEST_P(HostileValuesTest, SavedValuesAreHeldInRangeAndALevelPlaysToItsEnd) {
    LogCapture log;
    SaveEverywhereAndRelaunch(GetParam());
    PlayALevel();
    ExpectUsableNumbers();
    if (GetParam() == "-2147483648") {
        int coinLines = 0;
        for (const auto& line : log.Lines(eng::LogLevel::Warning))
            coinLines += line.text.rfind("PlayerCoin is -2147483648", 0) == 0;
        EXPECT_EQ(coinLines, 1) << "one line names the clamped key, however often it is read";
    }
    // More seconds of the game's clocks on top: counters stay at their limit.
    Seconds(5.0f);
    ExpectUsableNumbers();
}

TEST_P(HostileValuesTest, RemoteSettingsAreHeldInRangeAndALevelPlaysToItsEnd) {
    for (const char* key : kRemoteKeys) SetRemote(key, GetParam());
    PlayALevel();
    ExpectUsableNumbers();
}

std::string HostileName(const ::testing::TestParamInfo<std::string>& info) {
    static const char* const kNames[] = {"IntMax", "IntMin", "MinusOne", "Zero", "Text", "Bytes", "TwoMegabytes"};
    return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(Values, HostileValuesTest, ::testing::ValuesIn(HostileValues()), HostileName);

TEST(EconomyMathTest, SumsProductsAndCountersStopAtTheIntLimits) {
    EXPECT_EQ(EconomyMath::Add(INT_MAX, 500), INT_MAX);
    EXPECT_EQ(EconomyMath::Add(INT_MIN, -500), INT_MIN);
    EXPECT_EQ(EconomyMath::Add(10, INT64_MAX), INT_MAX);
    EXPECT_EQ(EconomyMath::Mul(3, INT_MAX), INT_MAX);
    EXPECT_EQ(EconomyMath::Mul(3, INT_MIN), INT_MIN);
    EXPECT_EQ(EconomyMath::Next(INT_MAX), INT_MAX);
    EXPECT_EQ(EconomyMath::Next(41), 42);
}

TEST(EconomyMathTest, AReadOutsideItsRangeIsHeldAtTheNearestEnd) {
    EXPECT_EQ(EconomyMath::ReadLevel("test level", INT_MIN), 1);
    EXPECT_EQ(EconomyMath::ReadLevel("test level", 7), 7);
    EXPECT_EQ(EconomyMath::ReadBalance("test coins", -1), 0);
    EXPECT_EQ(EconomyMath::ReadBalance("test coins", INT_MAX), EconomyMath::kMaxBalance);
    EXPECT_FLOAT_EQ(EconomyMath::ReadInterval("test interval", 0.0), EconomyMath::kMinInterval);
    EXPECT_FLOAT_EQ(EconomyMath::ReadInterval("test interval", std::nan("")), EconomyMath::kMinInterval);
    EXPECT_FLOAT_EQ(EconomyMath::ReadInterval("test interval", 3.5), 3.5f);
}
