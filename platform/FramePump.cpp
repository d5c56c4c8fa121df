#include "platform/FramePump.h"

#include "engine/core/Player.h"

namespace {
// Counts games: every Player::Reset drops the hooks of the game before it.
unsigned& Generation() {
    static unsigned generation = [] {
        eng::Player::OnReset([] { ++Generation(); });
        return 1u;
    }();
    return generation;
}
}  // namespace

void FramePump::Ensure(std::weak_ptr<void> owner, std::function<void()> tick) {
    if (generation_ == Generation()) return;
    generation_ = Generation();
    auto id = std::make_shared<int>(0);
    auto hook = [owner = std::move(owner), tick = std::move(tick), id] {
        auto alive = owner.lock();  // a callback may replace the stand-in while it ticks
        if (!alive) {
            eng::Player::Get().RemoveHook(*id);
            return;
        }
        tick();
    };
    *id = eng::Player::Get().AddHook(eng::FramePhase::Input, std::move(hook), 100);
}
