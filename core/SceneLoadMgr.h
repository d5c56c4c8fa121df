#pragma once
// Loads scenes by name, at once or in the background with the new scene's activation held until
// the caller allows it (the loading panels do). One per launch, kept across scene loads.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

class SceneLoadMgr : public eng::Behaviour {
public:
    // The loader of the launch, or null.
    static SceneLoadMgr* Instance();

    // The running background load.
    std::shared_ptr<eng::AsyncOperation> async;
    // The load's progress, 0 to 1.
    float progressValue = 0;

    // Whether the loaded scene may become active; read anew every frame of a background load.
    bool AllowNextSceneActive() const { return allowNextSceneActive_; }
    void SetAllowNextSceneActive(bool allow) { allowNextSceneActive_ = allow; }
    std::string CurrentScene() const;

    // completedAct, when given, runs once the new scene is loaded (and active).
    void ChangeScene(const std::string& nextScene, std::function<void()> completedAct, bool byAsync,
                     bool allowActive);

    void Awake() override;
    void OnDestroy() override;

private:
    eng::Routine LoadNow(std::string scene, std::function<void()> completedAct);
    eng::Routine LoadInBackground(std::string scene, std::function<void()> completedAct);

    bool allowNextSceneActive_ = false;
};
