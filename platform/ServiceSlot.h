#pragma once
// The one installed instance of a platform service. It holds a stand-in made on first use until
// something else is installed (the launch installs the configured ones, tests install fakes); a
// new game (eng::Singletons::ResetAll) forgets it.
#include <memory>
#include <mutex>

#include "engine/core/Singleton.h"

template <class T>
class ServiceSlot {
public:
    using Factory = std::shared_ptr<T> (*)();

    static std::shared_ptr<T> Get(Factory makeDefault) {
        std::lock_guard lock(mutex_);
        if (!service_) service_ = makeDefault();
        RegisterResetOnce();
        return service_;
    }

    static void Set(std::shared_ptr<T> service) {
        std::shared_ptr<T> old;
        std::lock_guard lock(mutex_);
        old = std::move(service_);
        service_ = std::move(service);
        RegisterResetOnce();
    }

private:
    // Called with mutex_ held; the registry forgets its entries on every reset.
    static void RegisterResetOnce() {
        if (registered_) return;
        registered_ = true;
        eng::Singletons::Register([] {
            std::shared_ptr<T> old;
            {
                std::lock_guard lock(mutex_);
                old = std::move(service_);
                registered_ = false;
            }
            // old goes here, outside the lock: a stand-in may still write its last events.
        });
    }

    static inline std::mutex mutex_;
    static inline std::shared_ptr<T> service_;
    static inline bool registered_ = false;
};
