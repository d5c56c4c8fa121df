/*
 * Pins what the remote settings yield when nothing is registered, when only defaults are, when a
 * remote text is active and when the service is unreachable. A table pairs keys with a read
 * function and two expected results, and two tests walk through it; the others feed single texts
 * to chosen settings to pin parsing, conversion and fallback. Tests change the fake service and
 * then read through RemoteConfigMgr, so a result depends on what the fake holds at that moment.
 * The last test covers the text form of defaults, which decides whether a default parses as a
 * whole number at all.
 */
#include "core/RemoteConfigMgr.h"

#include <climits>
#include <memory>

#include "core/AnalyticsManager.h"
#include "tests/support/FakeRemoteConfigService.h"
#include "tests/unit/core/CoreTestFixture.h"

namespace {

// Both results are double so that bool, int and float settings fit one table; a bool read shows up
// as 0 or 1.
struct Setting {
    const char* key;
    // The lambdas capture nothing and so convert to a plain function pointer, which lets the table
    // stay a simple constant array.
    double (*read)(const RemoteConfigMgr&);
    // This is the result after conversion, not the registered number: 0.15 for cfg_buff_addFuel is
    // a whole 15 divided by 100.
    double seenWithDefaults;  // defaults registered, no remote value active
    // Also taken after conversion: cfg_buff_addFuel falls back to 5, which the read divides by 100
    // to give 0.05, while the 60 of cfg_energy_recoverTime is returned as it stands.
    double fallback;          // any failed read
};

// Every read operation but the light colour, in registration order. Eighteen are registered with a
// default other than their fallback; all but cfg_banner_enable_mn (0.1, which never parses) then
// read differently with a working service and after a failed read.
const Setting kSettings[] = {
    {"cfg_ads_banner_enable", [](const RemoteConfigMgr& m) -> double { return m.ShowBannerRemoteConfig(); },
     1, 0},
    {"cfg_ads_pop_enable", [](const RemoteConfigMgr& m) -> double { return m.ShowPopAdRemoteConfig(); }, 1,
     1},
    {"cfg_ads_rewarded_enable",
     [](const RemoteConfigMgr& m) -> double { return m.ShowRewardAdRemoteConfig(); }, 1, 1},
    {"cfg_ads_open_enable", [](const RemoteConfigMgr& m) -> double { return m.ShowOpenAdRemoteConfig(); }, 1,
     1},
    {"cfg_award_finish", [](const RemoteConfigMgr& m) -> double { return m.FinishRewardConfig(); }, 700, 500},
    {"cfg_award_break", [](const RemoteConfigMgr& m) -> double { return m.BreakRecordRewardConfig(); }, 500,
     500},
    {"cfg_starsAward", [](const RemoteConfigMgr& m) -> double { return m.OneStarAwardConfig(); }, 100, 100},
    {"cfg_ads_pop_intervalTime", [](const RemoteConfigMgr& m) -> double { return m.PopAdSpace(); }, 25, 35},
    {"cfg_ads_rewarded_reducedTime",
     [](const RemoteConfigMgr& m) -> double { return m.RewardAdReduceTime(); }, 25, 25},
    {"cfg_autoMerge_enable", [](const RemoteConfigMgr& m) -> double { return m.AutoMergeEnable(); }, 0, 0},
    {"cfg_autoMerge_startLevel", [](const RemoteConfigMgr& m) -> double { return m.AutoMergeStartLv(); }, 1,
     1},
    {"cfg_initParkingPlace", [](const RemoteConfigMgr& m) -> double { return m.InitParkingPlace(); }, 16, 16},
    {"cfg_crossPro_enable", [](const RemoteConfigMgr& m) -> double { return m.CrossPromationEnable(); }, 1,
     1},
    {"cfg_buff_addFuel", [](const RemoteConfigMgr& m) -> double { return m.OilBuff(); }, 0.15, 0.05},
    {"cfg_buff_boost", [](const RemoteConfigMgr& m) -> double { return m.BoostBuff(); }, 0.3, 0.3},
    {"cfg_buff_boostTime", [](const RemoteConfigMgr& m) -> double { return m.BoostBuffTime(); }, 2, 2},
    {"cfg_buff_moveSpeed", [](const RemoteConfigMgr& m) -> double { return m.BuffMoveSpeed(); }, 0.05, 0.05},
    {"cfg_randomBuff_enable", [](const RemoteConfigMgr& m) -> double { return m.BuffEnable(); }, 1, 1},
    {"cfg_buff_boostRate", [](const RemoteConfigMgr& m) -> double { return m.BoostBuffRate(); }, 0, 0},
    {"cfg_autoMerge_addTime", [](const RemoteConfigMgr& m) -> double { return m.MergeTimeByVideo(); }, 5, 5},
    {"cfg_autoMerge_gemCost", [](const RemoteConfigMgr& m) -> double { return m.AutoMergeGemCost(); }, 20,
     20},
    {"cfg_luckyChance_enable", [](const RemoteConfigMgr& m) -> double { return m.LuckyUpgradeEnable(); }, 1,
     1},
    {"cfg_luckyChance_triggerTime", [](const RemoteConfigMgr& m) -> double { return m.LuckyUpgradeSpace(); },
     60, 60},
    {"cfg_upgrade_maxLv", [](const RemoteConfigMgr& m) -> double { return m.LuckyUpgradeMaxLv(); }, 9, 8},
    {"cfg_1stGuid_merge", [](const RemoteConfigMgr& m) -> double { return m.GuideFirstShow(); }, 0, 1},
    {"cfg_privacy_enable", [](const RemoteConfigMgr& m) -> double { return m.PrivacyEnable(); }, 0, 0},
    {"cfg_autoMergeV3_freeTime", [](const RemoteConfigMgr& m) -> double { return m.AutoMergeFreeTime(); }, 15,
     15},
    {"cfg_autoMergeV3_adsTime", [](const RemoteConfigMgr& m) -> double { return m.AutoMergeVideoTime(); }, 5,
     5},
    {"cfg_1stPop_interrupt", [](const RemoteConfigMgr& m) -> double { return m.Cfg_1stPop_Interrupt(); }, 2,
     2},
    {"cfg_1stPop_interrupt_enableMaxCar",
     [](const RemoteConfigMgr& m) -> double { return m.cfg_1stPop_interrupt_enableMaxCar(); }, 2, 2},
    {"cfg_maxEnergy", [](const RemoteConfigMgr& m) -> double { return m.Cfg_Energy_Max(); }, 30, 30},
    {"cfg_energy_recoverTime", [](const RemoteConfigMgr& m) -> double { return m.Cfg_Energy_RecoverTime(); },
     60, 60},
    {"cfg_chestGem_min", [](const RemoteConfigMgr& m) -> double { return m.cfg_chestGem_min(); }, 1, 1},
    {"cfg_chestGem_max", [](const RemoteConfigMgr& m) -> double { return m.cfg_chestGem_max(); }, 5, 5},
    {"cfg_monster_startHours", [](const RemoteConfigMgr& m) -> double { return m.cfg_monster_startHours(); },
     48, 48},
    {"cfg_monster_endDays", [](const RemoteConfigMgr& m) -> double { return m.cfg_monster_endDays(); }, 3,
     14},
    {"cfg_noti_enable", [](const RemoteConfigMgr& m) -> double { return m.NotifyEnable(); }, 1, 1},
    {"cfg_noti_time", [](const RemoteConfigMgr& m) -> double { return m.NotifyTime(); }, 20, 20},
    {"cfg_monster_unlockLevel",
     [](const RemoteConfigMgr& m) -> double { return m.cfg_monster_unlockLevel(); }, 13, 8},
    {"cfg_event_recoverHours_min",
     [](const RemoteConfigMgr& m) -> double { return m.cfg_event_recoverHours_min(); }, 24, 24},
    {"cfg_event_recoverHours_max",
     [](const RemoteConfigMgr& m) -> double { return m.cfg_event_recoverHours_max(); }, 48, 48},
    {"cfg_carMarket_byCoinsLevel",
     [](const RemoteConfigMgr& m) -> double { return m.cfg_carMarket_byCoinsLevel(); }, 0, 0},
    {"cfg_lto_triggerTime_s", [](const RemoteConfigMgr& m) -> double { return m.cfg_lto_triggerTime_s(); },
     90, 90},
    {"cfg_lto_recoverTime_h1", [](const RemoteConfigMgr& m) -> double { return m.cfg_lto_recoverTime_h1(); },
     24, 24},
    {"cfg_lto_recoverTime_h2", [](const RemoteConfigMgr& m) -> double { return m.cfg_lto_recoverTime_h2(); },
     48, 48},
    {"ads_1stPopTime_mn", [](const RemoteConfigMgr& m) -> double { return m.ads_1stPopTime_mn(); }, 1, 1},
    {"cfg_fuel_A", [](const RemoteConfigMgr& m) -> double { return m.cfg_fuel_A(); }, 100, 100},
    {"cfg_fuel_B", [](const RemoteConfigMgr& m) -> double { return m.cfg_fuel_B(); }, 50, 50},
    {"cfg_nextTime_min_m", [](const RemoteConfigMgr& m) -> double { return m.cfg_nextTime_min_m(); }, 788,
     675},
    {"cfg_nextTime_max_m", [](const RemoteConfigMgr& m) -> double { return m.cfg_nextTime_max_m(); }, 759,
     703},
    {"cfg_nextTime_upgrade_m", [](const RemoteConfigMgr& m) -> double { return m.cfg_nextTime_upgrade_m(); },
     56, 28},
    {"cfg_nextTime_maxZone", [](const RemoteConfigMgr& m) -> double { return m.cfg_nextTime_maxZone(); }, 4,
     10},
    {"cfg_nextTime_eachZone", [](const RemoteConfigMgr& m) -> double { return m.cfg_nextTime_eachZone(); }, 5,
     5},
    {"cfg_dailyDeal_enable_mn",
     [](const RemoteConfigMgr& m) -> double { return m.cfg_dailyDeal_enable_mn(); }, 2, 5},
    {"cfg_dlight_show", [](const RemoteConfigMgr& m) -> double { return m.cfg_dlight_show(); }, 1, 1},
    {"cfg_banner_enable_mn", [](const RemoteConfigMgr& m) -> double { return m.cfg_banner_enable_mn(); }, 0.5,
     0.5},
    {"cfg_open_on_mn", [](const RemoteConfigMgr& m) -> double { return m.cfg_open_on_mn(); }, 2, 2},
    {"cfg_lto_enableTime_mn", [](const RemoteConfigMgr& m) -> double { return m.cfg_lto_enableTime_mn(); }, 2,
     3},
    {"cfg_bgm_id", [](const RemoteConfigMgr& m) -> double { return m.cfg_bgm_id(); }, 1, 1},
    {"cfg_autoMerge_v4_2ndFreeTime_enable",
     [](const RemoteConfigMgr& m) -> double { return m.cfg_autoMerge_v4_2ndFreeTime_enable(); }, 1, 1},
    {"cfg_autoMerge_v4_2ndFreeTime_mn",
     [](const RemoteConfigMgr& m) -> double { return m.cfg_autoMerge_v4_2ndFreeTime_mn(); }, 3, 3},
    {"cfg_autoMerge_v4_2ndFreeTime_coldTime_mn",
     [](const RemoteConfigMgr& m) -> double { return m.AutoMergeFreeRefleshTime(); }, 180, 180},
    {"cfg_mergeGuide_enable", [](const RemoteConfigMgr& m) -> double { return m.cfg_mergeGuide_enable(); }, 0,
     0},
    {"cfg_popTime_failMax_s", [](const RemoteConfigMgr& m) -> double { return m.cfg_popTime_failMax_s(); },
     25, 50},
    {"cfg_createCar_minTime_s",
     [](const RemoteConfigMgr& m) -> double { return m.cfg_createCar_minTime_s(); }, 3, 3.5},
    {"cfg_createCar_maxTime_s",
     [](const RemoteConfigMgr& m) -> double { return m.cfg_createCar_maxTime_s(); }, 4, 5},
    {"cfg_1stLoginEvent_after_popR",
     [](const RemoteConfigMgr& m) -> double { return m.cfg_1stLoginEvent_after_popR(); }, 1, 1},
    {"cfg_market_enable_carLv",
     [](const RemoteConfigMgr& m) -> double { return m.cfg_market_enable_carLv(); }, 9, 9},
    {"cfg_noAds_sale_time_s", [](const RemoteConfigMgr& m) -> double { return m.cfg_noAds_sale_time_s(); },
     120, 120},
    {"ads_popTime_inLevel_s", [](const RemoteConfigMgr& m) -> double { return m.ads_popTime_inLevel_s(); },
     60, 60},
    {"cfg_coins_perCar_init", [](const RemoteConfigMgr& m) -> double { return m.cfg_coins_perCar_init(); }, 5,
     5},
    {"cfg_coins_perCar_up", [](const RemoteConfigMgr& m) -> double { return m.cfg_coins_perCar_up(); }, 0.1,
     0.1},
    {"cfg_coins_perCar_init_offline",
     [](const RemoteConfigMgr& m) -> double { return m.cfg_coins_perCar_init_offline(); }, 1, 1},
    {"cfg_noAds349_nextTime_s",
     [](const RemoteConfigMgr& m) -> double { return m.cfg_noAds349_nextTime_s(); }, 170, 170},
    {"cfg_upgrade_buff", [](const RemoteConfigMgr& m) -> double { return m.cfg_upgrade_buff(); }, 0.05, 0.05},
    {"cfg_cooldown_enable", [](const RemoteConfigMgr& m) -> double { return m.cfg_cooldown_enable(); }, 1, 1},
    {"cfg_cooldown_time_s", [](const RemoteConfigMgr& m) -> double { return m.cfg_cooldown_time_s(); }, 60,
     60},
    {"cfg_cooldown_trigger_cars",
     [](const RemoteConfigMgr& m) -> double { return m.cfg_cooldown_trigger_cars(); }, 60, 60},
    {"cfg_salePop_4in1_enable",
     [](const RemoteConfigMgr& m) -> double { return m.cfg_salePop_4in1_enable(); }, 1, 1},
    {"cfg_offlineTime_perCar_up",
     [](const RemoteConfigMgr& m) -> double { return m.cfg_offlineTime_perCar_up(); }, 0.1, 0.1},
    {"cfg_offline_timeBasic_mn",
     [](const RemoteConfigMgr& m) -> double { return m.cfg_offline_timeBasic_mn(); }, 30, 30},
};

// Starts each test with a reachable fake that holds nothing. Defaults are not registered here,
// because the state without them is a case of its own; a test that needs them calls
// RegisterDefaults.
class RemoteConfigMgrTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        RemoteConfigService::Install(fake);
    }
    // Takes the defaults from AnalyticsManager instead of a copy made for the tests, so a changed
    // default shows up as a failed row in the table.
    void RegisterDefaults() { fake->SetDefaults(AnalyticsManager::RegisteredDefaults()); }

    // GoogleTest builds a new fixture object for each test, so active values and lost reachability
    // do not carry over to the next one.
    std::shared_ptr<FakeRemoteConfigService> fake = std::make_shared<FakeRemoteConfigService>();
    // Const access is enough, because the tests only read through the manager and make their
    // changes on the fake.
    static const RemoteConfigMgr& Mgr() { return RemoteConfigMgr::Instance(); }
};

}  // namespace

