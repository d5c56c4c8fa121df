#pragma once
// The Pass scene "PassCarPlay" for tests and benchmarks, opened as the mode switch opens it but
// without the launch's loading screens: the park's tables and a park of the test's own, the
// scene, its controller waiting, and helpers to start a run and follow its car.
#include <map>
#include <memory>
#include <string>

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "park/MergeInfoMgr.h"
#include "passmode/PMAICarMgr.h"
#include "passmode/PMPlayMgr.h"
#include "passmode/PassModeCarMgr.h"
#include "platform/RemoteConfigService.h"
#include "road/MissionMgr.h"
#include "tests/support/FakeRemoteConfigService.h"
#include "tests/support/GameHost.h"
#include "tests/support/ParkStartUp.h"

class PassScene {
public:
    // Slot number -> car id.
    using Park = std::map<int, std::string>;

    explicit PassScene(const GameHost::Options& options = {}) : host(std::make_unique<GameHost>(options)) {
        remote = std::make_shared<FakeRemoteConfigService>();
        RemoteConfigService::Install(remote);
        remote->SetActiveValue("cfg_award_finish", "700");
        remote->SetActiveValue("cfg_starsAward", "100");
        host->Launch();
        if (eng::GameObject* root = eng::GameObject::Find("UIRoot"))
            if (auto* ui = root->GetComponent<UIManager>()) ui->ShowPreUI = false;
    }

    // The park of the test, then the Pass scene with its controller's first frame run. The slow-down
    // guide counts as seen unless asked for, since it pauses the game until the boost is let go.
    void Open(const Park& cars, bool guideSeen = true) {
        LoadParkTables();
        MergeInfoMgr& store = MergeInfoMgr::Instance();
        store.InitFirstPark();
        for (const ParkUnit& unit : store.ParkUnits().parkUnits)
            if (!unit.CarId.empty()) store.UpdateParkInfo({unit.ParkId, "", -1, false, unit.Unlocked});
        for (const auto& [slot, id] : cars)
            store.UpdateParkInfo({"Park_" + std::to_string(slot), id, store.GetCarlv(id), true, true});
        PlayerPrefsManager::Instance().SetSlowDownGuide(guideSeen ? 1 : 0);
        eng::EventSystem::Ensure();
        eng::SceneManager::LoadScene("PassCarPlay");
        host->RunFrames(2);
        play = PMPlayMgr::Instance();
    }

    // The pre-run panel, as the home screen's Play shows it: the run starts at once.
    void StartRun() {
        UIManager::ShowUI("UIPMSelectView");
        host->RunFrames(1);
    }
    // The summed progress of every mission of the kind.
    static int MissionProgress(MissionType type) {
        int sum = 0;
        for (const auto& group : MissionMgr::Instance().SameTypeMissions())
            if (group.MissionType == type)
                for (const MissionUnit* m : group.STMissions) sum += m->Progress;
        return sum;
    }
    // Frames until the drive-out has brought the car onto the road.
    bool WaitForRoad(int maxFrames = 70 * 5) {
        return host->RunUntil(
            [] {
                PassModeCarMgr* mgr = PassModeCarMgr::Instance();
                return mgr && mgr->CarState == PMCarState::Playing;
            },
            maxFrames);
    }

    static PassModeCarMgr* Cars() { return PassModeCarMgr::Instance(); }
    static PassCarMove* Car() {
        PassModeCarMgr* mgr = PassModeCarMgr::Instance();
        return mgr ? mgr->CarMoveInfo.get() : nullptr;
    }

    std::unique_ptr<GameHost> host;
    std::shared_ptr<FakeRemoteConfigService> remote;
    PMPlayMgr* play = nullptr;
};
