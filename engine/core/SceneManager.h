#pragma once
// Scenes by name: loaded at once (at the end of the frame) or in the background. A background
// load rises to 0.9 and holds there while activation is not allowed; activation happens on a
// later frame. Objects kept with DontDestroyOnLoad survive every load.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

enum class LoadSceneMode { Single, Additive };

struct Scene {
    int handle = 0;
    std::string name;
    bool isLoaded = false;
    bool IsValid() const { return handle != 0; }
    std::vector<GameObject*> GetRootGameObjects() const;
};

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allow_; }
    void SetAllowSceneActivation(bool allow) { allow_ = allow; }
    // Called once when done (at once if already done).
    void OnCompleted(std::function<void(AsyncOperation&)> fn);

private:
    friend class SceneManager;
    std::string scene_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    float progress_ = 0;
    bool allow_ = true;
    bool done_ = false;
    int stage_ = 0;
    int64_t readyFrame_ = 0;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

class SceneManager {
public:
    // Builds the objects of a scene; registered by code or found as a template file.
    using Builder = std::function<void()>;
    static void RegisterBuilder(const std::string& name, Builder builder);
    // Fallback for names without a builder (the template loader); false when unknown.
    using Loader = std::function<bool(const std::string& name)>;
    static void SetLoader(Loader loader);
    static bool CanLoad(const std::string& name);

    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static void UnloadScene(const std::string& name);

    static Scene* GetActiveScene();
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();

    static int AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> fn);
    static void RemoveSceneLoadedListener(int id);

    // Frame-loop entry points.
    static void Tick();
    static void RunPendingLoads();
    static void Reset();

private:
    static void Activate(const std::string& name, LoadSceneMode mode);
};

}  // namespace eng