// Covers two ways for a read to fail: a service that answers but holds nothing, and one that is
// out of reach although defaults are handed to it.
TEST_F(RemoteConfigMgrTest, EverySettingGivesItsFallbackUntilDefaultsAreRegistered) {
    for (const auto& s : kSettings) {
        // Both sides are narrowed to float because many settings return one: 0.05f widened to
        // double is not equal to the double 0.05, but the two agree again as floats.
        EXPECT_FLOAT_EQ(static_cast<float>(s.read(Mgr())), static_cast<float>(s.fallback)) << s.key;
    }
    // Reach is lost before the defaults are handed over, so registering must also get through
    // without a working service.
    fake->SetReachable(false);
    RegisterDefaults();
    for (const auto& s : kSettings) {
        EXPECT_FLOAT_EQ(static_cast<float>(s.read(Mgr())), static_cast<float>(s.fallback)) << s.key;
    }
}

// Defaults take the same path through text as remote values. The 700 of cfg_award_finish parses
// and replaces the fallback of 500, while a fractional default is refused like any other
// fractional text.
TEST_F(RemoteConfigMgrTest, RegisteredDefaultsCountOnlyWhenTheyAreWholeNumbers) {
    RegisterDefaults();
    for (const auto& s : kSettings) {
        EXPECT_FLOAT_EQ(static_cast<float>(s.read(Mgr())), static_cast<float>(s.seenWithDefaults)) << s.key;
    }
}

