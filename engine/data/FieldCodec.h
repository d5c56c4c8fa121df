#pragma once
// How a component field's value is written to a template and read back: numbers, text, vectors,
// rotations (as Euler angles), colours, enums, lists, and references to objects of the same
// template (as a path from its root, so a copy of the template points at its own objects).
// Another type gets a FieldCodec specialisation with the same three static functions.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/Json.h"

namespace eng {

// Turns references into text while a tree is written. Objects of the tree become paths from
// its root ("" is the root, "Root/PlayBtn" below it; for a scene the path starts with a root
// object's name). The n-th (n > 0) of several siblings with one name is written "Name[n]".
// An object outside the tree is kept only while a live object is cloned; otherwise it is
// written as null with a warning.
class TemplateWriter {
public:
    // One root for a template; the roots of a scene with asContainer.
    TemplateWriter(std::vector<const GameObject*> roots, bool asContainer, std::vector<Ref<Object>>* outside);

    Json WriteObject(const GameObject* target);
    Json WriteComponent(const Component* target, int indexAmongSameType);
    std::optional<std::string> PathOf(const GameObject* target) const;

    // Where the writer is, for messages ("Car/Wheel: field \"target\" of Follow").
    std::string where;

private:
    Json Outside(const Object* target);

    std::vector<const GameObject*> roots_;
    bool asContainer_;
    std::vector<Ref<Object>>* outside_;
};

// Resolves references while a tree is built, once every object of it exists.
class TemplateReader {
public:
    TemplateReader(std::vector<GameObject*> roots, bool asContainer, const std::vector<Ref<Object>>* outside);

    GameObject* FindPath(std::string_view path) const;
    // null, a path, {"path": p, "index": n} or (while cloning) {"outside": n}.
    bool ReadObject(const Json& value, GameObject*& out);
    template <class T>
    bool ReadComponent(const Json& value, T*& out);

    // Set by a codec that refuses a value for a reason its expected kind does not say.
    void SetProblem(std::string problem) { problem_ = std::move(problem); }
    std::string TakeProblem() { return std::exchange(problem_, {}); }

private:
    // The object a reference names (with the index among components of one type) or an outside object.
    bool ReadTarget(const Json& value, GameObject*& object, int& index, Object*& outside);

    std::vector<GameObject*> roots_;
    bool asContainer_;
    const std::vector<Ref<Object>>* outside_;
    std::string problem_;
};

// Floats are written in their shortest form that reads back as the same float.
Json FloatToJson(float value);
bool JsonToFloat(const Json& value, float& out);
// Euler degrees rounded to 0.001 and kept in [0, 360), so a rotation read from a file and written
// again keeps the numbers it was written with.
Json RotationToJson(const Quaternion& rotation);
bool JsonToRotation(const Json& value, Quaternion& out);
// [r, g, b, a], [r, g, b] or "#RRGGBB" / "#RRGGBBAA"; written as hex text when exact.
Json ColorToJson(const Color& color);
bool JsonToColor(const Json& value, Color& out);
bool JsonToFloats(const Json& value, float* out, size_t count);
Json FloatsToJson(std::initializer_list<float> values);

template <class V>
struct FieldCodec;  // a field of a type without a codec does not compile

template <>
struct FieldCodec<bool> {
    static std::string Expected() { return "true or false"; }
    static Json Write(bool v, TemplateWriter&) { return v; }
    static bool Read(const Json& j, bool& out, TemplateReader&) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    }
};

template <class V>
requires(std::is_integral_v<V> && !std::is_same_v<V, bool>) struct FieldCodec<V> {
    static std::string Expected() { return "a whole number"; }
    static Json Write(V v, TemplateWriter&) { return v; }
    static bool Read(const Json& j, V& out, TemplateReader&) {
        if (j.is_number_unsigned()) {
            auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<V>::max())) return false;
            out = static_cast<V>(u);
            return true;
        }
        if (j.is_number_integer()) {
            auto i = j.get<int64_t>();
            if constexpr (std::is_unsigned_v<V>) {
                if (i < 0 || static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<V>::max()))
                    return false;
            } else {
                if (i < std::numeric_limits<V>::min() || i > std::numeric_limits<V>::max()) return false;
            }
            out = static_cast<V>(i);
            return true;
        }
        if (j.is_number_float()) {  // 3.0 is a whole number; 3.5 is not
            double d = j.get<double>();
            if (d < static_cast<double>(std::numeric_limits<V>::min()) ||
                d > static_cast<double>(std::numeric_limits<V>::max()) || d != std::trunc(d))
                return false;
            out = static_cast<V>(d);
            return true;
        }
        return false;
    }
};

template <>
struct FieldCodec<float> {
    static std::string Expected() { return "a number"; }
    static Json Write(float v, TemplateWriter&) { return FloatToJson(v); }
    static bool Read(const Json& j, float& out, TemplateReader&) { return JsonToFloat(j, out); }
};

template <>
struct FieldCodec<double> {
    static std::string Expected() { return "a number"; }
    static Json Write(double v, TemplateWriter&) { return std::isfinite(v) ? Json(v) : Json(); }
    static bool Read(const Json& j, double& out, TemplateReader&) {
        if (!j.is_number()) return false;
        out = j.get<double>();
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static std::string Expected() { return "a text"; }
    static Json Write(const std::string& v, TemplateWriter&) { return v; }
    static bool Read(const Json& j, std::string& out, TemplateReader&) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    }
};

