// The shared park board in another mode's configuration: a twin with its own park store, whose drop
// lets a target slot win over the delete bin and whose automatic merge sweeps every pair at once,
// as the Monster and Pass boards are configured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CarsPrefabMgr.h"
#include "core/UIDeleteCar.h"
#include "engine/core/Player.h"
#include "engine/core/Singleton.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "park/DragCarInfo.h"
#include "park/MergeInfoMgr.h"
#include "park/ParkCarDrag.h"
#include "park/ParkInfo.h"
#include "tests/support/GameHost.h"
#include "tests/support/SlotTrigger.h"

namespace {

// A park store separate from MergeInfoMgr that reads the same level table, so car ids and levels
// mean the same in both.
class TwinStore : public ParkStore {
public:
    TwinStore() : ParkStore({"Twin_", "Data/MergeInfo", 4, "Morva", 0, {}}, {}) {}
};
TwinStore& Store() {
    return eng::Lazy<TwinStore>::Get();
}

// Holds the twin's policy together with the switch that the policy reads. The autoMergeWanted hook
// captures this object's address, so the holder must stay where it was created and not be copied.
struct TwinPolicyHolder {
    bool sweeps = false;
    ParkBoardPolicy policy = [this] {
        ParkBoardPolicy p;
        p.config.equipChannel = "TwinEquipReflesh";
        p.config.binBeforeTarget = false;
        p.config.autoMergeAllPairs = true;
        // The return type has to be spelled out: without it the lambda would return a copy, and
        // the board would write to a store that the tests do not read.
        p.hooks.store = []() -> ParkStore& { return Store(); };
        p.hooks.loadModel = [](const std::string& id, eng::Transform* slot) {
            return CarsPrefabMgr::Instance().LoadDragCarById(id, slot);
        };
        // Gives the first colour of the level, so two cars merge into the base car of the next
        // level whatever colours they had.
        p.hooks.equippedIdByLv = [](int lv) -> std::optional<std::string> {
            return Store().GetCarIdByLv(lv, 1);
        };
        p.hooks.autoMergeWanted = [this](const ParkBoard&) { return sweeps; };
        return p;
    }();
};
TwinPolicyHolder& Twin() {
    return eng::Lazy<TwinPolicyHolder>::Get();
}
ParkBoardPolicy& TwinPolicy() {
    return Twin().policy;
}

// Slot, drag and board all pass the same function to their base class and so share one policy.
// Their constructors take no arguments, as AddComponent creates them without any.
class TwinSlot : public ParkSlot {
public:
    TwinSlot() : ParkSlot(&TwinPolicy) {}
};
class TwinDrag : public ParkSlotDrag {
public:
    TwinDrag() : ParkSlotDrag(&TwinPolicy) {}
};
class TwinBoard : public ParkBoard {
public:
    TwinBoard() : ParkBoard(&TwinPolicy) {}
};

class TwinBoardTest : public ::testing::Test {
protected:
    static constexpr float kSpacing = 4.5f;

