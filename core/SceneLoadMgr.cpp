/*
 * Runs scene changes as coroutines on one loader object that callers reach through Instance.
 * ChangeScene picks the direct or the background path, and only the background path publishes
 * progressValue and async. Both paths call completedAct last.
 */
#include "core/SceneLoadMgr.h"

#include "engine/data/ComponentRegistry.h"

namespace {
// The engine's background load holds here while activation is not allowed.
constexpr float kHeldProgress = 0.9f;

eng::Ref<SceneLoadMgr>& Current() {
    static eng::Ref<SceneLoadMgr> loader;
    return loader;
}
}  // namespace

SceneLoadMgr* SceneLoadMgr::Instance() {
    return Current().get();
}

void SceneLoadMgr::Awake() {
    Current() = this;
}

void SceneLoadMgr::OnDestroy() {
    // Only the registered loader clears the slot, so an older one being destroyed does not unseat
    // its successor.
    if (Current().get() == this) Current().reset();
}

std::string SceneLoadMgr::CurrentScene() const {
    eng::Scene* scene = eng::SceneManager::GetActiveScene();
    return scene ? scene->name : std::string();
}

void SceneLoadMgr::ChangeScene(const std::string& nextScene, std::function<void()> completedAct, bool byAsync,
                               bool allowActive) {
    if (!byAsync) {
        StartCoroutine(LoadNow(nextScene, std::move(completedAct)));
        return;
    }
    progressValue = 0;
    allowNextSceneActive_ = allowActive;
    StartCoroutine(LoadInBackground(nextScene, std::move(completedAct)));
}

// The arguments are taken by value because the coroutine goes on after the caller's strings may
// have gone.
eng::Routine SceneLoadMgr::LoadNow(std::string scene, std::function<void()> completedAct) {
    // The scene replaces the current one at the end of the frame; the call comes after that.
    auto loaded = std::make_shared<bool>(false);
    // Listening starts before the load is requested so that the event cannot be missed. The flag
    // is shared because both the listener and this coroutine use it.
    int listener =
        eng::SceneManager::AddSceneLoadedListener([loaded, scene](eng::Scene& s, eng::LoadSceneMode) {
            if (s.name == scene) *loaded = true;
        });
    eng::SceneManager::LoadScene(scene);
    while (!*loaded) co_await eng::NextFrame();
    eng::SceneManager::RemoveSceneLoadedListener(listener);
    if (completedAct) completedAct();
}

eng::Routine SceneLoadMgr::LoadInBackground(std::string scene, std::function<void()> completedAct) {
    std::shared_ptr<eng::AsyncOperation> op = eng::SceneManager::LoadSceneAsync(scene);
    op->SetAllowSceneActivation(false);
    async = op;
    while (!op->isDone()) {
        progressValue = op->progress();
        // The flag is passed on anew each frame, so a caller that allows activation later still
        // releases a load waiting at 0.9.
        if (progressValue >= kHeldProgress) op->SetAllowSceneActivation(allowNextSceneActive_);
        co_await eng::NextFrame();
    }
    progressValue = op->progress();
    if (completedAct) completedAct();
}

CARLOT_REGISTER_COMPONENT(SceneLoadMgr)
