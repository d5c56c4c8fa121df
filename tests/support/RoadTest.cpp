/*
 * Brings up a game with a road and plays it to the first tap of a level. SetUp launches the host
 * on fake remote settings; OpenMainScene then loads the park and creates the PlayManager that the
 * level helpers use through play, so it must come before them. Both StartLevel variants end in
 * StartLevelAt, which walks through the screens' steps and fixes the needle. The remaining helpers
 * change the park, traffic or level table, or look up cars in the live scene.
 */
#include "tests/support/ParkStartUp.h"
#include "tests/support/RoadTest.h"

#include <filesystem>
#include <fstream>

#include "core/UIManager.h"
#include "core/UIMaskManager.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"
#include "engine/ui/EventSystem.h"
#include "park/BoostUpgradeMgr.h"
#include "park/CarCollectionMgr.h"
#include "park/CarFuelMgr.h"
#include "park/CarFuelUpgradeMgr.h"
#include "park/CarsDisplayMgr.h"
#include "park/CarsEquipMgr.h"
#include "park/FinishRewardMgr.h"
#include "park/LvsBuffMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/MergeInfoMgr.h"
#include "road/AiCarsCreator.h"
#include "road/LvStarManager.h"
#include "road/PlayerCarsManager.h"
#include "road/RoadManager.h"
#include "road/StartQTE.h"

namespace fs = std::filesystem;

void RoadTest::SetUp() {
    host = std::make_unique<GameHost>();
    remote = std::make_shared<FakeRemoteConfigService>();
    // Installed and filled before Launch, so code that runs during the launch already finds these
    // values.
    RemoteConfigService::Install(remote);
    // The road's registered defaults.
    for (auto [key, value] : std::map<std::string, std::string>{{"cfg_buff_addFuel", "15"},
                                                                {"cfg_buff_boost", "30"},
                                                                {"cfg_buff_boostTime", "2"},
                                                                {"cfg_buff_boostRate", "0"},
                                                                {"cfg_randomBuff_enable", "1"},
                                                                {"cfg_createCar_minTime_s", "3"},
                                                                {"cfg_createCar_maxTime_s", "4"},
                                                                {"cfg_award_finish", "700"},
                                                                {"cfg_starsAward", "100"}})
        SetRemote(key, value);
    host->Launch();
    // The road is played in a scene of the test's own, without the launch's loading screens.
    if (eng::GameObject* root = eng::GameObject::Find("UIRoot"))
        if (auto* ui = root->GetComponent<UIManager>()) ui->ShowPreUI = false;
}

void RoadTest::TearDown() {
    // The game goes first, while the mirrored assets still exist. After that the root is moved off
    // the mirror and the cached templates dropped, so the next test does not see this one's files.
    host.reset();
    if (overlay_) {
        eng::Resources::SetRoot("");
        eng::Templates::ClearCache();
        overlay_.reset();
    }
}

void RoadTest::OverlayAssets(const std::map<std::string, std::string>& files) {
    // A folder that mirrors the assets through links, with the given files in their place.
    overlay_ = std::make_unique<TempDir>();
    const fs::path real = eng::Resources::Root();
    // The lambda takes itself as a parameter because it cannot name itself while its type is still
    // being deduced.
    auto mirror = [&](const fs::path& rel, auto&& self) -> void {
        for (const auto& entry : fs::directory_iterator(real / rel)) {
            fs::path sub = rel / entry.path().filename();
            // True for an overridden file and for the folders above it. The added slash makes the
            // match stop at a whole name: with an override at "Config/a.json" the folder "Config"
            // matches, but "Conf" does not.
            bool holdsOverride = false;
            for (const auto& [path, text] : files)
                if (path.rfind(sub.string() + "/", 0) == 0 || path == sub.string()) holdsOverride = true;
            if (!holdsOverride) {
                // One link covers a whole folder when nothing below it is replaced.
                fs::create_symlink(entry.path(), overlay_->Path() / sub);
                continue;
            }
            // Folders above an override must be real ones, since writing through a link would
            // change the game's own assets. An overridden file is neither linked nor copied here;
            // the loop after the mirror writes it.
            if (entry.is_directory()) {
                fs::create_directories(overlay_->Path() / sub);
                self(sub, self);
            }
        }
    };
    mirror("", mirror);
    for (const auto& [path, text] : files) {
        // An override may lie in a folder that the real assets do not have.
        fs::create_directories((overlay_->Path() / path).parent_path());
        std::ofstream(overlay_->Path() / path) << text;
    }
    eng::Resources::SetRoot(overlay_->Path().string());
    eng::Templates::ClearCache();
}

// With waitForRoad false this returns without running a frame. A failed assertion leaves just this
// function, so the calling test carries on unless it checks HasFatalFailure.
void RoadTest::OpenMainScene(bool waitForRoad) {
    LoadParkTables();
    LvStarManager::Instance().Init();
    MergeInfoMgr::Instance().InitFirstPark();
    CarCollectionMgr::Instance().Init();
    eng::EventSystem::Ensure();
    play = eng::GameObject::Create("PlayManager")->AddComponent<PlayManager>();
    if (!waitForRoad) return;
    // The controller's first frame restores the park; the road lays one segment a frame.
    ASSERT_TRUE(RunUntil(
        [] {
            auto* road = GameRoad::RoadManager::Instance();
            return road && road->LoadCompleted;
        },
        30));
}

