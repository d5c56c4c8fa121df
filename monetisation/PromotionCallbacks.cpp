/*
 * Keeps the tap handlers in one list that a player reset clears, and refuses empty handlers, since
 * calling one would throw.
 */
#include "monetisation/PromotionCallbacks.h"

#include "engine/core/Player.h"

namespace PromotionCallbacks {

ClickListeners::ClickListeners() {
    eng::Player::OnReset([this] { acts_.clear(); });
}

void ClickListeners::Add(Act act) {
    if (act) acts_.push_back(std::move(act));
}

void ClickListeners::Tell(const std::string& packageId) const {
    auto acts = acts_;  // a handler may add another
    for (auto& act : acts) act(packageId);
}

}  // namespace PromotionCallbacks