// This key suits as a probe because its read does no arithmetic on the number, and its fallback of
// 48 is not the value of any text here that parses.
TEST_F(RemoteConfigMgrTest, OnlyWholeNumberTextParses) {
    // Blanks around the number, one sign and leading zeros are accepted; one wrong character
    // refuses the whole text. A number has to fit in signed 64 bits and is then cut to its low 32:
    // 2147483648 is 0x80000000 and becomes INT_MIN, 4294967298 is 2^32 + 2 and becomes 2, the
    // largest 64-bit value has all its low bits set and becomes -1, and the smallest has none set
    // and becomes 0.
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"72", 72},
        {"  72\t", 72},
        {"\n+72\r", 72},
        {"-5", -5},
        {"0072", 72},
        {"0.5", 48},
        {"1.0", 48},
        {"1e3", 48},
        {"", 48},
        {"   ", 48},
        {"7 2", 48},
        {"- 5", 48},
        {"0x10", 48},
        {"72abc", 48},
        {"abc", 48},
        {"+", 48},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MIN},  // the low 32 bits
        {"4294967298", 2},
        {"9223372036854775807", -1},
        {"-9223372036854775808", 0},
        {"9223372036854775808", 48},  // beyond 64 bits: not a number
        {"-9223372036854775809", 48},
        {"99999999999999999999999", 48},
    };
    for (const auto& c : cases) {
        // Many cases expect the same 48, so the expected number alone would not tell which text
        // failed.
        SCOPED_TRACE(c.text);
        fake->SetActiveValue("cfg_lto_recoverTime_h2", c.text);
        EXPECT_EQ(Mgr().cfg_lto_recoverTime_h2(), c.expected);
    }
}

