/*
 * Runs the game frame by frame and owns its objects, scenes, hooks and pending destroys. Frame
 * moves the clocks, then goes through input, starts, fixed steps, updates, routines, late updates
 * and destruction in a fixed order. WakeComponent registers behaviours in ordered call lists;
 * leaving those lists only nulls a slot, so running loops keep their place until Compact closes
 * the gaps. Script callbacks may wake, start or destroy more, so that work is queued and drained
 * in rounds. The reset and save handlers and the cloner are kept outside the Player and survive
 * Reset.
 */
#include "engine/core/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
std::unique_ptr<Player>& Instance() {
    static std::unique_ptr<Player> player;
    return player;
}
// Built on first use, so a handler can be registered during the static initialisation of another
// source file, whatever the order.
std::vector<std::function<void()>>& ResetHandlers() {
    static std::vector<std::function<void()>> handlers;
    return handlers;
}
std::vector<std::function<void(SaveMoment)>>& SaveHandlers() {
    static std::vector<std::function<void(SaveMoment)>> handlers;
    return handlers;
}
Player::Cloner& ClonerSlot() {
    static Player::Cloner cloner;
    return cloner;
}
}  // namespace

Player& Player::Get() {
    auto& p = Instance();
    if (!p) p.reset(new Player());
    return *p;
}

// Instance() is still null while this runs, so whatever is called here must work on this Player
// and not go through Get(), which would construct another. Starting with one scene also gives
// SceneForNewObjects something to fall back on.
Player::Player() { activeScene = CreateScene("Untitled")->handle; }

void Player::Reset() {
    Instance().reset();  // objects go without callbacks: nothing of the old game may run again
    // The old Player is gone by now, so a handler that calls Get() already builds the new one,
    // while the clock still holds the old time.
    for (auto& fn : ResetHandlers()) fn();
    Time::S() = Time::State{};
    SceneManager::Reset();
    MainThread::Clear();
    Application::Reset();
}

// Handlers run in the order they were added, and adding one twice runs it twice. They must not add
// others while running, as the loop walks the vector itself.
void Player::OnReset(std::function<void()> fn) { ResetHandlers().push_back(std::move(fn)); }

void Player::OnSaveMoment(std::function<void(SaveMoment)> fn) { SaveHandlers().push_back(std::move(fn)); }

void Player::ReachSaveMoment(SaveMoment moment) {
    for (auto& fn : SaveHandlers()) fn(moment);
}

void Player::SetCloner(Cloner cloner) { ClonerSlot() = std::move(cloner); }
const Player::Cloner& Player::cloner() { return ClonerSlot(); }

int Player::AddHook(FramePhase phase, std::function<void()> fn, int order) {
    int id = nextHookId_++;
    // The function sits behind a shared pointer, so the per-phase lists can hold it too and it
    // outlives its removal from hooks_ while a pass is using it.
    Hook h{id, phase, order, std::make_shared<std::function<void()>>(std::move(fn))};
    // hooks_ stays sorted by phase, then order. upper_bound places a new hook after its equals, so
    // with orders 0 and 10 present another 0 goes between them, and ties run in the order they
    // were added.
    auto pos = std::upper_bound(hooks_.begin(), hooks_.end(), h, [](const Hook& a, const Hook& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    hooks_.insert(pos, std::move(h));
    hooksChanged_ = true;
    return id;
}

// An unknown id removes nothing. A hook removed while its own phase runs can still be called in
// that pass, because the pass holds the earlier list.
void Player::RemoveHook(int id) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }),
                 hooks_.end());
    hooksChanged_ = true;
}

