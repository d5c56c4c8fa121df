#pragma once
// A fresh park for every test: no objects or singletons, an empty store, a fixed seed and the
// fake clock, and a scripted remote configuration. StartUp runs the park's part of the launch in
// the launch's order; FirstRun adds the set-up that follows 1.5 s later.
#include "tests/support/ParkStartUp.h"
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MessageMgr.h"
#include "core/RemoteConfigMgr.h"
#include "core/UIManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Templates.h"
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
#include "tests/support/FakeRemoteConfigService.h"

class ParkTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        Fresh();
        eng::PlayerPrefs::DeleteAll();
        eng::Random::InitState(20260302);
        eng::Clock::SetFake({2026, 3, 2, 10, 0, 0});
    }
    void TearDown() override {
        Fresh();
        eng::PlayerPrefs::DeleteAll();
        eng::Clock::UseSystem();
    }

    // Throws the game away but keeps the saved values, as closing the app does.
    void Fresh() {
        eng::Player::Reset();
        eng::Singletons::ResetAll();
        MessageMgr::RemoveAllMsgListener();
        remote = std::make_shared<FakeRemoteConfigService>();
        RemoteConfigService::Install(remote);
        // The pop-ups a new car opens load their layouts as in the game.
        UIManager::SetTemplateLoader([](const std::string& path, eng::Transform* parent) {
            return eng::Templates::Instantiate(path, parent);
        });
    }

    void SetRemote(const std::string& key, const std::string& text) { remote->SetActiveValue(key, text); }

    static void StartUp() {
        LoadParkTables();
    }
    static void FirstRun() {
        StartUp();
        MergeInfoMgr::Instance().InitFirstPark();
        CarCollectionMgr::Instance().Init();
    }
    // The next launch of the same install.
    void Relaunch() {
        Fresh();
        FirstRun();
    }

    static MergeInfoMgr& Park() { return MergeInfoMgr::Instance(); }
    static std::string Saved(const std::string& key) { return eng::PlayerPrefs::GetString(key, ""); }

    // A slot holding a car, as the board passes it after a drop.
    static ParkUnit Slot(int number, const std::string& carId, int carLv) {
        return {"Park_" + std::to_string(number), carId, carLv, !carId.empty(), true};
    }
    static ParkUnit EmptySlot(int number) { return {"Park_" + std::to_string(number), "", -1, false, true}; }

    std::shared_ptr<FakeRemoteConfigService> remote;
};

// Wraps every hook of a park store so a test sees the side effects, in order, while they still
// run: each call is written down as its name and arguments.
class HookRecorder {
public:
    explicit HookRecorder(ParkStore& store) {
        ParkStoreHooks& h = store.Hooks();
        Wrap2(h.equipCar, "equip");
        Wrap1(h.displayCar, "display");
        WrapLv(h.setMergedOutCarMaxLv, "maxLv");
        Wrap0(h.updateFuel, "fuel");
        Wrap2(h.showNewCar, "popup");
        Wrap0(h.refillPurchases, "refill");
        Wrap2(h.afterNewCar, "afterNewCar");
        Wrap0(h.onParkUnlocked, "unlockMission");
        Wrap0(h.refreshBoard, "refreshBoard");
        Wrap0(h.onAllUnlocked, "allUnlocked");
    }
    std::vector<std::string> calls;

private:
    using Fn0 = std::function<void()>;
    using Fn1 = std::function<void(const std::string&)>;
    using Fn2 = std::function<void(const std::string&, int)>;
    using FnLv = std::function<void(int)>;
    void Wrap0(Fn0& hook, std::string name) {
        hook = [this, old = hook, name] {
            calls.push_back(name);
            if (old) old();
        };
    }
    void Wrap1(Fn1& hook, std::string name) {
        hook = [this, old = hook, name](const std::string& id) {
            calls.push_back(name + " " + id);
            if (old) old(id);
        };
    }
    void Wrap2(Fn2& hook, std::string name) {
        hook = [this, old = hook, name](const std::string& id, int lv) {
            calls.push_back(name + " " + id + " " + std::to_string(lv));
            if (old) old(id, lv);
        };
    }
    void WrapLv(FnLv& hook, std::string name) {
        hook = [this, old = hook, name](int lv) {
            calls.push_back(name + " " + std::to_string(lv));
            if (old) old(lv);
        };
    }
};
