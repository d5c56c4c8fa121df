/*
 * Loads, activates and unloads scenes on behalf of Player, which owns the scene list. Requests
 * only queue work: Tick moves background loads forward, RunPendingLoads carries out the immediate
 * ones, and both end in Activate, which builds the scene and tells the listeners. Builders, queues
 * and listeners sit in one shared state without a lock.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    SceneManager::Loader loader;
    std::vector<std::shared_ptr<AsyncOperation>> async;
    std::vector<std::pair<std::string, LoadSceneMode>> pending;
    std::map<int, std::function<void(Scene&, LoadSceneMode)>> loadedListeners;
    int nextListener = 1;
};
// Built on first use, so a builder can register even during static initialisation.
SceneState& S() {
    static SceneState state;
    return state;
}
}  // namespace

// An operation that is already done runs the callback at once, so a late caller still gets its
// call.
void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (done_)
        fn(*this);
    else
        completed_.push_back(std::move(fn));
}

void SceneManager::RegisterBuilder(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }
void SceneManager::SetLoader(Loader loader) { S().loader = std::move(loader); }

bool SceneManager::CanLoad(const std::string& name) {
    // With a loader set, every name passes here, and a name it cannot load shows up as an error
    // only in Activate.
    if (S().builders.count(name)) return true;
    // The loader answers by trying; a dry probe is not offered, so assume it can.
    return static_cast<bool>(S().loader);
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!CanLoad(name)) {
        Log::Error("scene \"" + name + "\" is not known");
        return;
    }
    S().pending.emplace_back(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    op->mode_ = mode;
    op->readyFrame_ = Time::frameCount();
    if (!CanLoad(name)) {
        Log::Error("scene \"" + name + "\" is not known");
        // A failed request comes back already done, so code waiting on it does not hang; done_
        // therefore doesn't prove that a scene was loaded.
        op->done_ = true;
        op->progress_ = 1;
        return op;
    }
    S().async.push_back(op);
    return op;
}

// Asked for in frame 10 with progress at 0, a load reaches 0.45 in frame 11 and 0.9 in frame 12,
// and can activate from frame 13.
void SceneManager::Tick() {
    // Background loads: 0.45 a frame up to 0.9, then hold until activation is allowed;
    // activation comes on a frame after the one that reached 0.9.
    auto ops = S().async;
    for (auto& op : ops) {
        int64_t frame = Time::frameCount();
        if (op->stage_ == 0) {
            if (frame <= op->readyFrame_) continue;
            op->progress_ = std::min(0.9f, op->progress_ + 0.45f);
            if (op->progress_ >= 0.9f) {
                op->stage_ = 1;
                op->readyFrame_ = frame;
            }
            continue;
        }
        if (!op->allow_ || frame <= op->readyFrame_) continue;
        // Activation and callbacks can start new loads, so the loop walks a copy and the operation
        // leaves the shared list before either runs.
        auto& list = S().async;
        list.erase(std::remove(list.begin(), list.end(), op), list.end());
        Activate(op->scene_, op->mode_);
        op->progress_ = 1;
        // Set before the callbacks, so an OnCompleted call made inside one runs at once instead of
        // joining a list nobody will read again.
        op->done_ = true;
        auto callbacks = std::move(op->completed_);
        for (auto& cb : callbacks) cb(*op);
        break;  // one activation a frame
    }
}

void SceneManager::RunPendingLoads() {
    // Taken out first: a load requested while these scenes wake waits for the next call instead of
    // growing the list being walked.
    auto pending = std::move(S().pending);
    S().pending.clear();
    for (auto& [name, mode] : pending) Activate(name, mode);
}

void SceneManager::Activate(const std::string& name, LoadSceneMode mode) {
    // What the old scene saved is kept before it goes, and what the new one saves as it wakes
    // is kept before it plays.
    Player::ReachSaveMoment(SaveMoment::SceneChange);
    Player& p = Player::Get();
    if (mode == LoadSceneMode::Single) {
        // Handles are gathered first, so no iterator into the scene list is held while objects are
        // destroyed. The Scene entries go only after their objects.
        std::vector<int> gone;
        for (auto& s : p.scenes())
            if (s->handle != p.dontDestroyScene) gone.push_back(s->handle);
        for (int h : gone) p.DestroySceneObjects(h);
        auto& scenes = p.scenes();
        scenes.erase(std::remove_if(scenes.begin(), scenes.end(),
                                    [&](auto& s) { return s->handle != p.dontDestroyScene; }),
                     scenes.end());
    }
    Scene* scene = p.CreateScene(name);
    int handle = scene->handle;
    if (mode == LoadSceneMode::Single || !p.activeScene) p.activeScene = handle;
    // Restored after the build, so an activation inside another one returns to the outer scene.
    int outer = p.buildingScene;
    p.buildingScene = handle;
    {
        // Scripts wake when this scope closes, with the scene fully built and buildingScene still
        // pointing at it.
        Player::AwakeScope scope;
        // A registered builder wins over the loader. If neither delivers, the error is logged but
        // the new, empty scene stays.
        auto it = S().builders.find(name);
        if (it != S().builders.end())
            it->second();
        else if (!S().loader || !S().loader(name))
            Log::Error("scene \"" + name + "\" could not be loaded");
    }
    p.buildingScene = outer;
    // Looked up again because scripts that just woke may have unloaded it; with no scene of that
    // name, the listeners are skipped.
    Scene* loaded = GetSceneByName(name);
    if (loaded) {
        // A copy, so listeners may add or remove others while running; one removed meanwhile is
        // still called this time.
        auto listeners = S().loadedListeners;
        for (auto& [id, fn] : listeners) fn(*loaded, mode);
    }
    Player::ReachSaveMoment(SaveMoment::SceneChange);
}

void SceneManager::UnloadScene(const std::string& name) {
    Player& p = Player::Get();
    Scene* s = GetSceneByName(name);
    if (!s || s->handle == p.dontDestroyScene) return;
    int handle = s->handle;
    p.DestroySceneObjects(handle);
    auto& scenes = p.scenes();
    scenes.erase(std::remove_if(scenes.begin(), scenes.end(), [&](auto& x) { return x->handle == handle; }),
                 scenes.end());
    // The unloaded scene is already out of the list, so it can't be picked again. The last
    // remaining ordinary scene becomes active, or a new "Untitled" one if none is left.
    if (p.activeScene == handle) {
        p.activeScene = 0;
        for (auto& x : scenes)
            if (x->handle != p.dontDestroyScene) p.activeScene = x->handle;
        if (!p.activeScene) p.activeScene = p.CreateScene("Untitled")->handle;
    }
}

Scene* SceneManager::GetActiveScene() {
    Player& p = Player::Get();
    for (auto& s : p.scenes())
        if (s->handle == p.activeScene) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : Player::Get().scenes())
        if (s->name == name) return s.get();
    return nullptr;
}

// Leaves out the scene that holds the objects kept across loads.
int SceneManager::sceneCount() {
    Player& p = Player::Get();
    return static_cast<int>(std::count_if(p.scenes().begin(), p.scenes().end(),
                                          [&](auto& s) { return s->handle != p.dontDestroyScene; }));
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> fn) {
    int id = S().nextListener++;
    S().loadedListeners[id] = std::move(fn);
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) { S().loadedListeners.erase(id); }

// nextListener keeps counting, so an id from before a reset can't remove a listener added after
// it. Background operations dropped here never complete.
void SceneManager::Reset() {
    // Builders and the loader are part of the program, not of a game: they stay.
    S().async.clear();
    S().pending.clear();
    S().loadedListeners.clear();
}

}  // namespace eng
