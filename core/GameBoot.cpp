#include "core/GameBoot.h"

#include <filesystem>
#include <memory>
#include <random>

#include "core/UIManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"
#include "platform/BuildSettings.h"
#include "platform/LocalAdMediationService.h"
#include "platform/LocalAnalyticsServices.h"
#include "platform/LocalPhonePlugin.h"
#include "platform/LocalPurchaseService.h"
#include "platform/LocalRemoteConfigService.h"
#include "platform/LocalReviewService.h"
#include "platform/ReachabilityService.h"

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
    // Unseeded launches differ from one another: among other things the player id of the ranking
    // comes from this chance and must not be the same on every install.
    eng::Random::InitState(options.seed ? *options.seed : std::random_device{}());
    auto network = std::make_shared<LocalReachabilityService>();
    if (options.offline) network->SetReachability(NetworkReachability::NotReachable);
    ReachabilityService::Install(network);
    gRemoteConfig = options.remoteConfig.empty() ? dir + "/remote_config.json" : options.remoteConfig;
    auto remote = std::make_shared<LocalRemoteConfigService>();
    remote->SetSourceFile(gRemoteConfig);
    RemoteConfigService::Install(remote);
    BuildSettings settings = BuildSettings::Load(dir);
    BuildSettings::SetCurrent(settings);
    PhonePlugin::Install(std::make_shared<LocalPhonePlugin>(settings.packageId));
    LocalAnalytics::InstallAll(dir + "/" + LocalAnalytics::kFileName, settings.bufferedAnalyticsKey,
                               settings.socialAppId);
    AdMediationService::Install(std::make_shared<LocalAdMediationService>());
    PurchaseService::Install(std::make_shared<LocalPurchaseService>(
        LocalPurchaseService::kCatalogue, dir + "/" + LocalPurchaseService::kPendingFileName));
    ReviewService::Install(std::make_shared<LocalReviewService>());

    eng::Templates::Install();
    UIManager::SetTemplateLoader([](const std::string& path, eng::Transform* parent) {
        return eng::Templates::Instantiate(path, parent);
    });
}

void StartFirstScene() {
    eng::SceneManager::LoadScene(kFirstScene);
}

// The world goes first: its objects' destructors still use the engine's static registries, which
// are gone once the program's static destruction has begun.
void Shutdown() {
    eng::PlayerPrefs::Save();
    eng::Player::Reset();
    eng::Singletons::ResetAll();
    eng::Log::Flush();  // a count of repeats still held back goes out before the program ends
}

std::string RemoteConfigPath() {
    return gRemoteConfig;
}

}  // namespace GameBoot