TEST_F(RemoteConfigMgrTest, ConversionsDivideMultiplyCompareAndTruncate) {
    // No defaults are registered in this test, so wherever a text does not parse the result shows
    // the built-in fallback.
    auto with = [&](const char* key, const char* text) { fake->SetActiveValue(key, text); };
    // The text counts in hundredths: 20 / 100 gives 0.2.
    with("cfg_buff_addFuel", "20");
    EXPECT_FLOAT_EQ(Mgr().OilBuff(), 0.2f);
    with("cfg_buff_addFuel", "0.2");
    EXPECT_FLOAT_EQ(Mgr().OilBuff(), 0.05f);  // the fallback 5, divided as well
    with("cfg_buff_boost", "x");
    EXPECT_FLOAT_EQ(Mgr().BoostBuff(), 0.3f);

    // A parsed value is multiplied by 60, so 2 gives 120. The fallback is already in the final
    // unit, which is why it skips the multiplication.
    with("cfg_energy_recoverTime", "2");
    EXPECT_EQ(Mgr().Cfg_Energy_RecoverTime(), 120);
    with("cfg_energy_recoverTime", "2.5");
    EXPECT_EQ(Mgr().Cfg_Energy_RecoverTime(), 60);  // the fallback is not multiplied
    with("cfg_energy_recoverTime", "4294967297");
    EXPECT_EQ(Mgr().Cfg_Energy_RecoverTime(), 60);  // low 32 bits: 1 minute
    // 50000000 * 60 is 3000000000, above INT_MAX; less 2^32 it becomes -1294967296.
    with("cfg_energy_recoverTime", "50000000");
    EXPECT_EQ(Mgr().Cfg_Energy_RecoverTime(), -1294967296);  // the product wraps in 32 bits

    // Switches compare the number with 1, so 2 reads as off and not as "anything but zero".
    with("cfg_autoMerge_enable", "2");
    EXPECT_FALSE(Mgr().AutoMergeEnable());
    with("cfg_autoMerge_enable", "1");
    EXPECT_TRUE(Mgr().AutoMergeEnable());
    // 2^32 + 1 has low 32 bits equal to 1, so the cut to 32 bits comes before the comparison.
    with("cfg_autoMerge_enable", "4294967297");
    EXPECT_TRUE(Mgr().AutoMergeEnable());
    // A 0 that parses turns the switch off, whereas a text that does not parse gives the fallback,
    // which for this switch is on.
    with("cfg_cooldown_enable", "0");
    EXPECT_FALSE(Mgr().cfg_cooldown_enable());
    with("cfg_cooldown_enable", "yes");
    EXPECT_TRUE(Mgr().cfg_cooldown_enable());
    with("cfg_salePop_4in1_enable", "");
    EXPECT_TRUE(Mgr().cfg_salePop_4in1_enable());

    // Most float settings take the whole 64-bit number; five go through its low 32 bits first.
    with("cfg_buff_boostTime", "4294967297");
    // A float cannot hold 2^32 + 1 and rounds it to 4294967296 on both sides. What counts is that
    // the result is not 1, which the low 32 bits would give.
    EXPECT_FLOAT_EQ(Mgr().BoostBuffTime(), 4294967297.0f);
    with("cfg_fuel_A", "4294967297");
    EXPECT_FLOAT_EQ(Mgr().cfg_fuel_A(), 1.0f);
    // 2^32 has only zeros in its low 32 bits, so the result is 0; a failed read would give the
    // fallback of 1.
    with("cfg_randomBuff_enable", "4294967296");
    EXPECT_FLOAT_EQ(Mgr().BuffEnable(), 0.0f);
    // 2^32 + 50 is cut to 50 first and divided by 100 afterwards, which gives 0.5.
    with("cfg_buff_boost", "4294967346");
    EXPECT_FLOAT_EQ(Mgr().BoostBuff(), 0.5f);

    with("cfg_lto_recoverTime_h2", "72");
    EXPECT_EQ(Mgr().cfg_lto_recoverTime_h2(), 72);
    // 0.7 is not rounded but refused, so the 0.5 comes from the fallback. Whole numbers such as
    // the 2 below do get through.
    with("cfg_banner_enable_mn", "0.7");
    EXPECT_FLOAT_EQ(Mgr().cfg_banner_enable_mn(), 0.5f);
    with("cfg_banner_enable_mn", "2");
    EXPECT_FLOAT_EQ(Mgr().cfg_banner_enable_mn(), 2.0f);
}

