/*
 * Turns references, floats, rotations and colours into JSON values and back. On writing, an object
 * becomes a path built by walking up its parents; on reading, the path is walked down from the
 * roots, so Segment and Pick must agree on how duplicate names are numbered, and both sides need
 * siblings and roots in the same order. Targets with no path go into a list shared by writer and
 * reader and are stored as an index into it. Readers of values return false on refused input and
 * leave the caller's value untouched.
 */
#include "engine/data/FieldCodec.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/core/Log.h"

namespace eng {
namespace {

// "Name", or "Name[n]" for the n-th later sibling of the same name.
template <class Siblings, class ToObject>
std::string Segment(const GameObject* go, const Siblings& siblings, ToObject toObject) {
    int same = 0;
    for (const auto& s : siblings) {
        const GameObject* sibling = toObject(s);
        // Stopping at the object itself counts only earlier namesakes: the third of three "Wheel"
        // siblings finds two and becomes "Wheel[2]", while the first stays plain "Wheel".
        if (sibling == go) break;
        if (sibling->name() == go->name()) ++same;
    }
    return same == 0 ? go->name() : go->name() + "[" + std::to_string(same) + "]";
}

// Inverse of Segment. A sibling whose full name equals the segment wins before any "[n]" is
// interpreted, so an object really named "Slot[A]" is still found.
template <class Siblings, class ToObject>
GameObject* Pick(const Siblings& level, std::string_view segment, ToObject toObject) {
    for (const auto& s : level)
        if (toObject(s)->name() == segment) return toObject(s);
    // Not a name as written: maybe "Name[n]".
    if (segment.size() < 4 || segment.back() != ']') return nullptr;
    size_t open = segment.rfind('[');
    if (open == std::string_view::npos || open == 0) return nullptr;
    int wanted = 0;
    auto digits = segment.substr(open + 1, segment.size() - open - 2);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), wanted);
    // The number must fill the brackets completely and be at least 1, since Segment writes the
    // first namesake without a suffix; "Wheel[0]" and "Wheel[1x]" find nothing.
    if (ec != std::errc() || end != digits.data() + digits.size() || wanted < 1) return nullptr;
    std::string_view name = segment.substr(0, open);
    int seen = 0;
    for (const auto& s : level)
        if (toObject(s)->name() == name && seen++ == wanted) return toObject(s);
    return nullptr;
}

// Adapters for Segment and Pick, which run over child transforms here but over game objects when
// the level is the list of roots.
const GameObject* OfTransform(const Transform* t) {
    return t->gameObject();
}
GameObject* OfTransformMut(Transform* t) {
    return t->gameObject();
}

// PathOf collects names from the target upwards, so {"Btn", "Panel"} has to be joined backwards
// into "Panel/Btn". An empty list gives "", the path of a template's root.
std::string Join(const std::vector<std::string>& reversed) {
    std::string out;
    for (auto it = reversed.rbegin(); it != reversed.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += *it;
    }
    return out;
}

// Needs at least two characters in text. from_chars accepts a minus sign for an int, so "-5"
// parses and has to be refused by the sign check.
bool HexByte(std::string_view text, float& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + 2, value, 16);
    if (ec != std::errc() || end != text.data() + 2 || value < 0) return false;
    out = static_cast<float>(value) / 255.0f;
    return true;
}

// The byte a channel is exactly, or -1.
int ExactByte(float channel) {
    // Written as a negated range test so that NaN fails it too.
    if (!(channel >= 0.0f && channel <= 1.0f)) return -1;
    long byte = std::lround(channel * 255.0f);
    // Converting back with the same division HexByte uses proves the byte loses nothing. 0.5
    // rounds to 128, but 128/255 is about 0.502, so the result is -1.
    return static_cast<float>(byte) / 255.0f == channel ? static_cast<int>(byte) : -1;
}