void Player::RunHooks(FramePhase phase) {
    // One flag covers all phases, so the first run after a change rebuilds every list, in the
    // sorted order of hooks_.
    if (hooksChanged_) {
        hooksChanged_ = false;
        for (int p = 0; p < kPhases; ++p) {
            auto list = std::make_shared<HookList>();
            for (auto& h : hooks_)
                if (static_cast<int>(h.phase) == p) list->push_back(h.fn);
            phaseHooks_[p] = std::move(list);
        }
    }
    // Held while it runs: a hook that adds or removes hooks swaps in a new list, not this one.
    std::shared_ptr<const HookList> run = phaseHooks_[static_cast<int>(phase)];
    for (const auto& f : *run) (*f)();
}

void Player::RunFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) Frame(dt);
}

void Player::Frame(float dt) {
    // NaN, infinity and negative steps become 0. The frame still runs in full and its number goes
    // up, but the clocks stand still.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    auto& t = Time::S();
    inFrame_ = true;
    t.frame += 1;
    Log::NextFrame();
    t.unscaledDelta = dt;
    t.realtime += dt;
    t.unscaledTime += dt;
    // The cap comes before the scale and touches only scaled time. With maxDelta 0.1 and scale 2,
    // a hitch of 0.5 s gives a delta of 0.2, while realtime and unscaledTime gain the full 0.5.
    t.delta = std::min<double>(dt, t.maxDelta) * t.scale;
    t.time += t.delta;

    RunHooks(FramePhase::Input);
    MainThread::Drain();
    SceneManager::Tick();
    // Runs before the fixed steps so that behaviours woken by input or queued work get Start ahead
    // of their first FixedUpdate. The second call below does the same for those woken by the fixed
    // steps, ahead of Update.
    RunStarts();
    RunFixed();
    RunStarts();
    RunUpdate();
    RunRoutines(false);
    RunHooks(FramePhase::Tweens);
    RunLateUpdate();
    RunHooks(FramePhase::Late);
    RunRoutines(true);
    RunHooks(FramePhase::EndOfFrame);
    // Comes after the end-of-frame hooks and routines, so an object queued for destruction stays
    // usable for the rest of its last frame.
    RunDestroys();
    // Moves entries and rewrites their slots, so it must run while no loop over the lists is
    // active, and after the destroys have left their holes.
    Compact();
    inFrame_ = false;
    SceneManager::RunPendingLoads();
    // Everything the frame saved is kept or lost together.
    ReachSaveMoment(SaveMoment::FrameEnd);
}

// Turns the variable frame time into whole steps and carries the rest over: with fixedDelta 0.02,
// a delta of 0.05 runs two steps and leaves 0.01. fixedDelta must be above zero, or the loop would
// not end.
void Player::RunFixed() {
    auto& t = Time::S();
    double& accumulator = t.accumulator;
    accumulator += t.delta;
    // Limits one frame to maxDelta worth of steps. At scale 10 and maxDelta 0.1 the delta can
    // reach 1.0, but with steps of 0.02 only five of them run.
    double budget = t.maxDelta;
    // A tiny tolerance keeps 1/70 s frames from losing a step to rounding.
    while (accumulator + 1e-9 >= t.fixedDelta && budget + 1e-9 >= t.fixedDelta) {
        accumulator -= t.fixedDelta;
        budget -= t.fixedDelta;
        t.fixedTime += t.fixedDelta;
        t.inFixed = true;
        RunCall(0, [](Behaviour* b) { b->FixedUpdate(); });
        RunHooks(FramePhase::FixedStep);
        t.inFixed = false;
    }
    // Drops the whole steps that the budget refused and keeps the fraction, so a backlog does not
    // pile up over later frames.
    if (accumulator > t.fixedDelta) accumulator = std::fmod(accumulator, t.fixedDelta);
    // The tolerance in the loop can take a step slightly early and leave a tiny negative
    // remainder.
    if (accumulator < 0) accumulator = 0;
}

// May hold the same behaviour twice, as one switched off and on again before its Start is queued
// each time. RunStarts removes the repeats.
void Player::QueueStart(Behaviour* b) {
    startQueue_.push_back(b);
}