void RoadTest::ParkCar(int slot, const std::string& carId, int carLv) {
    MergeInfoMgr::Instance().UpdateParkInfo({"Park_" + std::to_string(slot), carId, carLv, true, true});
}

// Emptied slots keep their unlocked state; clearing the park does not change which slots are open.
void RoadTest::ClearPark() {
    for (const ParkUnit& unit : MergeInfoMgr::Instance().ParkUnits().parkUnits)
        if (!unit.CarId.empty())
            MergeInfoMgr::Instance().UpdateParkInfo({unit.ParkId, "", -1, false, unit.Unlocked});
}

// Works on the spawners present now, so call it once the road's objects exist. The prefabs go
// first to leave nothing to spawn from, and the list is cleared after its cars are destroyed so
// that it keeps no dead entries.
void RoadTest::NoTraffic() {
    for (AiCarsCreator* spawner : All<AiCarsCreator>()) {
        spawner->CarsPrefab.clear();
        for (const auto& car : spawner->CarsInfo)
            if (car) eng::DestroyImmediate(car->gameObject());
        spawner->CarsInfo.clear();
    }
}

// Replaces the whole table. The second and third distances are the target plus a tenth and plus a
// fifth in whole numbers: with firstTarget 55 and step 10, level 3 gets 75, 82 and 90.
void RoadTest::ShortLevels(int firstTarget, int step, int rows) {
    auto& table = LvStarManager::Instance().LvsStarsDistance.DistanceInfo;
    table.clear();
    for (int lv = 1; lv <= rows; ++lv) {
        int target = firstTarget + step * (lv - 1);
        table.push_back({lv, target, target + target / 10, target + target / 5});
    }
}

// Picks a zone at least four away from the perfect one, clear of the good zone next to it: perfect
// 4 gives 8, perfect 5 gives 0. Without a StartQTE it assumes 4.
int RoadTest::MissZone() const {
    StartQTE* qte = One<StartQTE>();
    int perfect = qte ? qte->RandomAreaIndex : 4;
    return perfect <= 4 ? 8 : 0;
}

void RoadTest::StartLevel(int lv, CameraViewType view, std::optional<int> needleZone) {
    StartLevelAt(lv, view, needleZone, std::nullopt);
}

void RoadTest::StartLevelGraded(int lv, CameraViewType view, int startGrade) {
    // The grade is passed on unresolved, because its zone depends on the RandomAreaIndex of the
    // StartQTE found later.
    StartLevelAt(lv, view, std::nullopt, startGrade);
}

void RoadTest::StartLevelAt(int lv, CameraViewType view, std::optional<int> needleZone, std::optional<int> startGrade) {
    // A result panel of an earlier run goes first, as its Close button does.
    UIManager::HideUI("UIGameFinish");
    UIManager::HideUI("UIGameFailed");
    UIManager::HideUI("UINewCarUnlock");
    // The level button.
    if (GameEventMgr* events = GameEventMgr::Instance()) events->HideAll();
    play->OnTapTrelmRoad();
    play->InitChallengePlay(lv);
    // The camera angle.
    CameraFollow::Instance()->ChangeViewType(view);
    CameraFollow::Instance()->OnPlayQte();
    GameEventMgr::Instance()->ShowEvent("QTEEvent");
    UIManager::ShowUI("UIGamePlay");
    Frames(1);
    // The needle held in a zone, then the first tap.
    StartQTE* qte = One<StartQTE>();
    ASSERT_NE(qte, nullptr);
    int zone = needleZone ? *needleZone : MissZone();
    // A start grade overrides needleZone. With the perfect zone at 3, grade 2 gives zone 3, grade
    // 1 gives 4 and grade 0 gives 8.
    if (startGrade) zone = *startGrade == 2 ? qte->RandomAreaIndex : (*startGrade == 1 ? qte->RandomAreaIndex + 1 : MissZone());
    // Stopped before the angle is set, since frames may still run below before the tap and would
    // carry the needle out of its zone.
    qte->EnableMove = false;
    // Zones are 10 degrees wide and counted in the negative direction; the extra 5 aims at the
    // middle, so zone 3 gives -35.
    qte->CurrentYAngle = -(10.0f * static_cast<float>(zone) + 5.0f);
    // A car owned for the first time blocks taps for a moment while its pop-up comes up; the
    // player closes the pop-up.
    ASSERT_TRUE(RunUntil([] { return UIMaskManager::MaskRequestTime() == 0; }, 70));
    UIManager::HideUI("UINewCarUnlock");
    ASSERT_TRUE(host->Tap("QTEEvent"));
}

// A car marked for destruction can still be among the game's objects, so those are filtered out.
std::vector<GameMove::PlayerCarMove*> RoadTest::Cars() const {
    std::vector<GameMove::PlayerCarMove*> out;
    for (GameMove::PlayerCarMove* car : All<GameMove::PlayerCarMove>())
        if (!car->gameObject()->isDestroying()) out.push_back(car);
    return out;
}

// Several cars can share an id; this returns the first one found, or null when there is none.
GameMove::PlayerCarMove* RoadTest::Car(const std::string& carId) const {
    for (GameMove::PlayerCarMove* car : Cars())
        if (car->PlayerCarId == carId) return car;
    return nullptr;
}