// Z, then X, then Y Euler angles in degrees, worked out in double precision and with the pitch
// from atan2 rather than asin: a float quaternion of a 90 degree pitch would otherwise read back
// as 89.98.
std::array<double, 3> EulerDegrees(const Quaternion& rotation) {
    double x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    // The matrix entries below hold only for a unit quaternion, so it is normalised first; one of
    // almost no length has no direction and reads as no rotation.
    double length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 1e-12) return {0, 0, 0};
    x /= length, y /= length, z /= length, w /= length;
    // Entries of the rotation matrix R = Ry Rx Rz.
    double r12 = 2 * (y * z - w * x), r02 = 2 * (x * z + w * y), r22 = 1 - 2 * (x * x + y * y);
    double r10 = 2 * (x * y + w * z), r11 = 1 - 2 * (x * x + z * z);
    double r20 = 2 * (x * z - w * y), r00 = 1 - 2 * (y * y + z * z);
    // r10 and r11 are cos(pitch) times the sine and cosine of the roll, so their hypotenuse is
    // |cos(pitch)|. It is never negative, which keeps the pitch within -90 to 90 degrees.
    double cosPitch = std::hypot(r10, r11);
    double toDegrees = 180.0 / 3.14159265358979323846;
    double ex = std::atan2(-r12, cosPitch);
    // Straight up or down only the sum of yaw and roll is known: all of it goes to the yaw.
    if (cosPitch < 1e-5) return {ex * toDegrees, std::atan2(-r20, r00) * toDegrees, 0};
    return {ex * toDegrees, std::atan2(r02, r22) * toDegrees, std::atan2(r10, r11) * toDegrees};
}

}  // namespace

// ---- writing

TemplateWriter::TemplateWriter(std::vector<const GameObject*> roots, bool asContainer,
                               std::vector<Ref<Object>>* outside)
    : roots_(std::move(roots)), asContainer_(asContainer), outside_(outside) {}

std::optional<std::string> TemplateWriter::PathOf(const GameObject* target) const {
    std::vector<std::string> segments;
    for (const GameObject* go = target; go;) {
        // Tested before the parent, so a template root that itself hangs under another object
        // still ends the path there.
        if (!asContainer_ && !roots_.empty() && go == roots_.front()) return Join(segments);
        const Transform* parent = go->transform()->parent();
        if (parent) {
            segments.push_back(Segment(go, parent->children(), OfTransform));
            go = parent->gameObject();
            continue;
        }
        // A topmost object that is not the template's root, or not one of the container's roots,
        // lies outside the tree and has no path.
        if (!asContainer_ || std::find(roots_.begin(), roots_.end(), go) == roots_.end()) return std::nullopt;
        segments.push_back(Segment(go, roots_, [](const GameObject* g) { return g; }));
        return Join(segments);
    }
    return std::nullopt;
}

Json TemplateWriter::WriteObject(const GameObject* target) {
    if (!target) return nullptr;
    if (auto path = PathOf(target)) return *path;
    return Outside(target);
}

Json TemplateWriter::WriteComponent(const Component* target, int indexAmongSameType) {
    if (!target) return nullptr;
    auto path = PathOf(target->gameObject());
    if (!path) return Outside(target);
    // Index 0 is what ReadTarget assumes when none is given, so the common case stays a plain path
    // string.
    if (indexAmongSameType == 0) return *path;
    Json out = Json::object();
    out["path"] = *path;
    out["index"] = indexAmongSameType;
    return out;
}

Json TemplateWriter::Outside(const Object* target) {
    if (!outside_) {
        Log::Warning(where + ": refers to an object outside the template; written as null");
        return nullptr;
    }
    outside_->push_back(Ref<Object>(const_cast<Object*>(target)));
    Json out = Json::object();
    // The entry was just appended, so its index is the new size minus one; ReadTarget uses it to
    // look up the same list.
    out["outside"] = outside_->size() - 1;
    return out;
}

// ---- reading

TemplateReader::TemplateReader(std::vector<GameObject*> roots, bool asContainer,
                               const std::vector<Ref<Object>>* outside)
    : roots_(std::move(roots)), asContainer_(asContainer), outside_(outside) {}

GameObject* TemplateReader::FindPath(std::string_view path) const {
    if (roots_.empty()) return nullptr;
    GameObject* current = nullptr;
    if (!asContainer_) {
        current = roots_.front();
        if (path.empty()) return current;
    }
    size_t start = 0;
    // With <= a trailing slash still yields a last, empty segment, so "A/" looks for a child with
    // an empty name instead of resolving to A.
    while (start <= path.size()) {
        size_t end = std::min(path.find('/', start), path.size());
        std::string_view segment = path.substr(start, end - start);
        start = end + 1;
        // current is null only for the first segment of a container path, which is looked up among
        // the roots; a failed step returns at once.
        current = current ? Pick(current->transform()->children(), segment, OfTransformMut)
                          : Pick(roots_, segment, [](GameObject* g) { return g; });
        if (!current) return nullptr;
    }
    return current;
}

