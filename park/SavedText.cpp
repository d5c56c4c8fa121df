/*
 * Holds the non-template half of the saved-text helpers: list splitting and joining, strict number
 * parsing, and the prefs and table access behind the LoadRecord and LoadTable templates. Failures
 * are logged here and returned as empty results, so the templates can leave the caller's data
 * untouched.
 */
#include "park/SavedText.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"

namespace SavedText {

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> items;
    if (text.empty()) return items;
    size_t start = 0;
    while (true) {
        size_t cut = text.find('&', start);
        // Empty items are kept, so positions in the list stay true: "3&&5" gives "3", "" and "5",
        // and "3&" gives "3" and "".
        items.push_back(text.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos) return items;
        start = cut + 1;
    }
}

std::string Append(const std::string& text, const std::string& item) {
    return text.empty() ? item : text + "&" + item;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    // Stopping early refuses "12x", and the error code refuses a number too large for int. "-5" is
    // accepted, but "+5" is not.
    if (ec != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

void KeepDamaged(const std::string& key, const std::string& text) {
    const std::string copyKey = key + "_Damaged";
    // The first damaged copy wins; later damage is only logged and does not overwrite it.
    if (eng::PlayerPrefs::HasKey(copyKey)) {
        eng::Log::Warning("Saved \"" + key +
                          "\" cannot be read; starting it afresh (an earlier copy stays in \"" + copyKey +
                          "\")");
        return;
    }
    eng::PlayerPrefs::SetString(copyKey, text);
    eng::Log::Warning("Saved \"" + key + "\" cannot be read; starting it afresh (the text is kept in \"" +
                      copyKey + "\")");
}

namespace detail {

std::string ReadSaved(const std::string& key) {
    return eng::PlayerPrefs::GetString(key, "");
}

std::optional<std::string> ReadTable(std::string_view path) {
    std::optional<std::string> text = eng::Resources::LoadText(path);
    if (!text) eng::Log::Error("Missing table \"" + std::string(path) + "\"");
    return text;
}

void WarnIfEmpty(std::string_view path, const std::string& text) {
    const eng::Json json = eng::Json::parse(text, nullptr, false);
    bool empty = json.is_array() || json.is_object();
    // An object counts as empty only if each of its values is an empty list: {"rows":[]} warns,
    // {"rows":[],"version":1} does not.
    if (json.is_object())
        for (const auto& [key, value] : json.items()) empty = empty && value.is_array() && value.empty();
    else if (json.is_array())
        empty = json.empty();
    if (empty) eng::Log::Warning("Table \"" + std::string(path) + "\" has no rows");
}

}  // namespace detail
}  // namespace SavedText