// The colour skips the number parser, so its states differ from those of the other settings: a
// reachable service without a value gives no colour, and only an unreachable one gives the
// built-in text.
TEST_F(RemoteConfigMgrTest, LightColourIsTakenAsTextWithItsOwnFallback) {
    EXPECT_EQ(Mgr().LightColorStr(), "");  // the service holds nothing: no colour
    RegisterDefaults();
    EXPECT_EQ(Mgr().LightColorStr(), "ad7d4c");
    fake->SetActiveValue("cfg_directionalLight", "ff8800");
    EXPECT_EQ(Mgr().LightColorStr(), "ff8800");
    // ff8800 is still the active value when reach is lost, so the result shows that the read goes
    // to the built-in colour and not to the last one seen.
    fake->SetReachable(false);
    EXPECT_EQ(Mgr().LightColorStr(), "ad7d4c");
}

// Guards against caching in the manager: 30 has already been read once when 40 becomes active, and
// the next read must see it without a refresh call.
TEST_F(RemoteConfigMgrTest, ValueActivatedLaterCountsAtTheNextRead) {
    RegisterDefaults();
    EXPECT_EQ(Mgr().Cfg_Energy_Max(), 30);
    fake->SetActiveValue("cfg_maxEnergy", "40");
    EXPECT_EQ(Mgr().Cfg_Energy_Max(), 40);
}