    // Four unlocked slots in a row, holding the given cars ("" for none), and the drag receiver.
    void Build(const std::vector<std::string>& cars) {
        // The table comes first because GetCarlv looks the levels up in it, and the slots must
        // exist before cars are added to them.
        Store().LoadConfig();
        Store().InitParksInfo(4, 4);
        // A list shorter than four leaves the remaining slots empty. Park ids start at 1, hence
        // the i + 1.
        for (size_t i = 0; i < cars.size(); ++i)
            if (!cars[i].empty())
                Store().AddCar(cars[i], Store().GetCarlv(cars[i]), "Park_" + std::to_string(i + 1));
        eng::GameObject::Create("Receiver")->AddComponent<ParkCarDrag>();
        eng::GameObject* boardObject = eng::GameObject::Create("TwinBoard");
        {
            eng::Player::AwakeScope scope;
            for (int n = 1; n <= 4; ++n) {
                eng::GameObject* group = eng::GameObject::Create("Slot_" + std::to_string(n));
                // Slots stand at x = 0, 4.5, 9 and 13.5, so holding one slot's object at 4.5 puts
                // it over Park_2.
                group->transform()->SetPosition({kSpacing * static_cast<float>(n - 1), 0, 0});
                // The slot is a child of the group and the hint is its sibling, so dragging the
                // slot leaves the hint in place.
                eng::GameObject* go =
                    eng::GameObject::Create("Park_" + std::to_string(n), group->transform());
                auto* slot = go->AddComponent<TwinSlot>();
                slot->ParkId = go->name();
                slot->MergePreTip = eng::GameObject::Create("MergePreTip", group->transform());
                slot->MergePreTip->SetActive(false);
                go->AddComponent<TwinDrag>();
                AddSlotTrigger(go);
                slots.push_back(slot);
            }
            board = boardObject->AddComponent<TwinBoard>();
            for (TwinSlot* slot : slots)
                board->Parks.push_back(slot);
        }
        host.RunFrames(1);  // the board's first frame gathers its slots
    }
    // Counts from 1 like the park ids; n = 0 would index outside the vector.
    TwinSlot* Slot(int n) { return slots[static_cast<size_t>(n - 1)]; }
    TwinDrag* Drag(int n) { return Slot(n)->GetComponent<TwinDrag>(); }
    // Reads the car model on the slot, not the store, so tests can check what the board shows
    // separately from what is saved.
    std::string CarOn(int n) {
        DragCarInfo* info = Slot(n)->GetCarInfo();
        return info ? info->Id() : "";
    }
    void Lift(int n) {
        Drag(n)->OnPointerDown(pointer);
        host.RunFrames(1);
        // A failed assertion in a helper ends just the helper; the calling test runs on.
        ASSERT_TRUE(Drag(n)->PlayerSelected);
    }
    void HoldAt(int n, float x) {
        Slot(n)->transform()->SetPosition({x, 0, 0});
        // Frames have to pass at the new position before the drop, so that the overlap with
        // another slot is noticed.
        host.RunFrames(4);
    }
    void Sweep(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The listener is called by hand once per frame, since merges are started and finished
            // over several calls.
            board->AutoMergeListener();
            host.RunFrames(1);
        }
    }

    // Declared first and therefore destroyed last, after the pointer event and the slot list.
    GameHost host;
    eng::PointerEventData pointer;
    std::vector<TwinSlot*> slots;
    TwinBoard* board = nullptr;
};

}  // namespace

TEST_F(TwinBoardTest, ReadsAndWritesItsOwnParkStore) {
    // Just the normal table is loaded and no normal park is created, so one slot appearing in it
    // at the end would mean that the twin wrote to the wrong store.
    MergeInfoMgr::Instance().LoadConfig();
    Build({"Morva", "Morva"});
    EXPECT_EQ(ParkBoard::Current(), board);
    EXPECT_EQ(CarOn(1), "Morva");
    Lift(1);
    HoldAt(1, kSpacing);
    Drag(1)->OnPointerUp(pointer);
    // Two level 1 cars make one of level 2. The board and the twin's store have to agree on it,
    // and the slot dragged from must be free.
    EXPECT_EQ(CarOn(2), "Pipkin");
    EXPECT_EQ(Store().GetParkUnitInfo("Park_2")->CarId, "Pipkin");
    EXPECT_FALSE(Store().GetParkUnitInfo("Park_1")->ParkedCar);
    EXPECT_TRUE(MergeInfoMgr::Instance().ParkUnits().parkUnits.empty());
}

TEST_F(TwinBoardTest, ATargetSlotWinsOverTheBinAndTheBinSellsOnlyWithoutOne) {
    Build({"Morva", "", "Pipkin"});
    // The bin stays armed for both drops, so the different results come from whether a target slot
    // lies under the car.
    UIDeleteCar::SetEnableDeleteCar(true);
    Lift(1);
    HoldAt(1, kSpacing);
    Drag(1)->OnPointerUp(pointer);
    EXPECT_EQ(CarOn(2), "Morva");
    Lift(2);
    // At x = -20 no slot is near, so the armed bin takes the car and the store's slot is emptied
    // as well.
    HoldAt(2, -20.0f);
    Drag(2)->OnPointerUp(pointer);
    EXPECT_EQ(CarOn(2), "");
    EXPECT_FALSE(Store().GetParkUnitInfo("Park_2")->ParkedCar);
}

