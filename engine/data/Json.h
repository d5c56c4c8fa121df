#pragma once
// The game's JSON (tables under "Data/", records kept in the store) on nlohmann::ordered_json. Plain
// records get a reader and writer from CARLOT_JSON_RECORD: a missing or wrongly typed field keeps its
// default, keys are written in field order and floats in their shortest form ("0.1", not
// "0.10000000149011612").
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

using Json = nlohmann::ordered_json;

// The deepest nesting of lists and objects a text may have: deeper text is refused before it is
// parsed, so nothing that walks a value recursively can run out of stack.
constexpr int kMaxJsonDepth = 256;

// The deepest nesting of lists and objects in a text (brackets inside strings do not count).
int JsonNestingDepth(std::string_view text);

// nullopt, with one error line naming the source and what is wrong, when the text is not JSON or
// is nested deeper than kMaxJsonDepth.
std::optional<Json> ParseJson(std::string_view text, std::string_view source);
// Compact text, keys in their order. Text that is not UTF-8 is written with replacement characters
// rather than failing the write.
std::string DumpJson(const Json& json);

namespace json_detail {

// The double that prints as the float's shortest round-trip text.
double ShortestDouble(float value);
void LogWrongShape(std::string_view source, const Json& json);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
concept Record = requires(Json& out, const Json& in, T& value) {
    CarlotJsonWrite(out, std::as_const(value));
    CarlotJsonRead(in, value);
};

}  // namespace json_detail

template <class T>
Json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return Json(json_detail::ShortestDouble(value));
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (json_detail::IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& item : value)
            array.push_back(ToJson(item));
        return array;
    } else if constexpr (json_detail::Record<T>) {
        Json object = Json::object();
        CarlotJsonWrite(object, value);
        return object;
    } else {
        return Json(value);
    }
}

// Reads json into out when its type fits; false, with out untouched, when it does not. Numbers out of
// an integer field's range do not fit. A list item that does not fit is left at its default.
template <class T>
bool FromJson(const Json& json, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return false;
        out = json.get<bool>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) return false;
        out = static_cast<T>(json.get<double>());
    } else if constexpr (std::is_integral_v<T>) {
        if (json.is_number_unsigned()) {
            auto number = json.get<std::uint64_t>();
            if (!std::in_range<T>(number)) return false;
            out = static_cast<T>(number);
        } else if (json.is_number_integer()) {
            auto number = json.get<std::int64_t>();
            if (!std::in_range<T>(number)) return false;
            out = static_cast<T>(number);
        } else {
            return false;
        }
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (!FromJson(json, number)) return false;
        out = static_cast<T>(number);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return false;
        out = json.get_ref<const std::string&>();
    } else if constexpr (json_detail::IsVector<T>::value) {
        if (!json.is_array()) return false;
        T items;
        items.reserve(json.size());
        for (const Json& element : json) {
            typename T::value_type item{};
            FromJson(element, item);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (json_detail::Record<T>) {
        if (!json.is_object()) return false;
        CarlotJsonRead(json, out);
    } else {
        try {
            out = json.get<T>();
        } catch (const nlohmann::json::exception&) {
            return false;
        }
    }
    return true;
}

namespace json_detail {
template <class T>
void ReadField(const Json& object, const char* name, T& field) {
    auto it = object.find(name);
    if (it != object.end()) FromJson(*it, field);
}
}  // namespace json_detail

// False, with one log line naming the source, when the text is not JSON or not the shape of T; out
// is then left as it was.
template <class T>
bool FromJsonText(std::string_view text, T& out, std::string_view source) {
    std::optional<Json> json = ParseJson(text, source);
    if (!json) return false;
    if (FromJson(*json, out)) return true;
    json_detail::LogWrongShape(source, *json);
    return false;
}

template <class T>
std::string ToJsonText(const T& value) {
    return DumpJson(ToJson(value));
}

}  // namespace eng

// Calls macro(field) for each field; up to 256 fields.
#define CARLOT_JSON_PARENS ()
#define CARLOT_JSON_EXPAND(...) \
    CARLOT_JSON_EXPAND4(CARLOT_JSON_EXPAND4(CARLOT_JSON_EXPAND4(CARLOT_JSON_EXPAND4(__VA_ARGS__))))
#define CARLOT_JSON_EXPAND4(...) \
    CARLOT_JSON_EXPAND3(CARLOT_JSON_EXPAND3(CARLOT_JSON_EXPAND3(CARLOT_JSON_EXPAND3(__VA_ARGS__))))
#define CARLOT_JSON_EXPAND3(...) \
    CARLOT_JSON_EXPAND2(CARLOT_JSON_EXPAND2(CARLOT_JSON_EXPAND2(CARLOT_JSON_EXPAND2(__VA_ARGS__))))
#define CARLOT_JSON_EXPAND2(...) \
    CARLOT_JSON_EXPAND1(CARLOT_JSON_EXPAND1(CARLOT_JSON_EXPAND1(CARLOT_JSON_EXPAND1(__VA_ARGS__))))
#define CARLOT_JSON_EXPAND1(...) __VA_ARGS__
#define CARLOT_JSON_FOR_EACH(macro, ...) \
    __VA_OPT__(CARLOT_JSON_EXPAND(CARLOT_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define CARLOT_JSON_FOR_EACH_STEP(macro, field, ...) \
    macro(field) __VA_OPT__(CARLOT_JSON_FOR_EACH_AGAIN CARLOT_JSON_PARENS(macro, __VA_ARGS__))
#define CARLOT_JSON_FOR_EACH_AGAIN() CARLOT_JSON_FOR_EACH_STEP

#define CARLOT_JSON_WRITE_FIELD(field) carlotJson[#field] = ::eng::ToJson(carlotValue.field);
#define CARLOT_JSON_READ_FIELD(field) ::eng::json_detail::ReadField(carlotJson, #field, carlotValue.field);

// Gives a plain record its JSON reader and writer; use it in the record's namespace, after the struct:
//   struct ParkUnlockTime { std::string ParkId; float UnlockTime = 0; };
//   CARLOT_JSON_RECORD(ParkUnlockTime, ParkId, UnlockTime)
// It also makes the record work with nlohmann's own conversions (json.get<T>(), Json j = value).
#define CARLOT_JSON_RECORD(Type, ...)                                                                \
    [[maybe_unused]] inline void CarlotJsonWrite(::eng::Json& carlotJson, const Type& carlotValue) { \
        (void)carlotJson;                                                                            \
        (void)carlotValue;                                                                           \
        CARLOT_JSON_FOR_EACH(CARLOT_JSON_WRITE_FIELD, __VA_ARGS__)                                   \
    }                                                                                                \
    [[maybe_unused]] inline void CarlotJsonRead(const ::eng::Json& carlotJson, Type& carlotValue) {  \
        (void)carlotJson;                                                                            \
        (void)carlotValue;                                                                           \
        CARLOT_JSON_FOR_EACH(CARLOT_JSON_READ_FIELD, __VA_ARGS__)                                    \
    }                                                                                                \
    [[maybe_unused]] inline void to_json(::eng::Json& json, const Type& value) {                     \
        json = ::eng::ToJson(value);                                                                 \
    }                                                                                                \
    [[maybe_unused]] inline void from_json(const ::eng::Json& json, Type& value) {                   \
        ::eng::FromJson(json, value);                                                                \
    }