void Player::RunStarts() {
    // Only the behaviours that came alive since the last pass are looked at, in the order they
    // were registered; Start may bring more alive, which start in this pass too.
    while (!startQueue_.empty()) {
        // The batch moves to starting_, so a Start that wakes others pushes into the emptied
        // startQueue_ and not into the vector being walked. The outer loop then picks those up.
        starting_.swap(startQueue_);
        startQueue_.clear();
        // Reads slot_ of each entry, so none may be null here: Unregister erases from startQueue_
        // outright. Repeats have equal slots and end up side by side, as unique needs.
        std::sort(starting_.begin(), starting_.end(),
                  [](const Behaviour* a, const Behaviour* b) { return a->slot_ < b->slot_; });
        starting_.erase(std::unique(starting_.begin(), starting_.end()), starting_.end());
        for (size_t i = 0; i < starting_.size(); ++i) {
            Behaviour* b = starting_[i];
            // An entry may have been nulled by Unregister or switched off since it was queued. One
            // that is off is queued again by WakeComponent when it next goes live.
            if (b && b->registered_ && !b->started_ && b->live_) {
                // Set before the call, so that a behaviour unregistered inside its own Start is
                // not taken off unstarted_ a second time.
                b->started_ = true;
                --unstarted_;
                b->Start();
            }
        }
        starting_.clear();
    }
}

// Behaviours registered meanwhile wait for the next pass, as they sit past its end.
template <class Call>
void Player::RunCall(int call, Call fn) {
    // call picks the list: 0 for FixedUpdate, 1 for Update, 2 for LateUpdate. These are the bit
    // positions in runs_ that Register tests.
    std::vector<Behaviour*>& list = calls_[call];
    size_t n = list.size();
    // Walks by index because a callback may register behaviours and make the vector reallocate.
    // started_ and live_ are read just before each call, so one switched off earlier in the pass
    // is skipped.
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (b && b->started_ && b->live_) fn(b);
    }
}

void Player::RunUpdate() {
    RunCall(1, [](Behaviour* b) { b->Update(); });
}

void Player::RunLateUpdate() {
    RunCall(2, [](Behaviour* b) { b->LateUpdate(); });
}

void Player::RunRoutine(Behaviour* /*b*/, RoutineState& r) {
    if (r.slot.done || r.stopped || !r.slot.leaf) return;
    r.running = true;
    // Cleared before resuming, so that a wait set while the routine runs is kept. If none is set,
    // the routine is ready again at the next ordinary pass.
    r.slot.wait = RoutineSlot::Wait::None;
    r.slot.leaf.resume();
    r.running = false;
}

