#pragma once
// How the park economy reads and writes its saved texts: "&"-joined lists of ids or levels, JSON
// records that may have been damaged on the device, and the static tables under "Data/".
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Json.h"

namespace SavedText {

// The items of a saved "&" list; an empty text is an empty list.
std::vector<std::string> Split(const std::string& text);
// The list text with one more item: the item alone when the text was empty.
std::string Append(const std::string& text, const std::string& item);
// A whole decimal number, nothing else (no blanks, no fraction).
std::optional<int> ParseInt(std::string_view text);

enum class RecordState { Empty, Loaded, Damaged };

// Keeps a saved text that the game could not read: it is copied to key + "_Damaged" unless an
// earlier copy is kept there already, and one warning names the key. Nothing else is changed, so
// the caller decides what the store starts from.
void KeepDamaged(const std::string& key, const std::string& text);

// Reads the JSON record saved under key. Empty text: Empty, out untouched. Text that is not JSON,
// not the record's shape or refused by valid: Damaged, out untouched, the text kept by KeepDamaged.
template <class T>
RecordState LoadRecord(const std::string& key, T& out, const std::function<bool(const T&)>& valid = {});

// Reads a table of the build ("Data/MergeInfo"). A missing or unreadable table is an error of the
// build and is logged with its path; out is then left as it was. A table without rows is read, with
// a warning naming it.
template <class T>
bool LoadTable(std::string_view path, T& out);

namespace detail {
std::string ReadSaved(const std::string& key);
std::optional<std::string> ReadTable(std::string_view path);
// One warning naming the table when it holds no rows ({} or only empty lists).
void WarnIfEmpty(std::string_view path, const std::string& text);
}  // namespace detail

template <class T>
RecordState LoadRecord(const std::string& key, T& out, const std::function<bool(const T&)>& valid) {
    std::string text = detail::ReadSaved(key);
    if (text.empty()) return RecordState::Empty;
    // Parsed without the JSON helpers' own error line: the warning of KeepDamaged is the one line.
    eng::Json json = eng::JsonNestingDepth(text) > eng::kMaxJsonDepth ? eng::Json(eng::Json::value_t::discarded)
                                                                      : eng::Json::parse(text, nullptr, false);
    T record{};
    if (!json.is_discarded() && eng::FromJson(json, record) && (!valid || valid(record))) {
        out = std::move(record);
        return RecordState::Loaded;
    }
    KeepDamaged(key, text);
    return RecordState::Damaged;
}

template <class T>
bool LoadTable(std::string_view path, T& out) {
    std::optional<std::string> text = detail::ReadTable(path);
    if (!text) return false;
    T table{};
    if (!eng::FromJsonText(*text, table, path)) return false;  // logged with the path
    detail::WarnIfEmpty(path, *text);
    out = std::move(table);
    return true;
}

}  // namespace SavedText
