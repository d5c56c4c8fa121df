// The build's ad settings: the shipped file names every unit, and values of the wrong form are
// left out with one line each, the key never written to the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "platform/BuildSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Sixteen hex digits in lower case; an upper-case digit fails the check.
bool IsUnitId(const std::string& id) {
    return id.size() == 16 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(AdSettings, TheShippedSettingsNameTheKeyAndSixDistinctUnits) {
    // With the variable unset and the data folder empty, neither the machine's environment nor a
    // local file can supply what the shipped settings lack.
    unsetenv("CARLOT_AD_KEY");
    TempDir data;
    const AdSettings ads = BuildSettings::Load(data.Path().string()).ads;
    EXPECT_FALSE(ads.appKey.empty());
    const std::string units[] = {ads.interstitial, ads.rewarded, ads.banner, ads.mrecBottom, ads.mrecTop, ads.appOpen};
    for (const std::string& id : units) {
        EXPECT_TRUE(IsUnitId(id)) << id;
        // Each id is counted among all six, itself included, so 1 means that no other unit uses
        // it.
        EXPECT_EQ(std::count(std::begin(units), std::end(units), id), 1) << id << " names two units";
    }
}

TEST(AdSettings, ValuesOfTheWrongFormAreLeftOutAndTheKeyIsNeverLogged) {
    LogCapture log;
    eng::Log::SetEcho(false);
    const std::string root = eng::Resources::Root();
    TempDir assets, data;
    eng::Resources::SetRoot(assets.Path().string());
    std::ofstream(assets / "settings.json") << R"({"ad_key": "good_key_1", "ad_unit_rewarded": "0123456789abcdef"})";
    std::ofstream(data / "settings.json")
        << R"({"ad_key": "bad key; secret-part", "ad_unit_rewarded": "0123456789ABCDEF", "ad_unit_banner": 7})";
    // All three values in the data folder are malformed: the key has a space and a semicolon, the
    // rewarded id is in upper case and the banner is a number. The first two keep the values from
    // the assets folder, while the banner has none there and stays empty.
    const AdSettings ads = BuildSettings::Load(data.Path().string()).ads;
    EXPECT_EQ(ads.appKey, "good_key_1");
    EXPECT_EQ(ads.rewarded, "0123456789abcdef");
    EXPECT_EQ(ads.banner, "");
    EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 3u);
    // Searches lines of every level, not only the three warnings.
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find("secret-part"), std::string::npos) << line.text;
    // The resource root and the echo are global, so both are put back for the tests that follow.
    eng::Resources::SetRoot(root);
    eng::Log::SetEcho(true);
}

}  // namespace