void Player::RunRoutines(bool endOfFrame) {
    const auto& t = Time::S();
    // Visits the owners in the order of behaviours_, as a walk over all of them would: an owner
    // that joins during the pass is met if it sits after the place the pass is at, unless it was
    // registered during the pass.
    size_t limit = behaviours_.size();
    // While this is set, OwnsRoutines moves routinePass_ along when it inserts at or before it, so
    // the loop stays on its current owner.
    inRoutinePass_ = true;
    for (routinePass_ = 0; routinePass_ < routineOwners_.size(); ++routinePass_) {
        Behaviour* b = routineOwners_[routinePass_];
        // Tests whether the object is active, not live_, so routines of a disabled behaviour on an
        // active object go on running.
        if (!b || b->slot_ >= limit || b->routines_.empty() || !b->gameObject()->activeInHierarchy()) continue;
        // The size is read anew each turn, so a routine added to this owner during the walk is
        // reached in the same pass. Entries are held by pointer, so r stays valid when the vector
        // grows.
        for (size_t k = 0; k < b->routines_.size(); ++k) {
            RoutineState& r = *b->routines_[k];
            if (r.slot.done || r.stopped || r.running) continue;
            const RoutineSlot& s = r.slot;
            // Holds back a routine whose s.frame is the current frame, even if its time is already
            // up, so it cannot go through such a wait twice in one frame.
            bool later = t.frame > s.frame;
            bool ready = false;
            switch (s.wait) {
                case RoutineSlot::Wait::None: ready = !endOfFrame; break;
                case RoutineSlot::Wait::NextFrame: ready = !endOfFrame && later; break;
                // Seconds follows scaled time and stands still at scale 0, while RealSeconds goes
                // on. The small tolerance absorbs rounding in the summed clock.
                case RoutineSlot::Wait::Seconds: ready = !endOfFrame && later && t.time + 1e-9 >= s.until; break;
                case RoutineSlot::Wait::RealSeconds:
                    ready = !endOfFrame && later && t.realtime + 1e-9 >= s.until;
                    break;
                // Needs no later frame, so a wait set during this frame's updates ends in the same
                // frame.
                case RoutineSlot::Wait::EndOfFrame: ready = endOfFrame; break;
                case RoutineSlot::Wait::Until: ready = !endOfFrame && later && s.condition && s.condition(); break;
            }
            if (ready) RunRoutine(b, r);
        }
        auto& rs = b->routines_;
        // Erased only after the owner's walk, which keeps k valid. A routine that is still running
        // stays, as its state is in use further up the call stack.
        rs.erase(std::remove_if(rs.begin(), rs.end(), [](auto& r) { return !r->running && (r->slot.done || r->stopped); }),
                 rs.end());
        if (rs.empty()) routineOwnersDirty_ = true;
    }
    inRoutinePass_ = false;
}

void Player::OwnsRoutines(Behaviour* b) {
    // One not registered yet joins when it is (Register), at the end, as its place comes last.
    if (b->routineOwner_ || !b->registered_) return;
    b->routineOwner_ = true;
    // Owners mostly join in the order they were made: look from the end.
    size_t at = routineOwners_.size();
    while (at > 0 && (!routineOwners_[at - 1] || routineOwners_[at - 1]->slot_ > b->slot_)) --at;
    routineOwners_.insert(routineOwners_.begin() + static_cast<std::ptrdiff_t>(at), b);
    // The insertion pushed the current owner one place to the right. With the pass at 2 and an
    // insert at 1, the current owner is now at 3, so the index follows it there; otherwise the
    // loop would visit it again.
    if (inRoutinePass_ && at <= routinePass_) ++routinePass_;
}

// ---- objects

GameObject* Player::NewObject(const std::string& name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = go.get();
    raw->name_ = name;
    // Remembers the place in objects_, so DestroyObjectTree can clear the slot without a search.
    // Compact rewrites it when objects move.
    raw->index_ = objects_.size();
    raw->sceneHandle_ = SceneForNewObjects()->handle;
    objects_.push_back(std::move(go));
    // Attached before anything else uses the object, as SetParent below and the tree walks read
    // transform_ without a null check.
    raw->Attach(std::make_unique<Transform>());
    if (parent) raw->transform_->SetParent(parent, false);
    return raw;
}

// A non-zero buildingScene takes precedence over the active scene. If no scene has the chosen
// handle, the first one is used.
Scene* Player::SceneForNewObjects() {
    int handle = buildingScene ? buildingScene : activeScene;
    for (auto& s : scenes_)
        if (s->handle == handle) return s.get();
    return scenes_.front().get();
}

// A copy without the holes, so callers may create objects while walking it. The raw pointers are
// good only until their object is destroyed.
std::vector<GameObject*> Player::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_)
        if (o) out.push_back(o.get());
    return out;
}

int Player::objectCount() const {
    return static_cast<int>(std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return o != nullptr; }));
}

