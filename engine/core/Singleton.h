#pragma once
// Lazily created game singletons. Each registers a reset with one registry, so a test host can
// throw away every manager between games and start from nothing.
#include <functional>
#include <memory>

namespace eng {

class Singletons {
public:
    // Resets run newest first.
    static void Register(std::function<void()> reset);
    static void ResetAll();
};

// X& X::Instance() { return eng::Lazy<X>::Get(); }
template <class T>
class Lazy {
public:
    static T& Get() {
        if (!instance_) {
            instance_ = std::make_unique<T>();
            Singletons::Register([] { instance_.reset(); });
        }
        return *instance_;
    }
    static bool Exists() { return instance_ != nullptr; }

private:
    static inline std::unique_ptr<T> instance_;
};

}  // namespace eng
