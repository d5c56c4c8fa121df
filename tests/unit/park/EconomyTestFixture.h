#pragma once
// A fresh game for every economy test (GameHost: temporary data folder, fake clock, fixed seed)
// launched as a player's is, with a scripted remote configuration: the app initialiser starts the
// managers, builds the park 1.5 s later and ticks the timers every frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppInit.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/media/AudioSource.h"
#include "monetisation/RewardAdBtnMgr.h"
#include "park/AutoMergeMgr.h"
#include "park/BoostUpgradeMgr.h"
#include "park/BuyCarMgr.h"
#include "park/CarCollectionMgr.h"
#include "park/CarFuelMgr.h"
#include "park/CarFuelUpgradeMgr.h"
#include "park/CarsDisplayMgr.h"
#include "park/CarsEquipMgr.h"
#include "park/EnergyDaysMgr.h"
#include "park/FinishRewardMgr.h"
#include "park/LvsBuffMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/MergeInfoMgr.h"
#include "park/ParksUnlockMgr.h"
#include "park/PlayerEnergyMgr.h"
#include "tests/support/FakeRemoteConfigService.h"
#include "tests/support/GameHost.h"

class EconomyTest : public ::testing::Test {
protected:
    EconomyTest() : remote(std::make_shared<FakeRemoteConfigService>()) {
        RemoteConfigService::Install(remote);
        // Called before each step runs; the park store is loaded once the first-run set-up begins.
        AppInit::SetStepObserver([this](const char* step) {
            const std::string name = step;
            if (name == "MergeInfoMgr::InitFirstPark") OnParkLoaded();
            if (name == "MonsterParksUnlockMgr::Init") firstRunDone_ = true;
        });
    }
    ~EconomyTest() override { AppInit::SetStepObserver(nullptr); }

    // Each launch, once the park store exists and before anything opens a slot: tests wrap its hooks.
    virtual void OnParkLoaded() {}

    // The first scene (the app initialiser, the canvas for panels), up to the first-run set-up
    // 1.5 s later that builds the park and restores the slot timer.
    void LaunchGame() {
        host.Launch();
        AwaitFirstRun();
    }
    // The next launch of the same install; the remote values stay.
    void Relaunch() {
        host.Relaunch();
        RemoteConfigService::Install(remote);
        AwaitFirstRun();
    }

    // An object of a shown panel's template, by its path under the template's root ("Root/Close").
    static eng::GameObject* PanelPart(const std::string& tag, const std::string& path) {
        UIBase* panel = UIManager::GetUI(tag);
        if (!panel || !panel->ThisPanel) return nullptr;
        eng::Transform* part = panel->ThisPanel->transform()->Find(path);
        return part ? part->gameObject() : nullptr;
    }
    // Runs the reward of the rewarded-ad button at that place, as a watched video would.
    static testing::AssertionResult WatchVideo(const std::string& tag, const std::string& path) {
        eng::GameObject* object = PanelPart(tag, path);
        RewardBase* button = object ? object->GetComponent<RewardBase>() : nullptr;
        if (!button || !button->RewardDelegate)
            return testing::AssertionFailure() << "no video button at " << path;
        button->RewardDelegate();
        return testing::AssertionSuccess();
    }

    void SetRemote(const std::string& key, const std::string& text) { remote->SetActiveValue(key, text); }
    static PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
    static std::string Saved(const std::string& key) { return eng::PlayerPrefs::GetString(key, ""); }

    // One-shot sounds played since the launch (or the last clear), by clip name.
    static std::vector<std::string> Sounds() {
        std::vector<std::string> clips;
        for (const eng::AudioPlayRecord& r : eng::AudioSource::PlayLog())
            if (r.oneShot) clips.push_back(r.clip);
        return clips;
    }
    static bool Played(const std::string& clip) {
        for (const std::string& c : Sounds())
            if (c == clip) return true;
        return false;
    }

    GameHost host;
    std::shared_ptr<FakeRemoteConfigService> remote;

private:
    void AwaitFirstRun() {
        firstRunDone_ = false;
        ASSERT_TRUE(host.RunUntil([this] { return firstRunDone_; }, 200));
        host.RunFrames(1);
        eng::AudioSource::ClearPlayLog();
    }
    bool firstRunDone_ = false;
};