void Player::Register(Behaviour* b) {
    if (b->registered_) return;
    b->registered_ = true;
    b->slot_ = behaviours_.size();
    behaviours_.push_back(b);
    // Joins one list for each bit set in runs_: a value of 5 means FixedUpdate and LateUpdate. The
    // bits must not change while registered, since Unregister reads them again to find the slots.
    for (int c = 0; c < kCalls; ++c)
        if (b->runs_ & (1 << c)) {
            b->phaseSlot_[c] = calls_[c].size();
            calls_[c].push_back(b);
        }
    // Routines started before registration were turned away by OwnsRoutines, so the behaviour
    // joins the owners now that it has a slot.
    if (!b->routines_.empty()) OwnsRoutines(b);
    if (!b->started_) ++unstarted_;
}

void Player::Unregister(Behaviour* b) {
    if (!b->registered_) return;
    b->registered_ = false;
    // The slot is nulled, not erased, because a loop further up the stack may be walking the list
    // by index.
    if (b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b) behaviours_[b->slot_] = nullptr;
    for (int c = 0; c < kCalls; ++c)
        if (b->runs_ & (1 << c) && b->phaseSlot_[c] < calls_[c].size() && calls_[c][b->phaseSlot_[c]] == b)
            calls_[c][b->phaseSlot_[c]] = nullptr;
    if (b->routineOwner_) {
        std::replace(routineOwners_.begin(), routineOwners_.end(), b, static_cast<Behaviour*>(nullptr));
        b->routineOwner_ = false;
        routineOwnersDirty_ = true;
    }
    if (!b->started_) {
        --unstarted_;
        // Gone before its Start: neither list may keep it.
        std::erase(startQueue_, b);
        // RunStarts may be inside this list, so the entry is nulled to keep its index right.
        std::replace(starting_.begin(), starting_.end(), b, static_cast<Behaviour*>(nullptr));
    }
    behavioursDirty_ = true;
}

// Slides the survivors down in order and updates their stored slots: in A, null, C, the last moves
// from slot 2 to 1. Each kind of list has its own dirty flag, so an unchanged one costs nothing.
void Player::Compact() {
    if (behavioursDirty_) {
        size_t w = 0;
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            if (!behaviours_[i]) continue;
            behaviours_[i]->slot_ = w;
            behaviours_[w++] = behaviours_[i];
        }
        behaviours_.resize(w);
        for (int c = 0; c < kCalls; ++c) {
            std::vector<Behaviour*>& list = calls_[c];
            size_t k = 0;
            for (size_t i = 0; i < list.size(); ++i) {
                if (!list[i]) continue;
                list[i]->phaseSlot_[c] = k;
                list[k++] = list[i];
            }
            list.resize(k);
        }
        behavioursDirty_ = false;
    }
    if (routineOwnersDirty_) {
        // Owners whose routines all ended leave until they start another.
        std::erase_if(routineOwners_, [](Behaviour* b) {
            if (b && !b->routines_.empty()) return false;
            if (b) b->routineOwner_ = false;
            return true;
        });
        routineOwnersDirty_ = false;
    }
    if (!objectHoles_) return;
    objectHoles_ = false;
    size_t w = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]) continue;
        objects_[i]->index_ = w;
        objects_[w++] = std::move(objects_[i]);
    }
    objects_.resize(w);
}

void Player::WakeComponent(Behaviour* b) {
    GameObject* go = b->gameObject();
    if (!b->awoken_) {
        // Set before Awake, so that waking the same behaviour again from inside it does not run
        // Awake twice. Awake does not depend on enabled_; only OnEnable does.
        b->awoken_ = true;
        Register(b);
        b->Awake();
    }
    // Tested after Awake, which may itself have disabled, deactivated or destroyed the behaviour.
    // live_ is set first so that a nested wake does not repeat OnEnable.
    if (b->enabled_ && !b->live_ && go->activeInHierarchy() && b->IsAlive()) {
        b->live_ = true;
        if (!b->started_) QueueStart(b);
        b->OnEnable();
    }
}

