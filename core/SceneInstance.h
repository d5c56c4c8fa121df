#pragma once
// The one instance of a scene component that the game reaches by its class (T::Instance()): set
// when its object wakes, absent again once that object is gone.
#include "engine/core/Object.h"

template <class T>
class SceneInstance {
public:
    static T* Get() { return Slot().get(); }
    static void Set(T* instance) { Slot() = instance; }
    // Only the instance itself leaves; a newer one stays.
    static void Leave(T* instance) {
        if (Slot().get() == instance) Slot().reset();
    }

private:
    static eng::Ref<T>& Slot() {
        static eng::Ref<T> instance;
        return instance;
    }
};
