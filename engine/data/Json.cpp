/*
 * Turns text into Json and back for the templates in the header: a linear bracket count guards the
 * parser, failures become one log line and nullopt instead of an exception, and floats are rounded
 * through their decimal text.
 */
#include "engine/data/Json.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {

int JsonNestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so the \" in "a\"[" does not end the string and
            // expose the bracket to the count.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::optional<Json> ParseJson(std::string_view text, std::string_view source) {
    if (JsonNestingDepth(text) > kMaxJsonDepth) {
        Log::Error("JSON: cannot read " + std::string(source) + ": nested deeper than " +
                   std::to_string(kMaxJsonDepth) + " levels");
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        // Caught ahead of its base class because only parse_error carries the byte position; the
        // handler below takes the rest, such as a number too large for a double (1e999).
        Log::Error("JSON: cannot read " + std::string(source) + " (byte " + std::to_string(error.byte) +
                   "): " + error.what());
    } catch (const nlohmann::json::exception& error) {
        Log::Error("JSON: cannot read " + std::string(source) + ": " + error.what());
    }
    return std::nullopt;
}

std::string DumpJson(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace json_detail {

double ShortestDouble(float value) {
    char text[32];
    // The plain widening is the fallback if formatting fails; otherwise 0.1f becomes the text
    // "0.1", which is read back as the double 0.1.
    double shortest = value;
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec == std::errc()) std::from_chars(text, end, shortest);
    return shortest;
}

void LogWrongShape(std::string_view source, const Json& json) {
    Log::Error("JSON: " + std::string(source) + " has the wrong shape (its top level is " + json.type_name() +
               ")");
}

}  // namespace json_detail
}  // namespace eng