bool TemplateReader::ReadTarget(const Json& value, GameObject*& object, int& index, Object*& outside) {
    object = nullptr;
    outside = nullptr;
    index = 0;
    // Null is a valid reference to nothing: success with both pointers null, unlike a path that
    // finds no object.
    if (value.is_null()) return true;
    std::string path;
    if (value.is_string()) {
        path = value.get<std::string>();
    } else if (value.is_object() && value.contains("outside")) {
        const Json& n = value["outside"];
        if (!outside_ || !n.is_number_unsigned() || n.get<size_t>() >= outside_->size()) {
            SetProblem("an outside reference means something only while a live object is cloned");
            return false;
        }
        outside = (*outside_)[n.get<size_t>()].get();
        return true;  // a destroyed outside object reads as absent
    } else if (value.is_object() && value.contains("path") && value["path"].is_string()) {
        path = value["path"].get<std::string>();
        if (value.contains("index")) {
            if (!value["index"].is_number_integer()) return false;
            index = value["index"].get<int>();
        }
    } else {
        return false;
    }
    object = FindPath(path);
    if (!object) {
        SetProblem("no object at \"" + path + "\"");
        return false;
    }
    return true;
}

bool TemplateReader::ReadObject(const Json& value, GameObject*& out) {
    GameObject* object = nullptr;
    Object* outside = nullptr;
    int index = 0;
    if (!ReadTarget(value, object, index, outside)) return false;
    out = outside ? dynamic_cast<GameObject*>(outside) : object;
    if (outside && !out) {
        SetProblem("the outside object is not a game object");
        return false;
    }
    return true;
}

// ---- values

Json FloatToJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    if (value == 0.0f) value = 0.0f;  // no "-0" in files
    return json_detail::ShortestDouble(value);
}

bool JsonToFloat(const Json& value, float& out) {
    if (!value.is_number()) return false;
    double d = value.get<double>();
    // Checked before the cast, because converting a double beyond float's range, such as 1e39, is
    // undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

Json FloatsToJson(std::initializer_list<float> values) {
    Json out = Json::array();
    for (float v : values)
        out.push_back(FloatToJson(v));
    return out;
}

bool JsonToFloats(const Json& value, float* out, size_t count) {
    if (!value.is_array() || value.size() != count) return false;
    // Values are gathered here first, so a bad third element leaves out unchanged. The buffer
    // limits count to 4.
    float read[4];
    for (size_t i = 0; i < count; ++i)
        if (!JsonToFloat(value[i], read[i])) return false;
    std::copy(read, read + count, out);
    return true;
}

Json RotationToJson(const Quaternion& rotation) {
    std::array<double, 3> e = EulerDegrees(rotation);
    float rounded[3];
    for (int i = 0; i < 3; ++i) {
        // Rounding comes before wrapping: -0.0004 becomes zero, whereas wrapping first would give
        // 359.9996 and round up to 360. An angle of -90 ends as 270.
        double r = std::round(e[i] * 1000.0) / 1000.0;
        r = std::fmod(r, 360.0);
        if (r < 0.0) r += 360.0;
        if (r >= 360.0) r -= 360.0;
        rounded[i] = static_cast<float>(r);
    }
    return FloatsToJson({rounded[0], rounded[1], rounded[2]});
}

bool JsonToRotation(const Json& value, Quaternion& out) {
    float e[3];
    if (!JsonToFloats(value, e, 3)) return false;
    out = Quaternion::Euler(e[0], e[1], e[2]);
    return true;
}

Json ColorToJson(const Color& color) {
    int r = ExactByte(color.r), g = ExactByte(color.g), b = ExactByte(color.b), a = ExactByte(color.a);
    // One channel that is no exact byte, or lies outside 0 to 1, sends the whole colour to the
    // array form, so no precision is lost.
    if (r < 0 || g < 0 || b < 0 || a < 0) return FloatsToJson({color.r, color.g, color.b, color.a});
    static const char digits[] = "0123456789ABCDEF";
    std::string text = "#";
    auto add = [&](int byte) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    };
    add(r);
    add(g);
    add(b);
    if (a != 255) add(a);  // opaque colours are written #RRGGBB
    return text;
}

bool JsonToColor(const Json& value, Color& out) {
    if (value.is_array()) {
        // A three-element array overwrites only the first three, leaving alpha at 1.
        float c[4] = {1, 1, 1, 1};
        if (value.size() != 3 && value.size() != 4) return false;
        if (!JsonToFloats(value, c, value.size())) return false;
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    Color c;
    std::string_view hex(text);
    // Each substr runs to the end of the text, but HexByte reads just its first two characters;
    // the length check above guarantees they exist.
    if (!HexByte(hex.substr(1), c.r) || !HexByte(hex.substr(3), c.g) || !HexByte(hex.substr(5), c.b))
        return false;
    if (text.size() == 9 && !HexByte(hex.substr(7), c.a)) return false;
    out = c;
    return true;
}

}  // namespace eng
