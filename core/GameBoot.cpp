#include "core/GameBoot.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"

namespace {
std::string gRemoteConfig;
}

namespace GameBoot {

void Prepare(const LaunchOptions& options) {
    if (!options.dataDir.empty()) eng::Application::SetPersistentDataPath(options.dataDir);
    std::string dir = eng::Application::persistentDataPath();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) eng::Log::Error("cannot create the data folder " + dir + ": " + ec.message());
    eng::Resources::SetRoot(options.assetsDir);
    eng::PlayerPrefs::Close();
    eng::PlayerPrefs::Open(dir + "/prefs.sqlite");
    if (options.seed) eng::Random::InitState(*options.seed);
    if (options.offline) eng::Application::SetInternetReachability(eng::NetworkReachability::NotReachable);
    gRemoteConfig = options.remoteConfig.empty() ? dir + "/remote_config.json" : options.remoteConfig;

    // The launch scene until the app's own start-up scene replaces it.
    if (!eng::SceneManager::CanLoad(kFirstScene))
        eng::SceneManager::RegisterBuilder(kFirstScene, [] { eng::GameObject::Create("Launch"); });
}

void StartFirstScene() { eng::SceneManager::LoadScene(kFirstScene); }

std::string RemoteConfigPath() { return gRemoteConfig; }

}  // namespace GameBoot
