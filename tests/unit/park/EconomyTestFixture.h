#pragma once
// A fresh game for every economy test (GameHost: temporary data folder, fake clock, fixed seed),
// a scripted remote configuration, the park's part of the launch, and a stand-in for the app's
// global tick that runs the economy's timers every frame in the launch's order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

// The economy's share of the app initialiser's per-frame tick, in its order.
class EconomyTick : public eng::Behaviour {
public:
    void Update() override {
        ParksUnlockMgr::Instance().UpdateTime();
        AutoMergeMgr::Instance().UpdateMergeInfo();
        PlayerEnergyMgr::Instance().Update();
        BuyCarMgr::Instance().Update();
        EnergyDaysMgr::Instance().Update();
    }
};

class EconomyTest : public ::testing::Test {
protected:
    EconomyTest() : remote(std::make_shared<FakeRemoteConfigService>()) {
        RemoteConfigService::Install(remote);
    }

    // The launch as far as the economy goes: tables and saved park, the managers in the launch's
    // order, then (1.5 s later in the game) the first park, the slot timer and the collection.
    void StartGame() {
        FinishRewardMgr::Instance().LoadConfig();
        CarsDisplayMgr::Instance().LoadConfig();
        CarsEquipMgr::Instance().LoadConfig();
        LvsBuffMgr::Instance().LoadConfig();
        MergeCarUpgradeMgr::Instance().LoadConfig();
        MergeInfoMgr::Instance().LoadConfig();
        OnParkLoaded();
        BoostUpgradeMgr::Instance().LoadConfig();
        CarFuelUpgradeMgr::Instance().LoadConfig();
        CarFuelMgr::Instance().UpdateFuel();
        AutoMergeMgr::Instance().Init();
        BuyCarMgr::Instance().Init();
        PlayerEnergyMgr::Instance().Init();
        EnergyDaysMgr::Instance().Init();
        MergeInfoMgr::Instance().InitFirstPark();
        ParksUnlockMgr::Instance().Init();
        CarCollectionMgr::Instance().Init();
    }
    // Each launch, once the park store exists (before anything opens a slot): tests wrap its hooks.
    virtual void OnParkLoaded() {}
    // With the first scene (the canvas for panels) and the tick.
    void LaunchGame() {
        host.Launch();
        StartGame();
        eng::GameObject::Create("EconomyTick")->AddComponent<EconomyTick>();
        eng::AudioSource::ClearPlayLog();
    }
    // The next launch of the same install; the remote values stay.
    void Relaunch() {
        host.Relaunch();
        RemoteConfigService::Install(remote);
        StartGame();
        eng::GameObject::Create("EconomyTick")->AddComponent<EconomyTick>();
        eng::AudioSource::ClearPlayLog();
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
};
