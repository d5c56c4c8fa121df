// The Monster park played on its board in a test scene (the Monster scene's own layout comes with
// the Monster levels): trucks bought with the add-car button, merged up to level 3 with the
// new-truck pop-up, slots opened by the rewarded video and by the countdown, a truck bought in the
// market.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "monetisation/RewardAdBtnMgr.h"
#include "monster/MonsterAddCarBtn.h"
#include "monster/MonsterBuyCarMgr.h"
#include "monster/MonsterLuckyUpgradeMgr.h"
#include "monster/MonsterMergeInfoMgr.h"
#include "monster/MonsterParkInfo.h"
#include "monster/MonsterParkUnlockListener.h"
#include "monster/MonsterParksUnlockMgr.h"
#include "monster/MonsterPlayMgr.h"
#include "monster/UIMonsterNewCarUnlock.h"
#include "park/DragCarInfo.h"
#include "park/ParkCarDrag.h"
#include "tests/support/GameHost.h"
#include "tests/support/SlotTrigger.h"

namespace {

class MonsterBoard : public ::testing::Test {
protected:
    static constexpr float kSpacing = 4.5f;
    static constexpr int kSlots = 18;

    // The first scene, the Monster park's first run 1.5 s later, then a scene holding the Monster
    // controller with its board of 18 slots in three columns, the drag receiver, the lucky
    // upgrade, the add-car button and the unlock widget.
    void SetUp() override {
        host.LaunchFirstScene();
        ASSERT_TRUE(
            host.RunUntil([] { return eng::PlayerPrefs::GetInt("Monster_InitedFirstCar") == 1; }, 200));
        host.RunFrames(2);
        eng::GameObject::Create("Receiver")->AddComponent<ParkCarDrag>();
        eng::GameObject* root = eng::GameObject::Create("MonsterPlayScene");
        {
            eng::Player::AwakeScope scope;
            for (int n = 1; n <= kSlots; ++n) {
                eng::GameObject* group =
                    eng::GameObject::Create("Slot_" + std::to_string(n), root->transform());
                const float x = kSpacing * static_cast<float>((n - 1) % 3);
                const float z = 6.0f * static_cast<float>((n - 1) / 3);
                group->transform()->SetPosition({x, 0, z});
                eng::GameObject* go =
                    eng::GameObject::Create("Park_" + std::to_string(n), group->transform());
                auto* slot = go->AddComponent<MonsterParkInfo>();
                slot->ParkId = go->name();
                go->AddComponent<MonsterParkCarDragCollider>();
                AddSlotTrigger(go);
                slots.push_back(slot);
            }
            eng::GameObject* boardObject = eng::GameObject::Create("ParkMgr", root->transform());
            board = boardObject->AddComponent<MonsterParkManager>();
            for (MonsterParkInfo* slot : slots)
                board->Parks.push_back(slot);
            play = root->AddComponent<MonsterPlayMgr>();
            play->ParkMgr = board;
            root->AddComponent<MonsterLuckyUpgradeMgr>();
            addCar =
                eng::GameObject::Create("AddCarUpgrade", root->transform())->AddComponent<MonsterAddCarBtn>();
            widget = eng::GameObject::Create("UnlockWidget", root->transform())
                         ->AddComponent<MonsterParkUnlockListener>();
        }
        host.RunFrames(1);
    }

    std::string CarOn(int n) const {
        DragCarInfo* info = slots[static_cast<size_t>(n - 1)]->GetCarInfo();
        return info ? info->Id() : "";
    }
    int Trucks() const {
        int count = 0;
        for (MonsterParkInfo* slot : slots)
            count += slot->ParkedCar() ? 1 : 0;
        return count;
    }
    // Drags slot from's truck over slot to and lets go.
    void Merge(int from, int to) {
        ParkSlotDrag* drag = slots[static_cast<size_t>(from - 1)]->GetComponent<ParkSlotDrag>();
        drag->OnPointerDown(pointer);
        host.RunFrames(1);
        slots[static_cast<size_t>(from - 1)]->transform()->SetPosition(
            slots[static_cast<size_t>(to - 1)]->transform()->position());
        host.RunFrames(4);
        drag->OnPointerUp(pointer);
        host.RunFrames(1);
    }
    // The shown new-truck pop-up's truck name, once its close hint has risen; then closed.
    std::string CloseNewTruckPanel() {
        auto* panel = dynamic_cast<UIMonsterNewCarUnlock*>(UIManager::GetUI("UIMonsterNewCarUnlock"));
        if (!panel || !UIManager::IsUIActiveByTag("UIMonsterNewCarUnlock")) return "";
        panel->OnClose();
        EXPECT_TRUE(UIManager::IsUIActiveByTag("UIMonsterNewCarUnlock")) << "closes only after its entry";
        host.RunFrames(70);
        EXPECT_TRUE(panel->EnableClose);
        const std::string shown = panel->CarId;
        eng::Transform* name = panel->ThisPanel->transform()->Find("Root/CarIdText");
        EXPECT_EQ(name ? name->gameObject()->GetComponent<eng::Text>()->text() : "", shown);
        panel->OnClose();
        EXPECT_FALSE(UIManager::IsUIActiveByTag("UIMonsterNewCarUnlock"));
        return shown;
    }
    static bool Played(const std::string& clip) {
        for (const eng::AudioPlayRecord& r : eng::AudioSource::PlayLog())
            if (r.oneShot && r.clip == clip) return true;
        return false;
    }