TEST_F(TwinBoardTest, OneSweepMergesEveryDisjointPairAtOnce) {
    // All four are level 2, and Pipkin_Ruby pairs with Pipkin because a merge compares levels, not
    // colours.
    Build({"Pipkin", "Pipkin_Ruby", "Pipkin", "Pipkin"});
    Twin().sweeps = true;
    Sweep(1);
    // The slots pair up in order, with the later car moving onto the earlier one: 2 to 1 and 4 to
    // 3. No slot takes part twice.
    ASSERT_EQ(board->AMInfos.size(), 2u);
    EXPECT_EQ(board->AMInfos[0]->ParkFrom.get(), Slot(2));
    EXPECT_EQ(board->AMInfos[0]->ParkTo.get(), Slot(1));
    EXPECT_EQ(board->AMInfos[1]->ParkFrom.get(), Slot(4));
    EXPECT_EQ(board->AMInfos[1]->ParkTo.get(), Slot(3));
    // Gives the running merges time to finish; each leaves a level 3 car in its target slot.
    Sweep(40);
    EXPECT_EQ(CarOn(1), "Sprocket");
    EXPECT_EQ(CarOn(3), "Sprocket");
    EXPECT_EQ(CarOn(2), "");
    // Once both have finished, the next sweep merges slot 3 into slot 1.
    Sweep(60);
    EXPECT_EQ(CarOn(1), "Tansy");
    EXPECT_EQ(CarOn(3), "");
}

TEST_F(TwinBoardTest, ACarThePlayerHoldsStaysOutOfTheSweep) {
    Build({"Pipkin", "Pipkin", "Pipkin"});
    // Slot 2 is lifted before sweeps are switched on. Otherwise the first sweep could pair it with
    // slot 1.
    Lift(2);
    Twin().sweeps = true;
    Sweep(1);
    // The sweep skips the held slot and pairs 3 with 1, although slot 2 holds the same level.
    ASSERT_EQ(board->AMInfos.size(), 1u);
    EXPECT_EQ(board->AMInfos[0]->ParkFrom.get(), Slot(3));
    EXPECT_EQ(board->AMInfos[0]->ParkTo.get(), Slot(1));
    Drag(2)->OnPointerUp(pointer);
}

// The delete bin arms only while more than one car is parked, counted on the board in the scene.
TEST_F(TwinBoardTest, TheBinCountsTheCarsOfTheBoardInTheScene) {
    MergeInfoMgr& normal = MergeInfoMgr::Instance();
    normal.LoadConfig();
    normal.InitParksInfo(3, 3);
    // The normal park holds a single car, which is not enough to arm the bin even while a car is
    // being dragged.
    normal.AddCar("Morva", 1, "Park_1");
    eng::GameObject* binObject = eng::GameObject::Create("DeleteCar");
    auto* bin = binObject->AddComponent<UIDeleteCar>();
    // Tells the bin that a drag is going on, so the pointer entering it is about a car.
    UIDeleteCar::SetInDragingCar(true);
    bin->OnPointerEnter(pointer);
    EXPECT_FALSE(UIDeleteCar::EnableDeleteCar()) << "no board: the normal park with its one car";

    // The normal park still has one car, so arming now can come just from the twin's two.
    Build({"Morva", "Pipkin"});
    bin->OnPointerEnter(pointer);
    EXPECT_TRUE(UIDeleteCar::EnableDeleteCar()) << "the twin board's park holds two cars";
    bin->OnPointerExit(pointer);
    // Leaving the bin disarms it, so the last check starts from a cleared state.
    EXPECT_FALSE(UIDeleteCar::EnableDeleteCar());

    normal.AddCar("Morva", 1, "Park_2");
    normal.AddCar("Morva", 1, "Park_3");
    // Turns the counts round: three cars in the normal park and one in the twin's. Counting the
    // wrong store would arm the bin here.
    Store().DeleteCar("Park_2");
    bin->OnPointerEnter(pointer);
    EXPECT_FALSE(UIDeleteCar::EnableDeleteCar()) << "three normal cars do not arm the twin's bin";
}
