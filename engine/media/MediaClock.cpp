#include "engine/media/MediaClock.h"

#include <algorithm>

#include "engine/core/Player.h"
#include "engine/core/Time.h"

namespace eng::detail {
namespace {

struct ClockState {
    std::vector<MediaTimed*> items;  // null where an item left during an advance
    bool hooked = false;
    bool advancing = false;
    bool resetRegistered = false;
};

// Never freed: objects destroyed at process exit still unregister here.
ClockState& S() {
    static auto* state = new ClockState;
    return *state;
}

}  // namespace

MediaTimed::MediaTimed() {
    MediaClock::EnsureHook();
    MediaClock::Add(this);
}
MediaTimed::~MediaTimed() {
    MediaClock::Remove(this);
}

void MediaClock::Add(MediaTimed* item) {
    S().items.push_back(item);
}

void MediaClock::Remove(MediaTimed* item) {
    auto& s = S();
    auto it = std::find(s.items.begin(), s.items.end(), item);
    if (it == s.items.end()) return;
    if (s.advancing)
        *it = nullptr;  // the advance loop compacts after it
    else
        s.items.erase(it);
}

void MediaClock::EnsureHook() {
    auto& s = S();
    if (!s.resetRegistered) {
        s.resetRegistered = true;
        // A fresh player has no hooks; the next media item installs it again.
        Player::OnReset([] { S().hooked = false; });
    }
    if (s.hooked) return;
    s.hooked = true;
    Player::Get().AddHook(
        FramePhase::Input, [] { Advance(); }, -100);
}

std::vector<MediaTimed*> MediaClock::Items() {
    std::vector<MediaTimed*> out;
    for (MediaTimed* m : S().items)
        if (m) out.push_back(m);
    return out;
}

void MediaClock::Advance() {
    auto& s = S();
    if (s.advancing) return;
    s.advancing = true;
    const float realDt = Time::unscaledDeltaTime();
    const float scaledDt = Time::deltaTime();
    // Items added by a callback during the advance start moving next frame.
    const size_t n = s.items.size();
    for (size_t i = 0; i < n; ++i)
        if (MediaTimed* m = s.items[i]) m->AdvanceMedia(realDt, scaledDt);
    s.items.erase(std::remove(s.items.begin(), s.items.end(), nullptr), s.items.end());
    s.advancing = false;
}

}  // namespace eng::detail
