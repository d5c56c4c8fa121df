#pragma once
// A launched game on the main scene's park, for the board's scenario tests: the park store holds
// the park the test asks for, the launch runs through its loading screens to the home screen, and
// the test then plays the board with presses and drags.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Json.h"
#include "engine/data/PlayerPrefs.h"
#include "park/DragCarInfo.h"
#include "park/MergeInfoMgr.h"
#include "park/ParkInfo.h"
#include "tests/support/GameHost.h"

class ParkScene : public ::testing::Test {
protected:
    // Slot number -> car id; the first `unlocked` slots are open.
    using Cars = std::map<int, std::string>;

    // Saves the park and launches; the app initialiser loads the park store as the game starts.
    void LaunchWithPark(const Cars& cars, int unlocked = 16, const std::vector<ParkUnit>& more = {}) {
        MergeInfoMgr& store = MergeInfoMgr::Instance();
        store.LoadConfig();  // the level table
        ParkUnits park;
        for (int n = 1; n <= 33; ++n) {
            ParkUnit unit;
            unit.ParkId = "Park_" + std::to_string(n);
            unit.Unlocked = n <= unlocked;
            if (auto it = cars.find(n); it != cars.end()) {
                unit.CarId = it->second;
                unit.CarLv = store.GetCarlv(it->second);
                unit.ParkedCar = true;
            }
            park.parkUnits.push_back(unit);
        }
        park.parkUnits.insert(park.parkUnits.end(), more.begin(), more.end());
        eng::PlayerPrefs::SetString("ParkInfomation", eng::ToJsonText(park));
        eng::PlayerPrefs::SetInt("InitedFirstCar", 1);
        // A player past the new tutorial, whose mask would cover the board.
        eng::PlayerPrefs::SetInt("Guide_GuideStep", 16);
        eng::PlayerPrefs::SetInt("AgreedPrivacy", 1);  // and who agreed to the privacy policy
        for (const auto& [n, id] : cars)
            OwnedAlready(id);
        host.Launch();
        ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIStart"); }, 70 * 12));
    }

    // The car counts as owned before the test, so dropping it brings no new-car pop-up.
    static void OwnedAlready(const std::string& id) {
        MergeInfoMgr& store = MergeInfoMgr::Instance();
        store.AddMergedOutCar(id, store.GetCarlv(id));
    }

    static ParkInfo* Slot(int n) {
        eng::GameObject* go = eng::GameObject::Find(Path(n));
        return go ? go->GetComponent<ParkInfo>() : nullptr;
    }
    static ParkCarDragCollider* Drag(int n) {
        ParkInfo* slot = Slot(n);
        return slot ? slot->GetComponent<ParkCarDragCollider>() : nullptr;
    }
    static ParkManager* Manager() {
        eng::GameObject* go = eng::GameObject::Find("ParkManager");
        return go ? go->GetComponent<ParkManager>() : nullptr;
    }
    // The car id standing on the slot, "" when none.
    static std::string CarOn(int n) {
        ParkInfo* slot = Slot(n);
        DragCarInfo* info = slot ? slot->GetCarInfo() : nullptr;
        return info ? info->Id() : "";
    }
    // The slot's saved record.
    static ParkUnit Saved(int n) {
        ParkUnits park;
        eng::FromJsonText(eng::PlayerPrefs::GetString("ParkInfomation", ""), park, "test");
        for (const ParkUnit& unit : park.parkUnits)
            if (unit.ParkId == "Park_" + std::to_string(n)) return unit;
        return {};
    }
    // The park board's slot (the road's car creators carry the same names).
    static std::string Path(int n) {
        const std::string id = "Park_" + std::to_string(n);
        return (n <= 24 ? "ParkLot/Slot_" : "ExtraParks/Slot_") + std::to_string(n) + "/" + id;
    }

    GameHost host;
};
