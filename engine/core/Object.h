/*
 * Lets handles find out that an object is gone without touching its memory. Each object shares a
 * small token with the Refs made from it, and the token lives as long as anyone holds it. Ref
 * reads the token on every access and gives out its raw pointer only while the object is alive. A
 * Ref does not own the object, and a derived class can call MarkDead to turn its handles null
 * before the destructor runs.
 */
#pragma once
// The base of every engine object, and Ref<T>, the checked handle: it turns null once the object
// it names has been destroyed, so a destroyed object counts as absent.
#include <cassert>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace eng {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<LifeToken>& life() const { return life_; }
    uint64_t GetInstanceID() const { return id_; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_;
    uint64_t id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->life() : nullptr) {}
    // Reads the source through get, so converting from a dead handle gives an empty one.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.get()), life_(o.get() ? o.get()->life() : nullptr) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "use of a destroyed or absent object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // Compares through get, so handles to two different destroyed objects are equal, and both
    // equal nullptr.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace eng
