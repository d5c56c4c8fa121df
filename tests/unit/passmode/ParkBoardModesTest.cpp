// The one park board in its three configurations, a row each: the normal board, the Monster board
// and the Pass board (which shows and writes the normal park). What a merge, a sale over the bin,
// an automatic merge pass and a newly owned id do in each mode is a value in the table.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/UIDeleteCar.h"
#include "monetisation/AdsShowManager.h"
#include "monster/MonsterLuckyUpgradeMgr.h"
#include "monster/MonsterMergeCarUpgradeMgr.h"
#include "monster/MonsterMergeInfoMgr.h"
#include "monster/MonsterParkInfo.h"
#include "park/LuckyUpgradeMgr.h"
#include "park/ParkInfo.h"
#include "passmode/PMParkInfo.h"
#include "road/MissionMgr.h"
#include "tests/unit/park/BoardRowKit.h"
#include "tests/unit/park/EconomyTestFixture.h"

namespace {

struct BoardMode {
    const char* name;
    ParkStore& (*store)();
    MergeCarUpgradeStore& (*upgrade)();
    ParkBoardPolicy& (*policy)();
    ParkSlot* (*addSlot)(eng::GameObject*);
    ParkBoard* (*addBoard)(eng::GameObject*);
    // The scene's lucky-upgrade offer of the mode.
    LuckyUpgradeOffer* (*addLucky)(eng::GameObject*);

    // A merge: mission progress, the lucky upgrade asked for, an interstitial requested.
    bool mergeAdvancesMissions;
    bool mergeOffersLuckyUpgrade;
    bool mergeRequestsInterstitial;
    // A drop over the armed bin while a slot is under the car sells it (else the slot wins).
    bool binBeforeTarget;
    // Merges one automatic pass starts on four equal cars.
    size_t pairsPerPass;
    // The pop-up of an id owned for the first time.
    std::string newCarPanel;
};

template <class Slot, class Drag>
ParkSlot* AddSlot(eng::GameObject* go) {
    auto* slot = go->AddComponent<Slot>();
    go->AddComponent<Drag>();
    return slot;
}
template <class Board>
ParkBoard* AddBoard(eng::GameObject* go) {
    return go->AddComponent<Board>();
}
template <class Offer>
LuckyUpgradeOffer* AddLucky(eng::GameObject* go) {
    return go->AddComponent<Offer>();
}

ParkStore& NormalStore() {
    return MergeInfoMgr::Instance();
}
MergeCarUpgradeStore& NormalUpgrade() {
    return MergeCarUpgradeMgr::Instance();
}

const BoardMode kNormal{"Normal",
                        &NormalStore,
                        &NormalUpgrade,
                        &NormalParkBoard,
                        &AddSlot<ParkInfo, ParkCarDragCollider>,
                        &AddBoard<ParkManager>,
                        &AddLucky<LuckyUpgradeMgr>,
                        true,
                        false,
                        true,
                        true,
                        1,
                        "UINewCarUnlock"};
const BoardMode kMonster{"Monster",
                         []() -> ParkStore& { return MonsterMergeInfoMgr::Instance(); },
                         []() -> MergeCarUpgradeStore& { return MonsterMergeCarUpgradeMgr::Instance(); },
                         &MonsterParkBoard,
                         &AddSlot<MonsterParkInfo, MonsterParkCarDragCollider>,
                         &AddBoard<MonsterParkManager>,
                         &AddLucky<MonsterLuckyUpgradeMgr>,
                         false,
                         true,
                         true,
                         false,
                         2,
                         "UIMonsterNewCarUnlock"};
const BoardMode kPass{"Pass",
                      &NormalStore,
                      &NormalUpgrade,
                      &PassParkBoard,
                      &AddSlot<PMParkInfo, PMParkCarDragCollider>,
                      &AddBoard<PMParkManager>,
                      &AddLucky<LuckyUpgradeMgr>,
                      true,
                      true,
                      false,
                      false,
                      2,
                      "UINewCarUnlock"};

void PrintTo(const BoardMode& mode, std::ostream* os) {
    *os << mode.name;
}

int AllMissionProgress() {
    int sum = 0;
    for (const auto& group : MissionMgr::Instance().SameTypeMissions())
        for (const MissionUnit* m : group.STMissions) sum += m->Progress;
    return sum;
}

class ParkBoardModesTest : public EconomyTest, public ::testing::WithParamInterface<BoardMode> {
protected:
    const BoardMode& M() const { return GetParam(); }
    ParkStore& Store() const { return M().store(); }
    std::string Car(int lv) const { return Store().GetCarIdByLv(lv, 1); }

    // Every merge below the best level may offer the lucky upgrade.
    void SetUp() override {
        SetRemote("cfg_luckyChance_triggerTime", "0");
        SetRemote("cfg_upgrade_maxLv", "9");
        LaunchGame();
        M().upgrade().SetMergedOutCarMaxLv(6);
    }

