#include "engine/core/Singleton.h"

#include <vector>

namespace eng {
namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void Singletons::Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void Singletons::ResetAll() {
    // A reset may create or touch other singletons; take the list first.
    auto resets = std::move(Resets());
    Resets().clear();
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace eng
