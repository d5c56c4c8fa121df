#pragma once
// Owns every running tween and moves them once per frame, in the frame loop's tween phase, keyed by
// target so that a target's tweens are killed in one call and a destroyed target takes its tweens
// with it. It hooks itself into the frame loop at first use and empties itself on Player::Reset.
// A tween made during a frame takes its first step on the next frame.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Object;
namespace detail {
class TweenCore;
}

class TweenManager {
public:
    static TweenManager& Get();

    // Takes a new tween into the frame loop.
    void Add(std::shared_ptr<detail::TweenCore> tween);
    // One step of every running tween; the frame loop calls it.
    void Tick();

    int Kill(const Object* target, bool complete);
    int KillById(const std::string& id, bool complete);
    int KillAll(bool complete);
    // Running (or paused, or waiting) tweens of a target, not counting those inside sequences.
    int CountOf(const Object* target) const;
    int activeCount() const;

    // Changes the object a tween is keyed by.
    void Retarget(detail::TweenCore& tween, Object* target);

private:
    TweenManager() = default;
    void Hook();
    void Compact();
    std::vector<std::shared_ptr<detail::TweenCore>> Matching(const Object* target) const;

    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    std::unordered_map<const Object*, std::vector<std::shared_ptr<detail::TweenCore>>> byTarget_;
    int hook_ = 0;
};

}  // namespace eng
