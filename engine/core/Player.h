#pragma once
// The director: it owns every object and scene and runs the frame loop. Each frame:
// input hooks -> main-thread queue -> background scene loads -> Start of new behaviours ->
// fixed steps (FixedUpdate, fixed-step hooks such as physics; at most maximumDeltaTime of steps) ->
// Start -> Update -> routines -> tween hooks -> LateUpdate -> late hooks -> end-of-frame
// routines -> deferred destroys -> scene loads asked for this frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace eng {

enum class FramePhase { Input, FixedStep, Tweens, Late, EndOfFrame };

// When what the game saved must reach the disk: after every frame, and at once on a scene change,
// focus loss, pause and quit (the moments a phone may end the game without another frame).
enum class SaveMoment { FrameEnd, SceneChange, FocusLost, Pause, Quit };

class Player {
public:
    static Player& Get();
    // Destroys every object and scene and clears time, hooks and queues: a fresh engine.
    static void Reset();
    // Engine modules register what they must clear on Reset (once, at their first use).
    static void OnReset(std::function<void()> fn);
    // Engine modules that keep saved state (the store) act at every save moment; kept across Reset.
    static void OnSaveMoment(std::function<void(SaveMoment)> fn);
    static void ReachSaveMoment(SaveMoment moment);

    void Frame(float unscaledDeltaSeconds);
    void RunFrames(int count, float dt = 1.0f / 70.0f);

    int AddHook(FramePhase phase, std::function<void()> fn, int order = 0);
    void RemoveHook(int id);

    // While a scope is open, Awake/OnEnable of new components wait until it closes, so a template
    // is whole before any of its scripts wakes.
    class AwakeScope {
    public:
        AwakeScope();
        ~AwakeScope();
    };

    // Every live object, in creation order.
    std::vector<GameObject*> AllObjects() const;
    int objectCount() const;
    // The scene that new root objects go to.
    Scene* SceneForNewObjects();

    // Clones a live object; installed by the template module.
    using Cloner = std::function<GameObject*(const GameObject* original, Transform* parent)>;
    static void SetCloner(Cloner cloner);
    static const Cloner& cloner();

    // ---- used by the engine's own classes
    GameObject* NewObject(const std::string& name, Transform* parent);
    void Register(Behaviour* b);
    void Unregister(Behaviour* b);
    void QueueDestroy(Object* o, float delay);
    void DestroyNow(Object* o);
    void SetActiveRecursive(GameObject* go, bool wasActive);
    void ComponentAdded(GameObject* go, Component* c);
    void BroadcastFocus(bool focused);
    void BroadcastPause(bool paused);
    void RunRoutine(Behaviour* b, RoutineState& r);
    // A behaviour came alive before its Start: it starts at the next Start pass of the frame.
    void QueueStart(Behaviour* b);
    // A behaviour started a routine: the routine passes visit it from now on.
    void OwnsRoutines(Behaviour* b);
    uint64_t NextRoutineId() { return ++routineIds_; }

    // Scenes.
    Scene* CreateScene(const std::string& name);
    void DestroySceneObjects(int handle);
    std::vector<std::unique_ptr<Scene>>& scenes() { return scenes_; }
    int activeScene = 0;
    int buildingScene = 0;
    int dontDestroyScene = 0;

private:
    Player();
    struct Hook {
        int id;
        FramePhase phase;
        int order;
        std::shared_ptr<std::function<void()>> fn;
    };
    // The hooks of one phase in order, rebuilt only when hooks come or go: a phase runs the list it
    // started with, whatever its hooks add or remove meanwhile.
    using HookList = std::vector<std::shared_ptr<std::function<void()>>>;
    static constexpr int kPhases = 5;
    struct PendingDestroy {
        Ref<Object> target;
        double at;
    };
    void RunHooks(FramePhase phase);
    void RunStarts();
    void RunFixed();
    void RunUpdate();
    void RunLateUpdate();
    void RunRoutines(bool endOfFrame);
    template <class Call>
    void RunCall(int call, Call fn);
    void RunDestroys();
    void Awaken(GameObject* go);
    void WakeComponent(Behaviour* b);
    void Compact();
    void DestroyObjectTree(GameObject* go);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    bool behavioursDirty_ = false;
    // For FixedUpdate, Update and LateUpdate, the registered behaviours whose class has that call,
    // in the order of behaviours_ (a behaviour that leaves all three empty is in none of them).
    static constexpr int kCalls = 3;
    std::vector<Behaviour*> calls_[kCalls];
    // The behaviours that started a routine, in the order of behaviours_; one whose routines all
    // ended leaves at the end of the frame.
    std::vector<Behaviour*> routineOwners_;
    bool routineOwnersDirty_ = false;
    size_t routinePass_ = 0;       // the place the running routine pass is at
    bool inRoutinePass_ = false;
    std::vector<Hook> hooks_;
    std::shared_ptr<const HookList> phaseHooks_[kPhases];
    bool hooksChanged_ = true;
    int nextHookId_ = 1;
    size_t unstarted_ = 0;      // registered behaviours still waiting for their Start
    std::vector<Behaviour*> startQueue_;  // came alive since the last Start pass, not started
    std::vector<Behaviour*> starting_;    // the ones the running pass starts
    bool objectHoles_ = false;  // an object was freed this frame
    std::vector<PendingDestroy> destroys_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    int nextSceneHandle_ = 1;
    int awakeDepth_ = 0;
    std::vector<Ref<Behaviour>> pendingAwake_;
    uint64_t routineIds_ = 0;
    bool inFrame_ = false;
};

}  // namespace eng
