/*
 * Keeps the registered tweens alive and advances them from a frame hook. Add puts a tween into
 * tweens_ and, if it has a key, into byTarget_; Tick moves each playing one and ends those that
 * completed. Killing only marks a tween, so entries linger in both containers until Compact, and
 * lookups filter them through Running.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace eng {
namespace {

bool Running(const detail::TweenCore& t) {
    return !t.killed && !t.parent && !t.TargetGone();
}

}  // namespace

TweenManager& TweenManager::Get() {
    // Created once and not deleted here, so the pointer held by the reset handler stays valid.
    static TweenManager* manager = [] {
        auto* m = new TweenManager();
        // A fresh engine has no tweens; they go without callbacks, like the objects they moved.
        Player::OnReset([m] {
            m->tweens_.clear();
            m->byTarget_.clear();
            m->hook_ = 0;  // the old player took its hooks with it
        });
        return m;
    }();
    return *manager;
}

void TweenManager::Hook() {
    // A second hook would advance the tweens twice per frame. After a reset the zeroed id lets the
    // next Add register again.
    if (hook_) return;
    hook_ = Player::Get().AddHook(FramePhase::Tweens, [this] { Tick(); });
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    Hook();
    tween->bornFrame = Time::frameCount();
    if (tween->key) byTarget_[tween->key].push_back(tween);
    tweens_.push_back(std::move(tween));
}

void TweenManager::Tick() {
    const int64_t frame = Time::frameCount();
    const double scaled = Time::deltaTime();
    const double real = Time::unscaledDeltaTime();
    // Tweens made by callbacks during this step are appended and wait for the next frame.
    const size_t count = tweens_.size();
    // The second test matters when a callback resets the engine, which empties the vector
    // mid-loop.
    for (size_t i = 0; i < count && i < tweens_.size(); ++i) {
        // Copied, not referenced: a callback that adds a tween may reallocate the vector.
        std::shared_ptr<detail::TweenCore> t = tweens_[i];
        if (t->killed || t->parent) continue;
        if (t->TargetGone()) {
            t->End(true);
            continue;
        }
        // A tween added during this frame waits for the next one, leaving time to finish its
        // settings.
        if (!t->playing || t->bornFrame == frame) continue;
        t->Goto(t->time + (t->ignoreTimeScale ? real : scaled), false);
        // Ended only after Goto returns, so onKill follows onComplete.
        if (t->completed) t->End(false);
    }
    Compact();
}

void TweenManager::Compact() {
    auto gone = [](const std::shared_ptr<detail::TweenCore>& t) { return t->killed || t->parent; };
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), gone), tweens_.end());
    for (auto it = byTarget_.begin(); it != byTarget_.end();) {
        auto& list = it->second;
        // Also drops tweens that were given another target and are now listed under that key.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const auto& t) { return gone(t) || t->key != it->first; }),
                   list.end());
        it = list.empty() ? byTarget_.erase(it) : std::next(it);
    }
}

std::vector<std::shared_ptr<detail::TweenCore>> TweenManager::Matching(const Object* target) const {
    std::vector<std::shared_ptr<detail::TweenCore>> out;
    if (!target) return out;
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return out;
    // An address can be reused by a new object once the old one is gone; the live target decides.
    for (const auto& t : it->second)
        if (Running(*t) && t->key == target && t->target.get() == target) out.push_back(t);
    return out;
}

int TweenManager::Kill(const Object* target, bool complete) {
    // Matching returns its own list, so callbacks run by Kill can change the index freely. The
    // result counts tweens found, even if an earlier callback already ended one.
    auto found = Matching(target);
    for (auto& t : found)
        Tween(t).Kill(complete);
    return static_cast<int>(found.size());
}

int TweenManager::KillById(const std::string& id, bool complete) {
    // Collected first, because completing a tween may run callbacks that add to tweens_.
    std::vector<std::shared_ptr<detail::TweenCore>> found;
    for (const auto& t : tweens_)
        if (Running(*t) && t->id == id) found.push_back(t);
    for (auto& t : found)
        Tween(t).Kill(complete);
    return static_cast<int>(found.size());
}

int TweenManager::KillAll(bool complete) {
    std::vector<std::shared_ptr<detail::TweenCore>> found;
    for (const auto& t : tweens_)
        if (Running(*t)) found.push_back(t);
    for (auto& t : found)
        Tween(t).Kill(complete);
    return static_cast<int>(found.size());
}

int TweenManager::CountOf(const Object* target) const {
    return static_cast<int>(Matching(target).size());
}

int TweenManager::activeCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return Running(*t); }));
}

void TweenManager::Retarget(detail::TweenCore& tween, Object* target) {
    tween.target = Ref<Object>(target);
    tween.key = target;
    if (!target || tween.parent) return;
    auto it = std::find_if(tweens_.begin(), tweens_.end(), [&](const auto& t) { return t.get() == &tween; });
    // Not registered yet; Add will index the tween under the key just set.
    if (it == tweens_.end()) return;
    // The old key's list drops the tween at the next compaction.
    auto& list = byTarget_[target];
    // Switching from A to B and back before a compaction finds the old entry under A; a duplicate
    // would make Matching return the tween twice.
    if (std::find(list.begin(), list.end(), *it) == list.end()) list.push_back(*it);
}

}  // namespace eng
