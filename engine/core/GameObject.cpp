/*
 * Keeps an object's components, its active state and its place in a scene, and provides lookup,
 * destruction and cloning. The player holds the list of objects, so creation, searches and
 * destruction go through it. Active state is cached per object against one shared version counter,
 * which has to move before the state is read again after a change. Only the root's scene handle
 * counts for a hierarchy.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Player.h"

namespace eng {

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return Player::Get().NewObject(name, parent);
}

GameObject::~GameObject() {
    ActivityChanged();  // caches of the scene may hold this object or its components
    // Components go before the transform they may still read.
    while (components_.size() > 1)
        components_.pop_back();
    // The loop above pops from the back, so what remains is slot 0, the place ReplaceTransform
    // keeps for the transform.
    components_.clear();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("layer " + std::to_string(layer) + " out of range for " + name_);
        return;
    }
    layer_ = layer;
}

// Walks from this object up to the root, and one switched-off ancestor settles the answer. The
// result is stamped with the current activeVersion_, so it is reused until ActivityChanged moves
// that counter.
void GameObject::CheckActive() const {
    bool active = true;
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) {
            active = false;
            break;
        }
    activeCached_ = active;
    activeCheckedAt_ = activeVersion_;
}

void GameObject::SetActive(bool active) {
    // An object already being destroyed still takes the new flag, and the caches are invalidated,
    // but the player is not asked to deliver callbacks.
    if (activeSelf_ == active || destroying_) {
        if (activeSelf_ != active) ActivityChanged();
        activeSelf_ = active;
        return;
    }
    // The effective state is compared before and after the flip. Switching on a child of an
    // inactive parent changes activeSelf_ but not activeInHierarchy, so the player is not called.
    // Without ActivityChanged in between, the second read would return the cached old value.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    ActivityChanged();
    if (activeInHierarchy() != was) Player::Get().SetActiveRecursive(this, was);
}

Scene* GameObject::scene() const {
    // Children do not consult their own handle, so moving a root to another scene takes its whole
    // hierarchy along.
    int handle = transform_->root()->gameObject()->sceneHandle_;
    for (auto& s : Player::Get().scenes())
        if (s->handle == handle) return s.get();
    return nullptr;
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    StructureChanged();
    // The first transform attached becomes the object's own. This comes before the next assignment
    // so that a transform also gets itself as transform_.
    if (auto* t = dynamic_cast<Transform*>(raw); t && !transform_) transform_ = t;
    raw->transform_ = transform_;
    Player::Get().ComponentAdded(this, raw);
    return raw;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    if (transform_->parent() || transform_->childCount() > 0) {
        Log::Error("cannot change the transform kind of " + name_ + " once it is in a hierarchy");
        return;
    }
    t->gameObject_ = this;
    transform_ = t.get();
    components_[0] = std::move(t);
    // Overwriting slot 0 destroyed the old transform, so every component's cached pointer has to
    // be renewed.
    for (auto& c : components_) c->transform_ = transform_;
}

void GameObject::RemoveComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
    if (it != components_.end()) components_.erase(it);
    StructureChanged();
}

namespace {
GameObject* FindByPath(const std::string& path) {
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (GameObject* go : Player::Get().AllObjects()) {
        if (go->transform()->parent() || go->name() != rootName || !go->activeInHierarchy()) continue;
        if (slash == std::string::npos) return go;
        // For "Canvas/UIStart/PlayBtn" the root is "Canvas" and "UIStart/PlayBtn" is looked up
        // below it. If that is absent or inactive, the search goes on with the next root of the
        // same name.
        Transform* t = go->transform()->Find(path.substr(slash + 1));
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(const std::string& nameOrPath) {
    if (nameOrPath.find('/') != std::string::npos) return FindByPath(nameOrPath);
    for (GameObject* go : Player::Get().AllObjects())
        if (go->name() == nameOrPath && go->activeInHierarchy() && !go->isDestroying()) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* go : Player::Get().AllObjects())
        if (go->tag_ == tag && go->activeInHierarchy() && !go->isDestroying()) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : Player::Get().AllObjects())
        if (go->tag_ == tag && go->activeInHierarchy() && !go->isDestroying()) out.push_back(go);
    return out;
}

void Destroy(Object* object, float delay) {
    if (object) Player::Get().QueueDestroy(object, delay);
}

void DestroyImmediate(Object* object) {
    if (object) Player::Get().DestroyNow(object);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Player& p = Player::Get();
    // A zero handle means the scene has not been made yet; it is created on first use and shared
    // afterwards.
    if (!p.dontDestroyScene) p.dontDestroyScene = p.CreateScene("DontDestroyOnLoad")->handle;
    object->transform()->root()->gameObject()->sceneHandle_ = p.dontDestroyScene;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    const auto& cloner = Player::cloner();
    if (!cloner) {
        Log::Error("Instantiate: no cloner installed (the template module is not linked in)");
        return nullptr;
    }
    // Cloned without a parent, so that the branches below decide how it is placed under one.
    GameObject* clone = cloner(original, nullptr);
    if (!clone) return nullptr;
    Transform* t = clone->transform();
    if (parent && !worldPositionStays) {
        // The clone already holds the original's local values; a detour through world space would
        // lose what a UI rectangle derives its place from (its anchored position). Only the
        // rotation is put back exactly.
        t->SetLocalRotation(original->transform()->localRotation());
        t->SetParent(parent, false);
        return clone;
    }
    // A clone made without a parent stands where the original stands in the world.
    t->SetPosition(original->transform()->position());
    t->SetRotation(original->transform()->rotation());
    // The world pose is set while the clone is still unparented, and the parent is then attached
    // with the request to keep it.
    if (parent) t->SetParent(parent, true);
    return clone;
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    GameObject* clone = Instantiate(original, parent, false);
    if (clone) {
        // Set after parenting, so position and rotation are world values whatever the parent's own
        // pose is.
        clone->transform()->SetPosition(position);
        clone->transform()->SetRotation(rotation);
    }
    return clone;
}

}  // namespace eng