void Player::ComponentAdded(GameObject* go, Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    // On an inactive object the behaviour stays asleep until Awaken reaches it when the object is
    // switched on.
    if (!b || !go->activeInHierarchy()) return;
    // Inside an AwakeScope waking waits for the outermost scope to close, so a group of objects
    // can be put together before the first Awake runs.
    if (awakeDepth_ > 0) {
        pendingAwake_.push_back(Ref<Behaviour>(b));
        return;
    }
    WakeComponent(b);
}

Player::AwakeScope::AwakeScope() { Player::Get().awakeDepth_++; }

Player::AwakeScope::~AwakeScope() {
    Player& p = Player::Get();
    // The depth is 0 while the list drains, so a scope opened in some Awake drains the same list
    // from its start and clears it. The outer loop then finds size 0 and ends; awoken_ and live_
    // keep entries from being woken twice.
    if (--p.awakeDepth_ > 0) return;
    // Waking may create more objects; they wake in turn.
    for (size_t i = 0; i < p.pendingAwake_.size(); ++i) {
        Behaviour* b = p.pendingAwake_[i].get();
        if (b && b->gameObject()->activeInHierarchy()) p.WakeComponent(b);
    }
    p.pendingAwake_.clear();
}

// Goes depth first, with an object's own behaviours before its children. A child that is switched
// off itself ends the walk for its branch.
void Player::Awaken(GameObject* go) {
    if (!go->activeSelf_) return;
    // Copy: a script's Awake may add components.
    std::vector<Behaviour*> bs;
    for (auto& c : go->components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) bs.push_back(b);
    for (Behaviour* b : bs) {
        // Both tests are made for each behaviour, since the Awake of one may switch the object off
        // for the rest.
        if (awakeDepth_ > 0)
            pendingAwake_.push_back(Ref<Behaviour>(b));
        else if (go->activeInHierarchy())
            WakeComponent(b);
    }
    std::vector<Transform*> kids = go->transform_->children();
    for (Transform* k : kids) Awaken(k->gameObject());
}

void Player::SetActiveRecursive(GameObject* go, bool wasActive) {
    if (!wasActive) {
        Awaken(go);
        return;
    }
    // Going inactive: every live behaviour below is disabled and its routines stop. The objects
    // are taken before any OnDisable runs, so one that switches off a child of its own (a panel
    // hiding its content as it closes) still has that child's behaviours disabled.
    std::vector<Ref<GameObject>> below;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // A child that was already off is skipped with its branch, as it was not active before
        // this change. go is let through because its own flag may already be off.
        if (g != go && !g->activeSelf_) continue;
        below.emplace_back(g);
        for (Transform* k : g->transform_->children()) stack.push_back(k->gameObject());
    }
    for (const Ref<GameObject>& ref : below) {
        GameObject* g = ref.get();
        if (!g || g->activeInHierarchy()) continue;  // gone, or moved under an active parent meanwhile
        for (auto& c : g->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                b->StopAllCoroutines();
                if (b->live_) {
                    // Cleared before the callback, so that a nested deactivation does not call
                    // OnDisable again.
                    b->live_ = false;
                    b->OnDisable();
                }
            }
    }
}

void Player::BroadcastFocus(bool focused) {
    // Behaviours registered by a handler lie past n and are not told. Disabled ones on active
    // objects are, as live_ is not tested.
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->gameObject()->activeInHierarchy()) b->OnApplicationFocus(focused);
}

void Player::BroadcastPause(bool paused) {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->gameObject()->activeInHierarchy()) b->OnApplicationPause(paused);
}

// ---- destruction

void Player::QueueDestroy(Object* o, float delay) {
    // Without a delay the object is marked at once; a delayed request leaves the mark as it was,
    // so it cannot undo an earlier immediate one. The delay counts in scaled time, and a negative
    // one is treated as 0.
    if (auto* go = dynamic_cast<GameObject*>(o)) go->destroying_ = delay <= 0 || go->destroying_;
    // Always at the end of a frame, even when asked between frames: the caller may be inside a
    // lifecycle call of the object itself.
    destroys_.push_back({Ref<Object>(o), Time::S().time + std::max(0.0f, delay)});
}