template <>
struct FieldCodec<Vector2> {
    static std::string Expected() { return "[x, y]"; }
    static Json Write(const Vector2& v, TemplateWriter&) { return FloatsToJson({v.x, v.y}); }
    static bool Read(const Json& j, Vector2& out, TemplateReader&) {
        float f[2];
        if (!JsonToFloats(j, f, 2)) return false;
        out = {f[0], f[1]};
        return true;
    }
};

template <>
struct FieldCodec<Vector3> {
    static std::string Expected() { return "[x, y, z]"; }
    static Json Write(const Vector3& v, TemplateWriter&) { return FloatsToJson({v.x, v.y, v.z}); }
    static bool Read(const Json& j, Vector3& out, TemplateReader&) {
        float f[3];
        if (!JsonToFloats(j, f, 3)) return false;
        out = {f[0], f[1], f[2]};
        return true;
    }
};

template <>
struct FieldCodec<Vector4> {
    static std::string Expected() { return "[x, y, z, w]"; }
    static Json Write(const Vector4& v, TemplateWriter&) { return FloatsToJson({v.x, v.y, v.z, v.w}); }
    static bool Read(const Json& j, Vector4& out, TemplateReader&) {
        float f[4];
        if (!JsonToFloats(j, f, 4)) return false;
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
};

template <>
struct FieldCodec<Quaternion> {
    static std::string Expected() { return "Euler angles [x, y, z]"; }
    static Json Write(const Quaternion& q, TemplateWriter&) { return RotationToJson(q); }
    static bool Read(const Json& j, Quaternion& out, TemplateReader&) { return JsonToRotation(j, out); }
};

template <>
struct FieldCodec<Color> {
    static std::string Expected() { return "a colour ([r, g, b, a] or \"#RRGGBB\")"; }
    static Json Write(const Color& c, TemplateWriter&) { return ColorToJson(c); }
    static bool Read(const Json& j, Color& out, TemplateReader&) { return JsonToColor(j, out); }
};

template <class V>
requires std::is_enum_v<V>
struct FieldCodec<V> {
    using Number = std::underlying_type_t<V>;
    static std::string Expected() { return "a whole number (enum)"; }
    static Json Write(V v, TemplateWriter& w) { return FieldCodec<Number>::Write(static_cast<Number>(v), w); }
    static bool Read(const Json& j, V& out, TemplateReader& r) {
        Number n{};
        if (!FieldCodec<Number>::Read(j, n, r)) return false;
        out = static_cast<V>(n);
        return true;
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static std::string Expected() { return "a list, each " + FieldCodec<V>::Expected(); }
    static Json Write(const std::vector<V>& list, TemplateWriter& w) {
        Json out = Json::array();
        for (const auto& v : list)
            out.push_back(FieldCodec<V>::Write(v, w));
        return out;
    }
    // One wrong element refuses the whole list, so the field keeps what it had.
    static bool Read(const Json& j, std::vector<V>& out, TemplateReader& r) {
        if (!j.is_array()) return false;
        std::vector<V> list;
        list.reserve(j.size());
        for (const auto& item : j) {
            V v{};
            if (!FieldCodec<V>::Read(item, v, r)) return false;
            list.push_back(std::move(v));
        }
        out = std::move(list);
        return true;
    }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    static std::string Expected() { return "a path to an object of this template, or null"; }
    static Json Write(const Ref<GameObject>& ref, TemplateWriter& w) { return w.WriteObject(ref.get()); }
    static bool Read(const Json& j, Ref<GameObject>& out, TemplateReader& r) {
        GameObject* go = nullptr;
        if (!r.ReadObject(j, go)) return false;
        out = go;
        return true;
    }
};

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    static std::string Expected() { return "a path to an object of this template, or null"; }
    static Json Write(const Ref<T>& ref, TemplateWriter& w) {
        T* target = ref.get();
        if (!target) return nullptr;
        auto same = target->gameObject()->template GetComponents<T>();
        int index = 0;
        for (size_t i = 0; i < same.size(); ++i)
            if (same[i] == target) index = static_cast<int>(i);
        return w.WriteComponent(target, index);
    }
    static bool Read(const Json& j, Ref<T>& out, TemplateReader& r) {
        T* target = nullptr;
        if (!r.ReadComponent(j, target)) return false;
        out = target;
        return true;
    }
};

template <class T>
bool TemplateReader::ReadComponent(const Json& value, T*& out) {
    GameObject* object = nullptr;
    Object* outside = nullptr;
    int index = 0;
    if (!ReadTarget(value, object, index, outside)) return false;
    if (outside) {
        out = dynamic_cast<T*>(outside);
        if (!out) SetProblem("the outside object is not of the field's type");
        return out != nullptr;
    }
    if (!object) {
        out = nullptr;
        return true;
    }
    auto same = object->GetComponents<T>();
    if (index < 0 || index >= static_cast<int>(same.size())) {
        // Built in steps: GCC 12 at -O3 takes the one-expression form for an overlapping copy.
        std::string problem = "\"";
        problem += object->transform()->Path();
        problem += "\" has no such component";
        SetProblem(std::move(problem));
        return false;
    }
    out = same[static_cast<size_t>(index)];
    return true;
}

}  // namespace eng