// This text is what the whole-number parser later sees, so its exact form decides whether a
// default counts or gives way to the fallback. The conversion is static and needs no installed
// service, hence no fixture.
TEST(RemoteConfigServiceText, DefaultsAreKeptAsInvariantText) {
    EXPECT_EQ(RemoteConfigService::ToInvariantText(int64_t{-15}), "-15");
    // A whole float has to lose its decimal point, since a text like "2.0" would be refused by the
    // parser.
    EXPECT_EQ(RemoteConfigService::ToInvariantText(2.0f), "2");
    EXPECT_EQ(RemoteConfigService::ToInvariantText(180.0f), "180");
    // Large values must stay in plain digits; a form with an exponent such as 1e+08 would not
    // parse.
    EXPECT_EQ(RemoteConfigService::ToInvariantText(100000000.0f), "100000000");
    // 0.05f is really about 0.0500000007, so the text has to be the short form that stands for the
    // float and not its digits as a double.
    EXPECT_EQ(RemoteConfigService::ToInvariantText(0.05f), "0.05");
    EXPECT_EQ(RemoteConfigService::ToInvariantText(0.1f), "0.1");
    // The double 0.1 and the float 0.1f differ in binary but must give the same text.
    EXPECT_EQ(RemoteConfigService::ToInvariantText(0.1), "0.1");
    EXPECT_EQ(RemoteConfigService::ToInvariantText(3.5), "3.5");
    EXPECT_EQ(RemoteConfigService::ToInvariantText(std::string("ad7d4c")), "ad7d4c");
}
