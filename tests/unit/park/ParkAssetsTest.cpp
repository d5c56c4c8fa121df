// The board's assets: a car model for every car of the level table, and the main scene's slots.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Templates.h"
#include "engine/media/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "park/CameraDrag.h"
#include "park/DragCarInfo.h"
#include "park/MergeInfoMgr.h"
#include "park/ParkCarDrag.h"
#include "park/ParkInfo.h"
#include "tests/support/GameHost.h"
#include "tests/support/LogCapture.h"

// Walks the level table and loads the drag model of each colour by the path "DragCars/" plus its
// id. A car added to the table without such a model fails here with its id.
TEST(ParkAssets, EveryCarOfTheLevelTableHasAModelThatNamesIt) {
    GameHost host;
    // Capturing starts before the table and the models load, so an error logged along the way
    // fails the final check.
    LogCapture log;
    MergeInfoMgr& store = MergeInfoMgr::Instance();
    store.LoadConfig();
    ASSERT_EQ(store.MaxLv(), 17);
    for (const MergeInfo& row : store.MergeInfos().mergeInfos) {
        for (const std::string& id : row.Colors()) {
            eng::GameObject* model = eng::Templates::Instantiate("DragCars/" + id);
            ASSERT_NE(model, nullptr) << id;
            auto* info = model->GetComponent<DragCarInfo>();
            ASSERT_NE(info, nullptr) << id;
            // The model carries its own id and level. Both have to agree with the table row,
            // because the board reads a car's identity from this component.
            EXPECT_EQ(info->Id(), id);
            EXPECT_EQ(info->Lv(), row.Lv) << id;
            // A model could carry the right data and still show nothing, so at least one renderer
            // is required.
            EXPECT_FALSE(model->GetComponentsInChildren<eng::Renderer>().empty()) << id;
            // A collider on a car would take the presses meant for its slot.
            EXPECT_TRUE(model->GetComponentsInChildren<eng::Collider>(true).empty()) << id;
        }
    }
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
}

TEST(ParkAssets, TheMainSceneHasThirtyThreeSlotsReadyForTheBoard) {
    GameHost host;
    LogCapture log;
    eng::SceneManager::LoadScene("MainScene");
    // The board fills AllParks during its first frame, so the list cannot be checked straight
    // after loading.
    host.RunFrames(2);
    ParkManager* board = nullptr;
    // Searches all objects by component, so the board may sit on an object of any name.
    for (eng::GameObject* go : eng::Player::Get().AllObjects())
        if (auto* b = go->GetComponent<ParkManager>()) board = b;
    ASSERT_NE(board, nullptr);
    // The scene splits the slots over two lists, and the board joins them into AllParks; both have
    // to add up to 33.
    EXPECT_EQ(board->Parks.size() + board->ExtraParks.size(), 33u);
    EXPECT_EQ(board->AllParks.size(), 33u);
    std::set<std::string> ids;
    for (const auto& slot : board->AllParks) {
        ASSERT_TRUE(slot);
        ids.insert(slot->ParkId);
        // Object name and ParkId are the same text, so a slot found by either is the same slot.
        EXPECT_EQ(slot->gameObject()->name(), slot->ParkId);
        for (const eng::Ref<eng::GameObject>* part :
             {&slot->ParkRoot, &slot->ParkLockTip, &slot->EnableTip, &slot->DisableTip, &slot->MergePreTip,
              &slot->MergeEffect})
            EXPECT_TRUE(*part) << slot->ParkId;
        EXPECT_TRUE(slot->ParkTipTrf) << slot->ParkId;
        // Its hints live beside the slot object, whose only child is the parked car.
        EXPECT_FALSE(slot->ParkLockTip->transform()->IsChildOf(slot->transform())) << slot->ParkId;
        auto* trigger = slot->GetComponent<eng::BoxCollider>();
        // A kinematic body with a trigger lets a dragged slot notice others without being pushed
        // by the physics.
        ASSERT_NE(trigger, nullptr) << slot->ParkId;
        EXPECT_TRUE(trigger->isTrigger());
        auto* body = slot->GetComponent<eng::Rigidbody>();
        ASSERT_NE(body, nullptr) << slot->ParkId;
        EXPECT_TRUE(body->isKinematic());
        EXPECT_NE(slot->GetComponent<ParkCarDragCollider>(), nullptr) << slot->ParkId;
    }
    // 33 slots and 33 different names that are all found leave no room for a duplicate or a
    // foreign id.
    for (int n = 1; n <= 33; ++n)
        EXPECT_TRUE(ids.count("Park_" + std::to_string(n))) << n;
    ASSERT_NE(ParkCarDrag::Instance(), nullptr);
    ASSERT_TRUE(ParkCarDrag::Instance()->CameraDrag);
    CameraDrag* pan = ParkCarDrag::Instance()->CameraDrag.get();
    // The pan needs a real range between its two limits; equal or swapped values would leave no
    // room to move.
    EXPECT_LT(pan->DownBoundary, pan->UpBoundary);
    // One camera serves the park and the road: the pan moves the rig that holds it.
    ASSERT_EQ(eng::GameObject::FindGameObjectsWithTag("MainCamera").size(), 1u);
    ASSERT_NE(eng::Camera::main(), nullptr);
    EXPECT_EQ(eng::Camera::main()->transform()->parent(), pan->transform());
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
}

// No host is created and no scene is loaded here, so the names have to be registered by the time
// the test starts. A name that cannot be found is one that a template could not attach.
TEST(ParkAssets, TheBoardAndSceneComponentsAreKnownToTemplates) {
    for (const char* name :
         {"ParkInfo",    "ParkCarDragCollider", "ParkManager",    "ParkCarDrag",     "CameraDrag",
          "DragCarInfo", "SceneLoadMgr",        "ExchangeScene",  "SceneUnlockView", "RoadTree",
          "EndCollider", "TrelmModeBtn",        "PassModeBtn",    "ChangeSceneTest", "UICurrencyInfo",
          "PlayerCoin",  "PlayerEnergy",        "PlayerEnergyUI", "PlayerInfEnergy", "UIDeleteCar"})
        EXPECT_NE(eng::ComponentRegistry::Find(name), nullptr) << name;
}
