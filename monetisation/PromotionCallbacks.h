#pragma once
// What the cross-promotion slots share about their callbacks: one-shot callbacks that clear
// themselves as they run, and the lists of handlers told the package id of every tap (a new game
// starts them empty).
#include <functional>
#include <string>
#include <vector>

namespace PromotionCallbacks {

inline void RunOnce(std::function<void()>& act) {
    if (!act) return;
    auto run = std::move(act);
    act = nullptr;
    run();
}

class ClickListeners {
public:
    using Act = std::function<void(const std::string&)>;
    ClickListeners();
    void Add(Act act);
    // Each handler of the moment, in the order they were added.
    void Tell(const std::string& packageId) const;

private:
    std::vector<Act> acts_;
};

}  // namespace PromotionCallbacks
