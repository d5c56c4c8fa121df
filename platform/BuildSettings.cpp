#include "platform/BuildSettings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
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
}

}  // namespace

BuildSettings BuildSettings::Load(const std::string& dataDir) {
    BuildSettings settings;
    Apply(std::filesystem::path(eng::Resources::Root()) / "settings.json", settings);
    if (!dataDir.empty()) Apply(std::filesystem::path(dataDir) / "settings.json", settings);
    if (const char* key = std::getenv("CARLOT_BUFFERED_ANALYTICS_KEY")) settings.bufferedAnalyticsKey = key;
    return settings;
}
