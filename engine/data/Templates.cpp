/*
 * Builds GameObject trees from JSON and writes them back to JSON. BuildRoots drives a build:
 * CheckObject looks through all nodes for fatal faults, TreeBuilder::Object creates the objects
 * and components and queues their field values, and ApplyFields sets those values once the whole
 * tree stands. WriteObject goes the other way, and Clone joins the two by writing the original and
 * building from the result. Parsed template files stay in a cache shared by all callers until
 * ClearCache. Install hands the cloning and scene loading functions to Player and SceneManager
 * while the program's statics are set up.
 */
#include "engine/data/Templates.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"

namespace eng {
namespace {

// Made on the first call, so it can be used while other statics are still being set up. The shared
// pointers let a template already handed out outlive ClearCache.
std::map<std::string, std::shared_ptr<const Template>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Template>> cache;
    return cache;
}

// Makes the cache key: "a\b" and "a/b" share one entry. Doubled slashes and "." parts stay, so
// "a//b" gets an entry of its own.
std::string Normalise(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

// The demangler allocates its result with malloc and leaves freeing it to the caller. On failure
// the raw type name is used, and free accepts the null pointer.
std::string Demangle(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

// Keeps log lines short: a dump of 100 bytes becomes its first 77 plus "...", 80 in all.
std::string Shown(const Json& value) {
    std::string text = value.dump();
    return text.size() > 80 ? text.substr(0, 77) + "..." : text;
}

// Builds the place named in messages: "Canvas" and "Button" give "Canvas/Button", and a root has
// just its own name.
std::string Child(const std::string& where, const std::string& name) {
    return where.empty() ? name : where + "/" + name;
}

// Messages about one template, each naming it; a fatal one stops the build.
struct Report {
    std::string source;
    bool fatal = false;
    // Only sets the flag and returns, so checking goes on and one run can log several faults.
    // BuildRoots reads the flag after the last node.
    void Fatal(const std::string& where, const std::string& text) {
        Log::Error(source + ": " + (where.empty() ? "" : where + ": ") + text);
        fatal = true;
    }
    // For a value of the wrong kind: logged as an error, but the build goes on without it. Warn is
    // for input that is ignored.
    void Bad(const std::string& where, const std::string& text) {
        Log::Error(source + ": " + where + ": " + text);
    }
    void Warn(const std::string& where, const std::string& text) {
        Log::Warning(source + ": " + where + ": " + text);
    }
};

// The keys the builder knows; others are warned about. A key that WriteObject starts to write must
// be added here too, or reading it back logs a warning.
const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "transform", "components", "children"};
const char* const kTransformKeys[] = {"kind", "position", "rotation", "scale"};
const char* const kComponentKeys[] = {"type", "enabled", "fields"};

template <size_t N>
bool IsOneOf(const std::string& key, const char* const (&keys)[N]) {
    return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
}

// A missing name and one that is not a text both give "GameObject". Checking and building share
// this, so their messages name the same place; Attributes reports the wrong type.
std::string NameOf(const Json& node) {
    auto it = node.find("name");
    return it != node.end() && it->is_string() ? it->get<std::string>() : "GameObject";
}

// ---- checking: every fault that stops a build is found before any object exists

// Objects deeper than this are refused, so checking and building never run out of stack.
constexpr int kMaxObjectDepth = 64;

// Checks node and everything below it without creating anything. TreeBuilder relies on the result:
// it uses registry entries and reads "type" and "kind" without testing them again, so a new
// assumption there needs a check here.
void CheckObject(const Json& node, const std::string& parentWhere, Report& report, int depth = 1) {
    // Roots have depth 1, so 64 levels pass and an object on the 65th is refused before its own
    // children are visited.
    if (depth > kMaxObjectDepth) {
        report.Fatal(parentWhere, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        return;
    }
    if (!node.is_object()) {
        report.Fatal(parentWhere, "an object must be a JSON object, not " + Shown(node));
        return;
    }
    std::string where = Child(parentWhere, NameOf(node));
    std::string kind = "Transform";
    if (auto t = node.find("transform"); t != node.end()) {
        // When the transform is not an object, end() stands for "no kind", and kind keeps its
        // default "Transform". TreeBuilder::Object uses the same default for a missing kind, and
        // the two must agree.
        auto named = t->is_object() ? t->find("kind") : t->end();
        if (!t->is_object())
            report.Fatal(where, "\"transform\" must be a JSON object");
        else if (named != t->end() && !named->is_string())
            report.Fatal(where, "the transform kind must be a text");
        else if (named != t->end())
            kind = named->get<std::string>();
    }
    if (!ComponentRegistry::FindTransformKind(kind))
        report.Fatal(where, "unknown transform kind \"" + kind + "\" (not in the component registry)");
    if (auto list = node.find("components"); list != node.end()) {
        if (!list->is_array()) {
            report.Fatal(where, "\"components\" must be a list");
        } else {
            for (const Json& c : *list) {
                auto type = c.is_object() ? c.find("type") : c.end();
                // The order of the tests matters: type may be dereferenced only once the entry is
                // known to be an object that has the key.
                if (!c.is_object() || type == c.end() || !type->is_string()) {
                    report.Fatal(where,
                                 "a component must be an object with a \"type\" text, not " + Shown(c));
                    continue;
                }
                if (!ComponentRegistry::Find(type->get<std::string>()))
                    report.Fatal(where, "unknown component type \"" + type->get<std::string>() +
                                            "\" (not in the component registry)");
                if (auto fields = c.find("fields"); fields != c.end() && !fields->is_object())
                    report.Fatal(where,
                                 "the fields of " + type->get<std::string>() + " must be a JSON object");
            }
        }
    }
    if (auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) {
            report.Fatal(where, "\"children\" must be a list");
            return;
        }
        for (const Json& child : *children)
            CheckObject(child, where, report, depth + 1);
    }
}

// ---- building

class TreeBuilder {
public:
    explicit TreeBuilder(Report& report) : report_(report) {}

    // Creates the object for node, then its children depth first in list order, and returns it.
    // The node must have passed CheckObject. Only calls with root set add to roots_.
    GameObject* Object(const Json& node, Transform* parent, const std::string& parentWhere, bool root);
    // Field values wait until every object exists, so references find their targets.
    void ApplyFields(TemplateReader& reader);
    const std::vector<Ref<GameObject>>& roots() const { return roots_; }

private:
    // The values of one component or transform, waiting for ApplyFields. The values pointer leads
    // into the caller's JSON, which must stay alive and unchanged until then. The transform flag
    // marks values that share their JSON object with the standard transform keys.
    struct FieldWork {
        Component* target;
        const ComponentType* type;
        const Json* values;
        std::string where;
        bool transform;
    };
    void Attributes(GameObject* go, const Json& node, const std::string& where);
    void TransformValues(GameObject* go, const Json& t, const ComponentType* kind, const std::string& where);
    void Components(GameObject* go, const Json& list, const std::string& where);

    Report& report_;
    std::vector<FieldWork> work_;
    std::vector<Ref<GameObject>> roots_;
};

GameObject* TreeBuilder::Object(const Json& node, Transform* parent, const std::string& parentWhere,
                                bool root) {
    std::string name = NameOf(node);
    std::string where = Child(parentWhere, name);
    // Stands in for a missing "transform", so the code below needs no second path. It dies with
    // this call, so its address must not reach work_.
    const Json empty = Json::object();
    auto t = node.find("transform");
    const Json& transform = t != node.end() ? *t : empty;
    std::string kindName = transform.value("kind", std::string("Transform"));
    const ComponentType* kind = ComponentRegistry::FindTransformKind(kindName);
    GameObject* go = kind->create(name, parent);
    // Recorded before anything else is done to the object, so BuildRoots can destroy the tree if a
    // later step throws.
    if (root) roots_.push_back(go);
    // Inactive before any component is added: its scripts then wake only when it is activated.
    if (auto active = node.find("active"); active != node.end()) {
        if (!active->is_boolean())
            report_.Bad(where,
                        "\"active\" wants true or false, got " + Shown(*active) + "; kept the default");
        else if (!active->get<bool>())
            go->SetActive(false);
    }
    Attributes(go, node, where);
    TransformValues(go, transform, kind, where);
    if (auto list = node.find("components"); list != node.end()) Components(go, *list, where);
    if (auto children = node.find("children"); children != node.end())
        for (const Json& child : *children)
            Object(child, go->transform(), where, false);
    return go;
}

// The name was given when the object was created, so only its type is looked at here. A wrong
// value is logged and skipped, and the remaining keys are still applied.
void TreeBuilder::Attributes(GameObject* go, const Json& node, const std::string& where) {
    for (const auto& [key, value] : node.items()) {
        if (!IsOneOf(key, kObjectKeys)) report_.Warn(where, "unknown key \"" + key + "\"; ignored");
    }
    if (auto name = node.find("name"); name != node.end() && !name->is_string())
        report_.Bad(where, "\"name\" wants a text, got " + Shown(*name) + "; kept the default");
    if (auto tag = node.find("tag"); tag != node.end()) {
        if (tag->is_string())
            go->SetTag(tag->get<std::string>());
        else
            report_.Bad(where, "\"tag\" wants a text, got " + Shown(*tag) + "; kept the default");
    }
    if (auto layer = node.find("layer"); layer != node.end()) {
        // The range is tested in 64 bits before the value is narrowed: 4294967296 would turn into
        // 0 as a 32-bit int and pass. 3.0 is refused as well, since JSON for Modern C++ stores it
        // as a float.
        if (layer->is_number_integer() && layer->get<int64_t>() >= 0 && layer->get<int64_t>() <= 31)
            go->SetLayer(layer->get<int>());
        else
            report_.Bad(
                where, "\"layer\" wants a whole number 0 to 31, got " + Shown(*layer) + "; kept the default");
    }
}

void TreeBuilder::TransformValues(GameObject* go, const Json& t, const ComponentType* kind,
                                  const std::string& where) {
    Transform* transform = go->transform();
    // Shared by position and scale, and read only after JsonToFloats has returned true.
    float v[3];
    if (auto p = t.find("position"); p != t.end()) {
        if (JsonToFloats(*p, v, 3))
            transform->SetLocalPosition({v[0], v[1], v[2]});
        else
            report_.Bad(where, "\"position\" wants [x, y, z], got " + Shown(*p) + "; kept the default");
    }
    if (auto r = t.find("rotation"); r != t.end()) {
        Quaternion q;
        if (JsonToRotation(*r, q))
            transform->SetLocalRotation(q);
        else
            report_.Bad(where,
                        "\"rotation\" wants Euler angles [x, y, z], got " + Shown(*r) + "; kept the default");
    }
    if (auto s = t.find("scale"); s != t.end()) {
        if (JsonToFloats(*s, v, 3))
            transform->SetLocalScale({v[0], v[1], v[2]});
        else
            report_.Bad(where, "\"scale\" wants [x, y, z], got " + Shown(*s) + "; kept the default");
    }
    // Queues the whole transform object, whose remaining keys are fields of its kind. The size
    // test also keeps out the local empty object of TreeBuilder::Object, whose address would
    // dangle by the time ApplyFields runs.
    if (t.size() > 0) work_.push_back({transform, kind, &t, where, true});
}

void TreeBuilder::Components(GameObject* go, const Json& list, const std::string& where) {
    for (const Json& entry : list) {
        // CheckObject has made sure that "type" is a text and is registered, so neither at() nor
        // the pointer needs a test here.
        const ComponentType* type = ComponentRegistry::Find(entry.at("type").get<std::string>());
        Component* c = type->add(*go);
        for (const auto& [key, value] : entry.items())
            if (!IsOneOf(key, kComponentKeys))
                report_.Warn(where, "unknown key \"" + key + "\" on " + type->name + "; ignored");
        if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
            // Null for a component that does not derive from Behaviour; such a component has no
            // enabled state to set.
            auto* behaviour = dynamic_cast<Behaviour*>(c);
            if (!enabled->is_boolean())
                report_.Bad(where, "\"enabled\" of " + type->name + " wants true or false, got " +
                                       Shown(*enabled) + "; kept the default");
            else if (!behaviour)
                report_.Warn(where, type->name + " cannot be disabled; \"enabled\" ignored");
            else
                behaviour->SetEnabled(enabled->get<bool>());  // before it wakes, so no OnEnable
        }
        if (auto fields = entry.find("fields"); fields != entry.end())
            work_.push_back({c, type, &*fields, where, false});
    }
}

void TreeBuilder::ApplyFields(TemplateReader& reader) {
    for (const FieldWork& w : work_) {
        for (const auto& [key, value] : w.values->items()) {
            // TransformValues has applied these keys already. Without the skip, "position" would
            // be looked up as a field of the transform kind.
            if (w.transform && IsOneOf(key, kTransformKeys)) continue;
            const FieldInfo* field = w.type->FindField(key);
            if (!field) {
                report_.Warn(w.where, w.type->name + " has no field \"" + key + "\"; ignored");
                continue;
            }
            if (field->read(*w.target, value, reader)) continue;
            std::string problem = reader.TakeProblem();
            report_.Bad(w.where, "field \"" + key + "\" of " + w.type->name + " wants " + field->expected +
                                     ", got " + Shown(value) + (problem.empty() ? "" : " (" + problem + ")") +
                                     "; kept the default");
        }
    }
}

// Builds every node as a root under parent inside one awake scope: no script wakes before the
// whole tree has its components and field values. Empty when the template cannot be built.
std::vector<GameObject*> BuildRoots(const std::vector<const Json*>& nodes, bool asContainer,
                                    Transform* parent, const std::string& source,
                                    const std::vector<Ref<Object>>* outside) {
    Report report{source};
    // Every node is checked before the flag is read, so faults in several roots show up in one
    // run. Returning here leaves nothing to undo, as no object exists yet.
    for (const Json* node : nodes)
        CheckObject(*node, "", report);
    if (report.fatal) return {};
    // Declared outside the try block, so the scope is still open when the catch block destroys a
    // half-built tree. The builder is outside for the same purpose: its roots must be reachable
    // there.
    Player::AwakeScope scope;
    TreeBuilder builder(report);
    try {
        std::vector<GameObject*> roots;
        for (const Json* node : nodes)
            roots.push_back(builder.Object(*node, parent, "", true));
        // Takes the finished list of roots, so it can only be made after the loop above, and
        // before any field is read.
        TemplateReader reader(roots, asContainer, outside);
        builder.ApplyFields(reader);
        return roots;
    } catch (const std::exception& e) {
        Log::Error(source + ": building stopped: " + e.what());
        // The builder's own list is used because the vector in the try block is gone, and because
        // it also holds a root whose Object call threw before returning.
        for (const auto& root : builder.roots())
            DestroyImmediate(root.get());
        return {};
    }
}

// ---- writing

Json WriteFields(const Component& c, const ComponentType& type, TemplateWriter& w, const std::string& where) {
    Json fields = Json::object();
    for (const FieldInfo& f : type.fields) {
        // Set anew for each field, so during a write the writer holds the object's path, the field
        // and its type.
        w.where = where + ": field \"" + f.name + "\" of " + type.name;
        fields[f.name] = f.write(c, w);
    }
    return fields;
}

// Writes go and everything below it with the keys TreeBuilder reads. One unregistered transform
// kind or component anywhere in the tree makes the whole result nullopt, so a caller never gets a
// tree with parts left out.
std::optional<Json> WriteObject(const GameObject* go, TemplateWriter& w) {
    std::string where = go->transform()->Path();
    Json out = Json::object();
    out["name"] = go->name();
    out["tag"] = go->tag();
    out["layer"] = go->layer();
    out["active"] = go->activeSelf();

    const Transform* t = go->transform();
    // typeid of a dereferenced polymorphic object gives its real type, so a transform of a derived
    // class finds its own entry.
    const ComponentType* kind = ComponentRegistry::FindType(typeid(*t));
    if (!kind || !kind->transformKind) {
        Log::Error("cannot write \"" + where + "\": its transform kind " + Demangle(typeid(*t)) +
                   " is not in the component registry");
        return std::nullopt;
    }
    Json transform = Json::object();
    transform["kind"] = kind->name;
    transform["position"] = FieldCodec<Vector3>::Write(t->localPosition(), w);
    transform["rotation"] = RotationToJson(t->localRotation());
    transform["scale"] = FieldCodec<Vector3>::Write(t->localScale(), w);
    Json kindFields = WriteFields(*t, *kind, w, where);
    // The kind's own fields go beside the standard keys in one object. A field must not be called
    // "kind", "position", "rotation" or "scale": it would overwrite that key here, and ApplyFields
    // would skip it on reading.
    for (auto& [key, value] : kindFields.items())
        transform[key] = std::move(value);
    out["transform"] = std::move(transform);

    Json components = Json::array();
    for (const auto& c : go->components()) {
        // The transform has been written under its own key; listed again, it would be refused just
        // below as a transform kind among the components.
        if (c.get() == t) continue;
        const Component& component = *c;
        const ComponentType* type = ComponentRegistry::FindType(typeid(component));
        if (!type || type->transformKind) {
            Log::Error("cannot write \"" + where + "\": its component " + Demangle(typeid(component)) +
                       " is not in the component registry");
            return std::nullopt;
        }
        Json entry = Json::object();
        entry["type"] = type->name;
        // Written only when false, because a missing "enabled" leaves the behaviour as it was
        // created.
        if (auto* b = dynamic_cast<const Behaviour*>(&component); b && !b->enabled())
            entry["enabled"] = false;
        Json fields = WriteFields(component, *type, w, where);
        if (!fields.empty()) entry["fields"] = std::move(fields);
        components.push_back(std::move(entry));
    }
    // Empty lists are left out; the builder treats a missing "components" or "children" as none.
    if (!components.empty()) out["components"] = std::move(components);

    Json children = Json::array();
    for (const Transform* child : t->children()) {
        auto written = WriteObject(child->gameObject(), w);
        if (!written) return std::nullopt;
        children.push_back(std::move(*written));
    }
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

// Builds a single object, while scenes go to BuildRoots directly with all their roots. Null means
// the object was refused or the build stopped, and the log says why.
GameObject* BuildOne(const Json& object, const std::string& source, Transform* parent,
                     const std::vector<Ref<Object>>* outside) {
    if (!object.is_object()) {
        Log::Error(source + ": a template must be one JSON object (a list of objects is a scene)");
        return nullptr;
    }
    auto roots = BuildRoots({&object}, false, parent, source, outside);
    return roots.empty() ? nullptr : roots.front();
}

// The initialiser runs Install during static setup. Install returns nothing, so the comma
// expression supplies the value for the constant, which exists only for this effect.
[[maybe_unused]] const bool gInstalled = (Templates::Install(), true);

}  // namespace

// ---- Template

Template::Template(std::string path, std::string source, Json json)
    : path_(std::move(path)), source_(std::move(source)), json_(std::move(json)) {}

// Leaves the template unchanged, so one template can be built from again and again. The queued
// field work points into json_, so the template must live until the call returns.
GameObject* Template::Instantiate(Transform* parent) const {
    return BuildOne(json_, source_, parent, nullptr);
}

// ---- Templates

std::shared_ptr<const Template> Templates::Load(std::string_view path) {
    std::string key = Normalise(path);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Find supplies the file name for messages; LoadText then resolves the same path with the same
    // default endings.
    auto file = Resources::Find(path);
    auto text = file ? Resources::LoadText(path) : std::nullopt;
    if (!text) {
        Log::Error("template \"" + key + "\" not found in " + Resources::Root());
        // Failures are not cached, neither here nor after a parse error, so a later Load tries the
        // file again.
        return nullptr;
    }
    std::string source = "template \"" + key + "\" (" + file->string() + ")";
    auto json = ParseJson(*text, source);  // logs the parser's message and position
    if (!json) return nullptr;
    auto loaded = std::make_shared<const Template>(key, source, std::move(*json));
    cache[key] = loaded;
    return loaded;
}

GameObject* Templates::Instantiate(std::string_view path, Transform* parent) {
    // The local shared pointer keeps the template alive through the build, even if the cache is
    // cleared meanwhile.
    auto loaded = Load(path);
    return loaded ? loaded->Instantiate(parent) : nullptr;
}

GameObject* Templates::Build(const Json& object, std::string_view source, Transform* parent) {
    return BuildOne(object, std::string(source), parent, nullptr);
}

bool Templates::BuildScene(const Json& roots, std::string_view source) {
    if (!roots.is_array()) {
        Log::Error(std::string(source) + ": a scene must be a list of root objects");
        return false;
    }
    std::vector<const Json*> nodes;
    for (const Json& node : roots)
        nodes.push_back(&node);
    // A scene without objects is a success. It has to be answered here, because BuildRoots returns
    // an empty list both for no nodes and for a failed build.
    if (nodes.empty()) return true;
    return !BuildRoots(nodes, true, nullptr, std::string(source), nullptr).empty();
}

bool Templates::LoadScene(const std::string& name) {
    // "Main" loads the template "Scenes/Main" and so shares the cache and the error messages of
    // Load.
    auto loaded = Load("Scenes/" + name);
    return loaded && BuildScene(loaded->json(), loaded->source());
}

std::optional<Json> Templates::Serialize(const GameObject* root) {
    if (!root) return std::nullopt;
    // No list for outside references is passed here or in SerializeScene; only Clone, whose JSON
    // is used at once in the same process, has one.
    TemplateWriter writer({root}, false, nullptr);
    return WriteObject(root, writer);
}

std::optional<Json> Templates::SerializeScene(const Scene& scene) {
    auto live = scene.GetRootGameObjects();
    // The writer gets all roots before the first is written, matching the reader in BuildRoots,
    // which also starts with the full list.
    TemplateWriter writer(std::vector<const GameObject*>(live.begin(), live.end()), true, nullptr);
    Json roots = Json::array();
    for (const GameObject* root : live) {
        auto written = WriteObject(root, writer);
        if (!written) return std::nullopt;
        roots.push_back(std::move(*written));
    }
    return roots;
}

GameObject* Templates::Clone(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    std::string source = "a copy of \"" + original->transform()->Path() + "\"";
    // One list serves both halves of the copy: the writer gets it while the original is written,
    // and the build gets the same list for reading. It must stay unchanged in between and outlive
    // the build.
    std::vector<Ref<Object>> outside;
    TemplateWriter writer({original}, false, &outside);
    auto json = WriteObject(original, writer);
    if (!json) {
        Log::Error("cannot make " + source);
        return nullptr;
    }
    // The copy goes through the same checks as a file, so an original nested deeper than 64 levels
    // is refused and gives null.
    return BuildOne(*json, source, parent, &outside);
}

// After this, copying through Player leads to Clone and loading through SceneManager to LoadScene.
// The lambdas capture nothing, so they depend on no object's lifetime.
void Templates::Install() {
    Player::SetCloner([](const GameObject* original, Transform* parent) { return Clone(original, parent); });
    SceneManager::SetLoader([](const std::string& name) { return LoadScene(name); });
}

// The next Load of each path reads its file again; templates that callers still hold stay valid
// with their old content.
void Templates::ClearCache() {
    Cache().clear();
}

}  // namespace eng