void Player::RunDestroys() {
    // OnDestroy may destroy more; keep going until nothing due is left.
    for (int guard = 0; guard < 64; ++guard) {
        // Due entries leave destroys_ before any callback runs, so requests made by those
        // callbacks wait for the next round. After 64 rounds the rest stays queued for the next
        // frame, which ends a chain where each OnDestroy creates and destroys another object.
        std::vector<PendingDestroy> due, later;
        for (auto& d : destroys_) (d.at <= Time::S().time + 1e-9 ? due : later).push_back(d);
        destroys_ = std::move(later);
        if (due.empty()) return;
        // An object queued twice, or already gone with its parent, has a null Ref by now and is
        // passed over.
        for (auto& d : due)
            if (Object* o = d.target.get()) DestroyNow(o);
    }
}

void Player::DestroyNow(Object* o) {
    if (!o || !o->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyObjectTree(go);
        return;
    }
    // Whatever is not a GameObject is taken to be a Component, so no other kind of Object may be
    // queued.
    auto* c = static_cast<Component*>(o);
    GameObject* go = c->gameObject();
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("a transform cannot be destroyed on its own; destroy " + go->name());
        return;
    }
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->live_) {
            b->live_ = false;
            b->OnDisable();
        }
        // OnDestroy answers Awake: a behaviour that was never woken gets neither.
        if (b->awoken_) b->OnDestroy();
        Unregister(b);
    }
    go->RemoveComponent(c);
}

void Player::DestroyObjectTree(GameObject* go) {
    if (!go->IsAlive()) return;
    go->destroying_ = true;
    // Leaves the parent's list of children before being freed, so the parent keeps no pointer to
    // it.
    go->transform_->DetachFromParent();
    // Copied, because each child takes itself out of the original list as it is destroyed.
    std::vector<Transform*> kids = go->transform_->children();
    for (Transform* k : kids) DestroyObjectTree(k->gameObject());
    std::vector<Behaviour*> bs;
    for (auto& c : go->components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) bs.push_back(b);
    // All OnDisable calls come before the first OnDestroy, and the components are freed only with
    // the object below, so behaviours on the same object can still reach each other in both.
    for (Behaviour* b : bs)
        if (b->live_) {
            b->live_ = false;
            b->OnDisable();
        }
    for (Behaviour* b : bs)
        if (b->awoken_) b->OnDestroy();
    for (Behaviour* b : bs) Unregister(b);
    size_t idx = go->index_;
    if (idx < objects_.size() && objects_[idx].get() == go) {
        // Frees the object and its components. The hole stays until Compact, so the index_ of the
        // other objects remains right.
        objects_[idx].reset();
        objectHoles_ = true;
    }
}

// ---- scenes

Scene* Player::CreateScene(const std::string& name) {
    // Scenes are held by pointer, so the returned address stays valid when scenes_ grows.
    auto s = std::make_unique<Scene>();
    s->handle = nextSceneHandle_++;
    s->name = name;
    s->isLoaded = true;
    scenes_.push_back(std::move(s));
    return scenes_.back().get();
}

void Player::DestroySceneObjects(int handle) {
    // Gathered before destroying any, since OnDestroy may create objects and make objects_
    // reallocate. Children go with their root, whatever scene handle they carry.
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (o && !o->transform_->parent() && o->sceneHandle_ == handle) roots.push_back(o.get());
    for (GameObject* r : roots) DestroyObjectTree(r);
}

}  // namespace eng

std::vector<eng::GameObject*> eng::Scene::GetRootGameObjects() const {
    // Searches every object of the game, so the cost does not depend on how small this scene is.
    std::vector<GameObject*> out;
    for (GameObject* go : Player::Get().AllObjects())
        if (!go->transform()->parent() && go->scene() == this) out.push_back(go);
    return out;
}
