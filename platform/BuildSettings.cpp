/*
 * Builds the settings in layers over the struct's defaults: each settings file goes through Apply,
 * which overwrites just the fields whose keys it accepts, and the environment variables are laid
 * on last. The Read helpers take the field itself as their output, so an absent key leaves
 * whatever an earlier layer put there. Load only returns the finished value; other code sees it
 * through Current once SetCurrent has stored it. The stored object is a single static without a
 * lock.
 */
#include "platform/BuildSettings.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code overload reports trouble through ec instead of throwing. A path that is
    // missing or names a folder ends here without a log line, so each settings file is optional.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The test is on in, which fails when the file could not be opened. Testing text would not do,
    // since inserting an empty file sets its failbit too.
    if (!in) {
        eng::Log::Warning("settings: cannot read " + path.string() + "; its settings are left out");
        return std::nullopt;
    }
    return text.str();
}

void ReadText(const eng::Json& json, const char* key, const std::string& source, std::string& out) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (!eng::FromJson(*it, out))
        eng::Log::Warning("settings: " + source + ": \"" + key + "\" is not a text; it is left out");
}

bool IsUnitId(const std::string& id) {
    if (id.size() != 16) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool IsAdKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'))
            return false;
    return true;
}

// A value that is a text but not of the setting's form is left out too; the key's own value is
// never written to the log.
void ReadChecked(const eng::Json& json, const char* key, const std::string& source, bool (*valid)(const std::string&),
                 bool secret, std::string& out) {
    // Starting from the current value makes an absent key compare equal below and return without a
    // warning. An empty text over a field already set does reach the check, and IsUnitId and
    // IsAdKey refuse it, so a later file cannot blank an ad key or a unit id.
    std::string value = out;
    ReadText(json, key, source, value);
    if (value == out) return;
    if (!valid(value)) {
        eng::Log::Warning("settings: " + source + ": \"" + key + "\"" + (secret ? "" : " \"" + value + "\"") +
                          " is not of the right form; it is left out");
        return;
    }
    out = value;
}

void ReadInt(const eng::Json& json, const char* key, const std::string& source, int& out) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (!it->is_number_integer()) {
        eng::Log::Warning("settings: " + source + ": \"" + key + "\" is not a whole number; it is left out");
        return;
    }
    // Clamping in 64 bits before the cast keeps the sign: 3000000000 becomes INT_MAX, 2147483647,
    // where a bare cast would give a negative number.
    out = static_cast<int>(std::clamp<int64_t>(it->get<int64_t>(), INT_MIN, INT_MAX));
}

void Apply(const std::filesystem::path& path, BuildSettings& settings) {
    auto text = ReadFile(path);
    if (!text) return;
    std::string source = path.string();
    auto json = eng::ParseJson(*text, source);
    if (!json) return;  // ParseJson said why
    if (!json->is_object()) {
        eng::Log::Warning("settings: " + source + " is not a JSON object; it is left out");
        return;
    }
    ReadText(*json, "social_app_id", source, settings.socialAppId);
    AdSettings& ads = settings.ads;
    ReadChecked(*json, "ad_key", source, IsAdKey, true, ads.appKey);
    ReadChecked(*json, "ad_unit_interstitial", source, IsUnitId, false, ads.interstitial);
    ReadChecked(*json, "ad_unit_rewarded", source, IsUnitId, false, ads.rewarded);
    ReadChecked(*json, "ad_unit_banner", source, IsUnitId, false, ads.banner);
    ReadChecked(*json, "ad_unit_mrec_bottom", source, IsUnitId, false, ads.mrecBottom);
    ReadChecked(*json, "ad_unit_mrec_top", source, IsUnitId, false, ads.mrecTop);
    ReadChecked(*json, "ad_unit_app_open", source, IsUnitId, false, ads.appOpen);
    ReadChecked(*json, "cross_promotion_url", source, eng::Http::IsWebAddress, false, settings.crossPromotionUrl);
    ReadText(*json, "package_id", source, settings.packageId);
    ReadText(*json, "ranking_server", source, settings.rankingServer);
    ReadText(*json, "ranking_port", source, settings.rankingPort);
    ReadText(*json, "ranking_database", source, settings.rankingDatabase);
    ReadText(*json, "ranking_user", source, settings.rankingUser);
    ReadInt(*json, "ranking_timeout_seconds", source, settings.rankingTimeoutSeconds);
    // Runs for each file that parses to an object, so a 0 or -3 becomes 1 before the next layer is
    // read.
    if (settings.rankingTimeoutSeconds < 1) settings.rankingTimeoutSeconds = 1;
    std::string privacy = settings.privacyUrl;
    ReadText(*json, "privacy_url", source, privacy);
    // The page opens in the player's browser: only a web address goes there.
    if (privacy.starts_with("https://") || privacy.starts_with("http://"))
        settings.privacyUrl = privacy;
    else
        eng::Log::Warning("settings: " + source + ": \"privacy_url\" is not a web address; it is left out");
}

BuildSettings& Launched() {
    static BuildSettings settings;
    return settings;
}

}  // namespace

BuildSettings BuildSettings::Load(const std::string& dataDir) {
    BuildSettings settings;
    Apply(std::filesystem::path(eng::Resources::Root()) / "settings.json", settings);
    // An empty dataDir would turn the path into a bare settings.json, looked up in the working
    // directory, so it is skipped.
    if (!dataDir.empty()) Apply(std::filesystem::path(dataDir) / "settings.json", settings);
    if (const char* file = std::getenv("CARLOT_SETTINGS_FILE"); file && *file) Apply(file, settings);
    // A variable that is set but empty still overwrites the field here, unlike the file variable
    // above, which is ignored when empty, and the ad key below, whose check refuses an empty text.
    if (const char* key = std::getenv("CARLOT_BUFFERED_ANALYTICS_KEY")) settings.bufferedAnalyticsKey = key;
    if (const char* key = std::getenv("CARLOT_AD_KEY")) {
        if (IsAdKey(key))
            settings.ads.appKey = key;
        else
            eng::Log::Warning("settings: $CARLOT_AD_KEY is not of the right form; it is left out");
    }
    if (const char* password = std::getenv("CARLOT_RANKING_PASSWORD")) settings.rankingPassword = password;
    return settings;
}

const BuildSettings& BuildSettings::Current() {
    return Launched();
}

// Assigns into the one static object, so a reference taken earlier from Current reads the new
// values afterwards.
void BuildSettings::SetCurrent(BuildSettings settings) {
    Launched() = std::move(settings);
}