    // Slots Park_1.. in a row holding cars of the given levels (0 for none), owned already, the
    // drag receiver and the mode's lucky-upgrade offer.
    void BuildBoard(const std::vector<int>& levels) {
        for (size_t i = 0; i < levels.size(); ++i) {
            const std::string id = "Park_" + std::to_string(i + 1);
            ParkUnit unit{id, "", -1, false, true};
            if (levels[i] > 0) {
                unit = {id, Car(levels[i]), levels[i], true, true};
                Store().AddMergedOutCar(Car(levels[i]), levels[i]);
            }
            Store().UpdateParkInfo(unit);
        }
        {
            eng::Player::AwakeScope scope;
            lucky = M().addLucky(eng::GameObject::Create("LuckyUpgrade"));
        }
        row.Build(host, levels.size(), M().addSlot, M().addBoard);
        board = row.board;
    }
    std::string CarOn(size_t n) const { return row.CarOn(n); }
    void DropOn(size_t n, size_t over) { row.DropOn(host, n, over); }

    BoardRow row;
    ParkBoard* board = nullptr;
    LuckyUpgradeOffer* lucky = nullptr;
};

}  // namespace

TEST_P(ParkBoardModesTest, AMergeBringsTheModesMissionsLuckyUpgradeAndInterstitial) {
    BuildBoard({2, 2});
    const int missions = AllMissionProgress();
    const int adRequests = AdsShowManager::PopAdRequestedTimes();
    DropOn(1, 2);
    EXPECT_EQ(CarOn(2), Car(3));
    EXPECT_EQ(Store().GetParkUnitInfo("Park_2")->CarId, Car(3)) << "the merge is saved in the mode's park";
    EXPECT_FALSE(Store().GetParkUnitInfo("Park_1")->ParkedCar);
    EXPECT_EQ(AllMissionProgress() > missions, M().mergeAdvancesMissions);
    EXPECT_EQ(AdsShowManager::PopAdRequestedTimes() > adRequests, M().mergeRequestsInterstitial);

    // The offer of the mode's lucky upgrade; taking it raises the merged car on this board.
    if (!M().mergeOffersLuckyUpgrade) {
        EXPECT_EQ(lucky->CurrentCarLv, -1);
        return;
    }
    ASSERT_EQ(lucky->CurrentCarLv, 3);
    ASSERT_TRUE(lucky->UpgradeAct);
    lucky->UpgradeAct();
    EXPECT_EQ(CarOn(2), Car(lucky->NextCarLv));
    EXPECT_EQ(Store().GetParkUnitInfo("Park_2")->CarLv, lucky->NextCarLv);
}

TEST_P(ParkBoardModesTest, TheArmedBinSellsACarDroppedBesideTheBoardAndYieldsToASlotOutsideTheNormalPark) {
    BuildBoard({1, 2, 3});
    const int coins = Prefs().PlayerCoin();
    UIDeleteCar::SetEnableDeleteCar(true);
    DropOn(1, 2);
    if (M().binBeforeTarget) {
        EXPECT_EQ(CarOn(1), "");
        EXPECT_EQ(CarOn(2), Car(2));
        EXPECT_EQ(Prefs().PlayerCoin(), coins + 100);
    } else {
        EXPECT_EQ(CarOn(1), Car(2)) << "the two cars swap";
        EXPECT_EQ(CarOn(2), Car(1));
        EXPECT_EQ(Prefs().PlayerCoin(), coins);
    }
    const int before = Prefs().PlayerCoin();
    DropOn(3, 0);
    UIDeleteCar::SetEnableDeleteCar(false);
    EXPECT_EQ(CarOn(3), "");
    EXPECT_FALSE(Store().GetParkUnitInfo("Park_3")->ParkedCar);
    EXPECT_EQ(Prefs().PlayerCoin(), before + 100);
}

TEST_P(ParkBoardModesTest, OneAutomaticPassMergesTheModesPairs) {
    BuildBoard({1, 1, 1, 1});
    ParkBoardHooks& hooks = M().policy().hooks;
    auto wanted = hooks.autoMergeWanted;
    hooks.autoMergeWanted = [](const ParkBoard&) { return true; };
    board->AutoMergeListener();
    hooks.autoMergeWanted = wanted;
    EXPECT_EQ(board->AMInfos.size(), M().pairsPerPass);
    for (int i = 0; i < 60 && board->InAutoMerge(); ++i) {
        host.RunFrames(1);
        board->AutoMergeListener();
    }
    EXPECT_EQ(CarOn(1), Car(2));
    EXPECT_EQ(CarOn(3), M().pairsPerPass == 2 ? Car(2) : Car(1));
    EXPECT_EQ(Store().GetParkUnitInfo("Park_1")->CarLv, 2);
}

TEST_P(ParkBoardModesTest, AMergeIntoALevelNeverOwnedAnnouncesItInTheModesPark) {
    BuildBoard({4, 4});
    ASSERT_FALSE(Store().IsCarMergedOut(Car(5)));
    DropOn(1, 2);
    host.RunFrames(20);  // the normal pop-up waits a tenth of a second after a merge
    EXPECT_TRUE(Store().IsCarMergedOut(Car(5)));
    EXPECT_TRUE(UIManager::IsUIActiveByTag(M().newCarPanel));
}

INSTANTIATE_TEST_SUITE_P(ThreeBoards, ParkBoardModesTest, ::testing::Values(kNormal, kMonster, kPass),
                         [](const ::testing::TestParamInfo<BoardMode>& info) { return std::string(info.param.name); });