    GameHost host;
    eng::PointerEventData pointer;
    std::vector<MonsterParkInfo*> slots;
    MonsterParkManager* board = nullptr;
    MonsterPlayMgr* play = nullptr;
    MonsterAddCarBtn* addCar = nullptr;
    MonsterParkUnlockListener* widget = nullptr;
};

}  // namespace

TEST_F(MonsterBoard, BuyMergeToLevelThreeOpenSlotsByVideoAndTimerAndBuyInTheMarket) {
    MonsterMergeInfoMgr& park = MonsterMergeInfoMgr::Instance();
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    ASSERT_EQ(Trucks(), 6) << "six starter trucks on sixteen open slots";
    EXPECT_EQ(CarOn(1), MonsterMergeInfoMgr::kStarterCarId);
    EXPECT_FALSE(slots[16]->gameObject()->activeSelf()) << "slot 17 is locked";

    // Buying trucks: each goes to the first free slot and costs its row's price.
    prefs.SetPlayerCoin(100000);
    addCar->OnClick();
    addCar->OnClick();
    EXPECT_EQ(Trucks(), 8);
    EXPECT_EQ(prefs.PlayerCoin(), 100000 - 2 * 300) << "the first add-car row asks 300 coins";
    EXPECT_TRUE(park.GetParkUnitInfo("Park_8")->ParkedCar);
    CloseNewTruckPanel();  // a bought level-2 truck is new too

    // Merging up to level 3: each new truck is announced by the pop-up.
    board->RefleshParks();
    Merge(1, 2);
    Merge(3, 4);
    CloseNewTruckPanel();
    ASSERT_EQ(park.GetParkUnitInfo("Park_2")->CarLv, 2);
    ASSERT_EQ(park.GetParkUnitInfo("Park_4")->CarLv, 2);
    Merge(2, 4);
    EXPECT_EQ(park.GetParkUnitInfo("Park_4")->CarLv, 3);
    EXPECT_EQ(CarOn(4), "Badger Monster Truck Preset");
    EXPECT_EQ(CloseNewTruckPanel(), "Badger Monster Truck Preset");

    // A full park with a locked slot and no countdown: the add-car button offers the video unlock.
    while (board->GetReleaseParkId())
        addCar->OnClick();
    while (UIManager::IsUIActiveByTag("UIMonsterNewCarUnlock"))
        CloseNewTruckPanel();
    addCar->OnClick();
    ASSERT_TRUE(UIManager::IsUIActiveByTag("UIMonsterUnlockPark"));
    host.RunFrames(70);
    UIBase* unlockPanel = UIManager::GetUI("UIMonsterUnlockPark");
    eng::Transform* video = unlockPanel->ThisPanel->transform()->Find("Root/UnlockByVideo");
    ASSERT_NE(video, nullptr);
    video->gameObject()->GetComponent<RewardBase>()->RewardDelegate();
    EXPECT_TRUE(park.GetParkUnitInfo("Park_17")->Unlocked);
    EXPECT_TRUE(slots[16]->gameObject()->activeSelf());
    EXPECT_EQ(MonsterParksUnlockMgr::Instance().CurrentLockParkId(), "Park_18")
        << "no countdown for an open slot";

    // The countdown of the next slot, started on the board's widget.
    widget->OnClickUnlock();
    eng::AudioSource::ClearPlayLog();
    host.AdvanceClock(MonsterParksUnlockMgr::Instance().WaitingUnlockTime() + 1.0);
    host.RunFrames(2);
    EXPECT_TRUE(park.GetParkUnitInfo("Park_18")->Unlocked);
    EXPECT_TRUE(slots[17]->gameObject()->activeSelf());
    EXPECT_TRUE(Played("unlockpark"));
    EXPECT_TRUE(MonsterParksUnlockMgr::Instance().AllParkUnlocked());

    // The market: a level-2 truck for its gem price on the first free slot.
    MonsterBuyCarMgr& market = MonsterBuyCarMgr::Instance();
    prefs.SetPlayerDiamond(100);
    const int price = market.GetPriceByCarLv(2);
    CarMarketStore::FailPurchaseType fail = CarMarketStore::FailPurchaseType::None;
    std::optional<std::string> slot;
    ASSERT_TRUE(market.EnablePurchaseCar(price, CarMarketStore::PurchaseType::Gems, fail, slot));
    EXPECT_EQ(slot, "Park_17");
    prefs.SetPlayerDiamond(prefs.PlayerDiamond() - price);
    market.PurchaseCarDirectly(2, *slot);
    EXPECT_EQ(CarOn(17), "Foxy Monster Truck Preset");
    EXPECT_EQ(prefs.PlayerDiamond(), 100 - price);
}
