/*
 * Answers a component's name and tag from its game object, and keeps the enabled state and
 * routines of behaviours. Routines are owned by the behaviour, while the player steps them and
 * queues Start. Stopping a routine only marks it here; the entry stays in the list.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"

namespace eng {

const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

Behaviour::~Behaviour() = default;

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject::StructureChanged();
    // Before Awake or under an inactive object only the flag is kept; no callback runs.
    if (!awoken_ || !gameObject()->activeInHierarchy()) return;
    if (value && !live_) {
        // Set before OnEnable runs, so a SetEnabled(false) made inside it still gets its
        // OnDisable.
        live_ = true;
        if (!started_) Player::Get().QueueStart(this);
        OnEnable();
    } else if (!value && live_) {
        live_ = false;
        OnDisable();
    }
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    auto h = routine.release();
    if (!h) return {};
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Log::Warning("a routine cannot start on inactive object " + (gameObject() ? name() : std::string("?")));
        h.destroy();
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    state->id = Player::Get().NextRoutineId();
    state->top = h;
    h.promise().slot = &state->slot;
    state->slot.leaf = h;
    // The pointer is taken before the move empties state. The id is copied so the returned handle
    // does not depend on the state outliving RunRoutine.
    RoutineState* raw = state.get();
    uint64_t id = raw->id;
    routines_.push_back(std::move(state));
    Player::Get().OwnsRoutines(this);
    Player::Get().RunRoutine(this, *raw);
    return {id};
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
    for (auto& r : routines_)
        if (r->id == handle.id) r->stopped = true;
}

void Behaviour::StopAllCoroutines() {
    for (auto& r : routines_) r->stopped = true;
}

int Behaviour::runningRoutines() const {
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(),
                                          [](auto& r) { return !r->stopped && !r->slot.done; }));
}

}  // namespace eng
