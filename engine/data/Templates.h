#pragma once
// Templates (prefabs): trees of objects with their transforms and component fields, read from
// JSON files under the assets folder ("UIPrefab\UIStart", "DragCars/1001"). Building one makes
// the whole tree before any of its scripts wakes. The same format clones live objects
// (eng::Instantiate) and makes scenes ("Scenes/MainScene" is a list of root objects).
//
//   {"name": "UIRate", "tag": "Untagged", "layer": 5, "active": true,
//    "transform": {"kind": "RectTransform", "position": [0, 0, 0], "rotation": [0, 0, 0],
//                  "scale": [1, 1, 1], "anchorMin": [0, 0], ...the kind's own fields},
//    "components": [{"type": "UIAnalysis", "fields": {"Component": ["Root", "Root/Close"]}},
//                   {"type": "Glow", "enabled": false, "fields": {...}}],
//    "children": [{"name": "Root", ...}]}
//
// Every key may be left out (name "GameObject", tag "Untagged", layer 0, active, a plain
// "Transform" at the origin, no components, no children). A reference is the path of an object
// from the template's root ("" is the root itself), in a scene from the scene (first part a root
// object's name). Field values (the transform kind's too) are set once every object of the tree
// exists, before any of its scripts wakes. Unknown component types or transform kinds stop the
// build with an error naming them and the file; a field value of the wrong type is logged and the
// field keeps its default.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/FieldCodec.h"

namespace eng {

class Template {
public:
    // source names the template in messages ("template \"DragCars/1001\" (…/DragCars/1001.json)").
    Template(std::string path, std::string source, Json json);

    const std::string& path() const { return path_; }
    const std::string& source() const { return source_; }
    const Json& json() const { return json_; }

    // A new tree of live objects, its root under parent keeping the template's local values.
    // nullptr (with an error naming the file and the fault) when it cannot be built.
    GameObject* Instantiate(Transform* parent = nullptr) const;

private:
    std::string path_;
    std::string source_;
    Json json_;
};

class Templates {
public:
    // The parsed template at a resource path ("\" or "/"), read once and kept; nullptr with an
    // error when the file is missing or is not valid JSON (the parser's message and position).
    static std::shared_ptr<const Template> Load(std::string_view path);
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);

    // A tree from JSON in memory; source names it in messages.
    static GameObject* Build(const Json& object, std::string_view source, Transform* parent = nullptr);
    // The roots of a scene file into the scene being built.
    static bool BuildScene(const Json& roots, std::string_view source);
    // The scene loader SceneManager uses: builds "Scenes/<name>".
    static bool LoadScene(const std::string& name);

    // A live tree in the template format; nullopt (with an error) when one of its components is
    // not in the registry. References to objects outside the tree are written as null.
    static std::optional<Json> Serialize(const GameObject* root);
    static std::optional<Json> SerializeScene(const Scene& scene);
    // A copy of a live tree whose references into the tree point at the copy's own objects and
    // whose references outside it stay as they were. Only registered fields are copied.
    static GameObject* Clone(const GameObject* original, Transform* parent = nullptr);

    // Installs Clone as the engine's cloner and LoadScene as the scene loader; done when the
    // program starts, so only a test that replaced them needs to call it.
    static void Install();
    // Forgets every loaded template (tests that change the files).
    static void ClearCache();
};

}  // namespace eng
