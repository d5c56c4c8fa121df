#pragma once
// Components live on game objects. Behaviour adds the lifecycle the frame loop calls.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    // Kept with the component (set when it joins its object), since scripts ask for it constantly.
    Transform* transform() const { return transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

private:
    friend class GameObject;
    friend class Player;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;
};

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Lifecycle, in the order the frame loop calls it.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*c*/) {}
    virtual void OnCollisionStay(const Collision& /*c*/) {}
    virtual void OnCollisionExit(const Collision& /*c*/) {}

    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Routines run after Update, belong to this behaviour, and stop when its object is
    // deactivated or destroyed. The first part runs at once, inside this call.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    int runningRoutines() const;

    // The per-frame calls the frame loop makes. A behaviour whose class leaves one of them as
    // Behaviour's own empty call is not visited for it at all (GameObject::AddComponent tells).
    enum Runs : uint8_t { kRunsFixedUpdate = 1, kRunsUpdate = 2, kRunsLateUpdate = 4, kRunsAll = 7 };
    template <class T>
    static constexpr uint8_t RunsOf();

    // The contact calls, told the same way: physics calls only the behaviours whose class has the
    // call of the contact's kind, and skips a contact no behaviour of either side wants.
    enum Handles : uint8_t {
        kHandlesTriggerEnter = 1,
        kHandlesTriggerStay = 2,
        kHandlesTriggerExit = 4,
        kHandlesCollisionEnter = 8,
        kHandlesCollisionStay = 16,
        kHandlesCollisionExit = 32,
        kHandlesAll = 63
    };
    template <class T>
    static constexpr uint8_t HandlesOf();
    uint8_t handles() const { return handles_; }

private:
    friend class Player;
    friend class GameObject;
    uint8_t runs_ = kRunsAll;
    uint8_t handles_ = kHandlesAll;  // a behaviour not added by its class gets every call
    bool routineOwner_ = false;  // in the player's list of behaviours with routines
    size_t phaseSlot_[3] = {0, 0, 0};  // places in the player's per-call lists
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered and OnDisable not yet
    bool registered_ = false;
    size_t slot_ = 0;  // place in the player's behaviour list
    std::vector<std::unique_ptr<RoutineState>> routines_;
};

// A class declares its own call when naming it in the class does not name Behaviour's; a call it
// cannot be asked about (not accessible, ambiguous) counts as its own, so it is always made.
template <class T>
constexpr uint8_t Behaviour::RunsOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        using Call = void (Behaviour::*)();
        uint8_t runs = 0;
        if (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Call>; }) runs |= kRunsFixedUpdate;
        if (!requires { requires std::is_same_v<decltype(&T::Update), Call>; }) runs |= kRunsUpdate;
        if (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Call>; }) runs |= kRunsLateUpdate;
        return runs;
    }
}

template <class T>
constexpr uint8_t Behaviour::HandlesOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        using OnTrigger = void (Behaviour::*)(Collider*);
        using OnCollision = void (Behaviour::*)(const Collision&);
        uint8_t handles = 0;
        if (!requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger>; })
            handles |= kHandlesTriggerEnter;
        if (!requires { requires std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger>; })
            handles |= kHandlesTriggerStay;
        if (!requires { requires std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger>; })
            handles |= kHandlesTriggerExit;
        if (!requires { requires std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision>; })
            handles |= kHandlesCollisionEnter;
        if (!requires { requires std::is_same_v<decltype(&T::OnCollisionStay), OnCollision>; })
            handles |= kHandlesCollisionStay;
        if (!requires { requires std::is_same_v<decltype(&T::OnCollisionExit), OnCollision>; })
            handles |= kHandlesCollisionExit;
        return handles;
    }
}

}  // namespace eng
