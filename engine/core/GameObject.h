#pragma once
// A named object in a scene: a transform, a layer, a tag, an active flag and its components.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace eng {

struct Scene;

class GameObject : public Object {
public:
    // A new object in the scene being built (or the active scene), under parent when given.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    // The same with a transform of a derived kind (the UI's RectTransform).
    template <class TTransform>
    static GameObject* CreateWith(const std::string& name, Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(const std::string& n) { name_ = n; }
    const std::string& tag() const { return tag_; }
    void SetTag(const std::string& t) { tag_ = t; }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // Cached until any object is switched on or off or changes its parent.
    bool activeInHierarchy() const {
        if (activeCheckedAt_ != activeVersion_) CheckActive();
        return activeCached_;
    }
    void SetActive(bool active);

    // Grows whenever an object is switched on or off, reparented, reordered among its siblings or
    // gains or loses a component, or a behaviour is enabled or disabled: caches built from the
    // scene's structure (the UI's draw order) are rebuilt when it moved.
    static uint64_t structureVersion() { return structureVersion_; }
    static void StructureChanged() { ++structureVersion_; }
    // The same, for a change that can also turn an object's activeInHierarchy.
    static void ActivityChanged() {
        ++activeVersion_;
        ++structureVersion_;
    }

    Transform* transform() const { return transform_; }
    Scene* scene() const;
    bool isDestroying() const { return destroying_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first active object of that name, or of that path ("Canvas/UIStart/PlayBtn").
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class Player;
    friend class Transform;
    friend class Behaviour;
    friend void DontDestroyOnLoad(GameObject* object);
    GameObject() = default;
    Component* Attach(std::unique_ptr<Component> c);
    void ReplaceTransform(std::unique_ptr<Transform> t);
    void RemoveComponent(Component* c);
    void CheckActive() const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    int sceneHandle_ = 0;
    size_t index_ = 0;  // slot in the player's object list
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    mutable uint64_t activeCheckedAt_ = 0;  // activeVersion_ when activeCached_ was worked out
    mutable bool activeCached_ = false;
    static inline uint64_t activeVersion_ = 1;
    static inline uint64_t structureVersion_ = 1;
};

// Destroys at the end of the frame (or after delay seconds of scaled time).
void Destroy(Object* object, float delay = 0.0f);
template <class T>
void Destroy(const Ref<T>& ref, float delay = 0.0f) {
    if (T* p = ref.get()) Destroy(static_cast<Object*>(p), delay);
}
void DestroyImmediate(Object* object);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);
// Clones a live object with its children and components.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* component, Transform* parent = nullptr) {
    GameObject* clone = Instantiate(component->gameObject(), parent);
    return clone ? clone->template GetComponent<T>() : nullptr;
}

// ---- templates

template <class TTransform>
GameObject* GameObject::CreateWith(const std::string& name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    GameObject* go = Create(name, nullptr);
    go->ReplaceTransform(std::make_unique<TTransform>());
    if (parent) go->transform_->SetParent(parent, false);
    return go;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        auto* b = static_cast<Behaviour*>(c.get());
        b->runs_ = Behaviour::RunsOf<T>();
        b->handles_ = Behaviour::HandlesOf<T>();
    }
    return static_cast<T*>(Attach(std::move(c)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* p = GetComponent<T>()) return p;
    for (Transform* child : transform_->children())
        if (T* p = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* p : GetComponents<T>()) out.push_back(p);
    for (Transform* child : transform_->children()) {
        auto more = child->gameObject()->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* p = t->gameObject()->GetComponent<T>()) return p;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace eng
