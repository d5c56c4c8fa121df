#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIDeleteCar.h"
#include "engine/core/Player.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "park/CameraDrag.h"
#include "park/ParkCarDrag.h"
#include "platform/RemoteConfigService.h"
#include "tests/scenario/ParkScene.h"
#include "tests/support/FakeRemoteConfigService.h"
#include "tests/support/LogCapture.h"

namespace {

class BoardPlay : public ParkScene {
protected:
    // Every message on a channel, as "key" or "key=text".
    std::vector<std::string> Listen(const std::string& channel) {
        auto* seen = &messages_[channel];
        MessageMgr::AddMsgListener(channel, [seen](const MessageKeyValue& kv) {
            const std::string* text = kv.Get<std::string>();
            seen->push_back(text ? kv.key + "=" + *text : kv.key);
        });
        return {};
    }
    const std::vector<std::string>& Heard(const std::string& channel) { return messages_[channel]; }

    // Holds the lifted car of slot n at a world position, as a finger would, for a few steps.
    void HoldLiftedAt(int n, float x, float z) {
        Slot(n)->transform()->SetPosition({x, 0, z});
        host.RunFrames(4);
    }

    // Parked cars earn nothing, so the coins counted are the bin's alone.
    void NoParkEarnings() {
        remote_ = std::make_shared<FakeRemoteConfigService>();
        RemoteConfigService::Install(remote_);
        remote_->SetActiveValue("cfg_coins_perCar_init", "0");
    }

    std::map<std::string, std::vector<std::string>> messages_;
    std::shared_ptr<FakeRemoteConfigService> remote_;
};

}  // namespace

TEST_F(BoardPlay, PressLiftsTheCarAndHintsEverySlotOfItsLevel) {
    LaunchWithPark({{1, "Morva"}, {2, "Pipkin"}, {3, "Morva_Ruby"}, {5, "Morva"}});
    ASSERT_TRUE(host.Press(Path(1)));
    EXPECT_TRUE(Drag(1)->PlayerSelected);
    EXPECT_TRUE(UIDeleteCar::InDragingCar());
    host.RunFrames(20);
    EXPECT_NEAR(Slot(1)->GetCarTrf()->localPosition().y, 1.5f, 1e-3);
    // Same level, whatever the colour; the lifted slot included.
    for (int n : {1, 3, 5})
        EXPECT_TRUE(Slot(n)->MergePreTip->activeSelf()) << n;
    EXPECT_FALSE(Slot(2)->MergePreTip->activeSelf());
    ASSERT_TRUE(host.Release());
    for (int n : {1, 3, 5})
        EXPECT_FALSE(Slot(n)->MergePreTip->activeSelf()) << n;
    EXPECT_FALSE(Drag(1)->PlayerSelected);
    EXPECT_FALSE(UIDeleteCar::InDragingCar());
    EXPECT_EQ(Slot(1)->GetCarTrf()->localPosition().y, 0.0f);
    EXPECT_EQ(CarOn(1), "Morva");
}

TEST_F(BoardPlay, PressOnAnEmptySlotLiftsNothing) {
    LaunchWithPark({{1, "Morva"}});
    ASSERT_TRUE(host.Press(Path(2)));
    EXPECT_FALSE(Drag(2)->PlayerSelected);
    EXPECT_EQ(ParkCarDrag::Instance()->DragTrf.get(), nullptr);
    ASSERT_TRUE(host.Release());
}

TEST_F(BoardPlay, TwoEqualCarsMergeIntoTheNextLevelsEquippedCar) {
    LaunchWithPark({{1, "Morva"}, {2, "Morva"}, {3, "Pipkin"}});
    Listen("CarMerge");
    ASSERT_TRUE(host.Drag(Path(1), Path(2)));
    host.RunFrames(2);
    EXPECT_EQ(CarOn(1), "");
    EXPECT_EQ(CarOn(2), "Pipkin");
    EXPECT_EQ(Slot(2)->ParkUnit.CarLv, 2);
    EXPECT_EQ(Saved(1).CarLv, -1);
    EXPECT_FALSE(Saved(1).ParkedCar);
    EXPECT_EQ(Saved(2).CarId, "Pipkin");
    EXPECT_EQ(Saved(2).CarLv, 2);
    EXPECT_EQ(Heard("CarMerge"), (std::vector<std::string>{"Success=Morva"}));
    EXPECT_TRUE(Slot(2)->MergeEffect->activeSelf());
    EXPECT_FALSE(Slot(2)->EnableTip->activeSelf());
}

// A drop from slot 1 onto slot 2 of the same row, whatever slot 2 holds.
struct DropCase {
    const char* name;
    std::string dragged, target;
    int unlocked;
    std::string onSlot1, onSlot2;
};

void PrintTo(const DropCase& c, std::ostream* out) {
    *out << c.name;
}

class Drop : public BoardPlay, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drop, ResolvesAsTheTargetSays) {
    const DropCase& c = GetParam();
    Cars cars{{1, c.dragged}};
    if (!c.target.empty()) cars[2] = c.target;
    LaunchWithPark(cars, c.unlocked);
    Listen("CarMerge");
    if (c.unlocked < 2) {
        // A locked slot object is hidden with its trigger; its base shows the lock.
        EXPECT_FALSE(host.IsShown(Path(2)));
        EXPECT_TRUE(host.IsShown("Slot_2/ParkRoot/ParkLockTip"));
    }
    ASSERT_TRUE(host.Drag(Path(1), "Slot_2"));
    host.RunFrames(2);
    EXPECT_EQ(CarOn(1), c.onSlot1);
    EXPECT_EQ(Saved(1).CarId, c.onSlot1);
    if (c.unlocked >= 2) {
        EXPECT_EQ(CarOn(2), c.onSlot2);
        EXPECT_EQ(Saved(2).CarId, c.onSlot2);
    }
    EXPECT_TRUE(Heard("CarMerge").empty());
}

INSTANTIATE_TEST_SUITE_P(
    BoardPlay, Drop,
    ::testing::Values(DropCase{"AnotherColourSwaps", "Sprocket", "Sprocket_Teal", 16, "Sprocket_Teal",
                               "Sprocket"},
                      DropCase{"AnotherLevelSwaps", "Morva", "Pipkin", 16, "Pipkin", "Morva"},
                      DropCase{"TopLevelPairSwaps", "Solenne", "Solenne", 16, "Solenne", "Solenne"},
                      DropCase{"EmptySlotTakesTheCar", "Morva", "", 16, "", "Morva"},
                      DropCase{"LockedSlotTakesNothing", "Morva", "", 1, "Morva", ""}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

TEST_F(BoardPlay, TopLevelCarsShowNoPreMergeHintAndTheCantMergeHint) {
    LaunchWithPark({{1, "Solenne"}, {2, "Solenne"}});
    ASSERT_TRUE(host.Press(Path(1)));
    EXPECT_FALSE(Slot(2)->MergePreTip->activeSelf());
    HoldLiftedAt(1, -0.5f, 0.0f);
    EXPECT_EQ(Drag(1)->ExchangePark.get(), Slot(2));
    EXPECT_TRUE(Slot(2)->DisableTip->activeSelf());
    EXPECT_FALSE(Slot(2)->EnableTip->activeSelf());
    ASSERT_TRUE(host.Release());
    EXPECT_EQ(CarOn(1), "Solenne");
    EXPECT_EQ(CarOn(2), "Solenne");
    EXPECT_FALSE(Slot(2)->DisableTip->activeSelf());
}

TEST_F(BoardPlay, TheNearestSlotIsTheTargetAndAnEquallyNearOneDoesNotTakeOver) {
    LaunchWithPark({{1, "Morva"}, {2, "Morva"}, {3, "Morva"}});
    ASSERT_TRUE(host.Press(Path(3)));
    // Slots 1 and 2 stand at x -4.5 and 0; their triggers both reach a car held between them.
    HoldLiftedAt(3, -1.5f, 0.0f);
    EXPECT_EQ(Drag(3)->ExchangePark.get(), Slot(2));
    EXPECT_TRUE(Slot(2)->EnableTip->activeSelf());
    HoldLiftedAt(3, -2.25f, 0.0f);  // as near to slot 1 as to slot 2
    EXPECT_EQ(Drag(3)->ExchangePark.get(), Slot(2));
    HoldLiftedAt(3, -3.0f, 0.0f);  // strictly nearer to slot 1
    EXPECT_EQ(Drag(3)->ExchangePark.get(), Slot(1));
    EXPECT_FALSE(Slot(2)->EnableTip->activeSelf());
    EXPECT_TRUE(Slot(1)->EnableTip->activeSelf());
    HoldLiftedAt(3, 10.0f, 12.0f);  // over no slot
    EXPECT_EQ(Drag(3)->ExchangePark.get(), nullptr);
    EXPECT_FALSE(Slot(1)->EnableTip->activeSelf());
    HoldLiftedAt(3, -3.0f, 0.0f);
    ASSERT_TRUE(host.Release());
    host.RunFrames(2);
    EXPECT_EQ(CarOn(1), "Pipkin");
    EXPECT_EQ(CarOn(2), "Morva");
    EXPECT_EQ(CarOn(3), "");
}

TEST_F(BoardPlay, TheBinSellsACarForAHundredCoinsButNeverTheLastOne) {
    NoParkEarnings();
    LaunchWithPark({{1, "Morva"}, {4, "Pipkin"}});
    Listen("DeleteCar");
    int coins = PlayerPrefsManager::Instance().PlayerCoin();
    ASSERT_TRUE(host.Drag(Path(1), "DeleteCar"));
    host.RunFrames(2);
    EXPECT_EQ(CarOn(1), "");
    EXPECT_FALSE(Saved(1).ParkedCar);
    EXPECT_EQ(PlayerPrefsManager::Instance().PlayerCoin(), coins + 100);
    EXPECT_EQ(Heard("DeleteCar"), (std::vector<std::string>{"Completed"}));
    EXPECT_FALSE(UIDeleteCar::InDragingCar());

    // One car left: the bin does not arm and the drop changes nothing.
    ASSERT_TRUE(host.Drag(Path(4), "DeleteCar"));
    host.RunFrames(2);
    EXPECT_EQ(CarOn(4), "Pipkin");
    EXPECT_TRUE(Saved(4).ParkedCar);
    EXPECT_EQ(PlayerPrefsManager::Instance().PlayerCoin(), coins + 100);
    EXPECT_EQ(Heard("DeleteCar").size(), 1u);
}

TEST_F(BoardPlay, LeavingTheBinDisarmsItWhileTheCarIsStillHeld) {
    NoParkEarnings();
    LaunchWithPark({{1, "Morva"}, {4, "Pipkin"}});
    const int coins = PlayerPrefsManager::Instance().PlayerCoin();
    eng::Vector2 bin, away{60, 1000};
    ASSERT_TRUE(UiDriver::ScreenPointOf("DeleteCar", bin));
    ASSERT_TRUE(host.Press(Path(1)));
    for (eng::Vector2 p : {bin, bin, away, away}) {
        eng::Input::QueuePointerMove(p);
        UiDriver::RunFrame();
        if (p.y == bin.y) {
            EXPECT_TRUE(UIDeleteCar::EnableDeleteCar());
        }
    }
    EXPECT_FALSE(UIDeleteCar::EnableDeleteCar());
    ASSERT_TRUE(host.Release());
    // Dropped away from the bin the car is not sold (here it lands over slot 4 and the two swap).
    EXPECT_EQ(PlayerPrefsManager::Instance().PlayerCoin(), coins);
    EXPECT_EQ(CarOn(1), "Pipkin");
    EXPECT_EQ(CarOn(4), "Morva");
}

// The level controller runs the board's automatic merge every frame the home screen is shown.
class AutoMerge : public BoardPlay {
protected:
    void TickFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            Manager()->AutoMergeListener();
            host.RunFrames(1);
        }
    }
};

TEST_F(AutoMerge, OnePairPerRequestTheLaterCarFliesToTheEarlierSlot) {
    LaunchWithPark({{1, "Pipkin"}, {2, "Sprocket"}, {3, "Pipkin_Ruby"}, {4, "Sprocket"}});
    Listen("CarMerge");
    ParkManager* board = Manager();
    EXPECT_TRUE(board->EnableMerge());
    board->EnableAutoMerge = true;
    TickFrames(1);
    ASSERT_EQ(board->AMInfos.size(), 1u);
    EXPECT_EQ(board->AMInfos[0]->ParkFrom.get(), Slot(3));
    EXPECT_EQ(board->AMInfos[0]->ParkTo.get(), Slot(1));
    EXPECT_FALSE(board->EnableAutoMerge);
    board->EnableAutoMerge = true;  // asked again while the car flies: dropped
    TickFrames(35);                 // the 0.5 s flight
    EXPECT_EQ(CarOn(1), "Sprocket");
    EXPECT_EQ(CarOn(3), "");
    EXPECT_EQ(Saved(1).CarLv, 3);
    EXPECT_FALSE(Saved(3).ParkedCar);
    EXPECT_EQ(CarOn(2), "Sprocket");
    EXPECT_EQ(CarOn(4), "Sprocket");
    EXPECT_EQ(Heard("CarMerge"), (std::vector<std::string>{"Success"}));
    TickFrames(25);  // 0.25 s later the entry is done and popped
    EXPECT_FALSE(board->InAutoMerge());
    EXPECT_EQ(board->AMInfos.size(), 0u);
    EXPECT_EQ(Heard("CarMerge").size(), 1u);
}

TEST_F(AutoMerge, RequestWhileTheNewCarPopUpIsShownIsDropped) {
    LaunchWithPark({{1, "Pipkin"}, {2, "Pipkin"}});
    UIManager::ShowUI("UINewCarUnlock");
    Manager()->EnableAutoMerge = true;
    TickFrames(1);
    EXPECT_FALSE(Manager()->InAutoMerge());
    EXPECT_FALSE(Manager()->EnableAutoMerge);
}

TEST_F(AutoMerge, SlotsOfAFlyingCarCanNeitherBeLiftedNorDroppedOn) {
    LaunchWithPark({{1, "Pipkin"}, {2, "Morva"}, {3, "Pipkin"}, {5, "Pipkin"}});
    OwnedAlready("Sprocket");  // no new-car pop-up over the board afterwards
    // The home screen's blocker keeps taps off the board during a merge; the board's own guard is
    // tested beneath it.
    UIManager::GetUI("UIStart")->Child("AutoMergeMask")->GetComponent<eng::Image>()->SetRaycastTarget(false);
    Manager()->EnableAutoMerge = true;
    TickFrames(1);
    ASSERT_TRUE(Slot(1)->InAutoMergeFlight());
    ASSERT_TRUE(Slot(3)->InAutoMergeFlight());
    for (int n : {1, 3}) {
        ASSERT_TRUE(host.Press(Path(n)));
        EXPECT_FALSE(Drag(n)->PlayerSelected) << n;
        ASSERT_TRUE(host.Release());
    }
    // Slot 5 holds a car of the same level: held over slot 1 mid-flight it finds no target there.
    ASSERT_TRUE(host.Press(Path(5)));
    EXPECT_TRUE(Drag(5)->PlayerSelected);
    HoldLiftedAt(5, -4.5f, 0.5f);
    EXPECT_EQ(Drag(5)->ExchangePark.get(), nullptr);
    ASSERT_TRUE(host.Release());
    TickFrames(60);
    EXPECT_EQ(CarOn(1), "Sprocket");
    EXPECT_EQ(CarOn(3), "");
    EXPECT_EQ(CarOn(5), "Pipkin");
    EXPECT_FALSE(Slot(1)->InAutoMergeFlight());
    ASSERT_TRUE(host.Press(Path(1)));
    EXPECT_TRUE(Drag(1)->PlayerSelected);
    ASSERT_TRUE(host.Release());
}

TEST_F(BoardPlay, CameraPanStaysWithinItsBoundsAndComesBackAtOnce) {
    LaunchWithPark({{1, "Morva"}});
    auto* cam = eng::GameObject::Find("CameraRig");
    CameraDrag* pan = cam->GetComponent<CameraDrag>();
    ASSERT_NE(pan, nullptr);
    const float start = cam->transform()->position().z;
    EXPECT_FLOAT_EQ(start, pan->DownBoundary);

    // A finger moving down the screen pulls the park up: the camera moves on along the board.
    ASSERT_TRUE(host.Press(eng::Vector2{40, 1700}));
    for (float y = 1650; y >= 100; y -= 50) {
        eng::Input::QueuePointerMove({40, y});
        UiDriver::RunFrame();
        EXPECT_LE(pan->TargetPosition.z, pan->UpBoundary);
        EXPECT_GE(pan->TargetPosition.z, pan->DownBoundary);
    }
    EXPECT_FLOAT_EQ(pan->TargetPosition.z, pan->UpBoundary);
    // Back up by 200 px: the pan answers one event late, so 5 units back from the boundary, at once
    // rather than after undoing the overshoot.
    for (float y = 150; y <= 300; y += 50) {
        eng::Input::QueuePointerMove({40, y});
        UiDriver::RunFrame();
    }
    EXPECT_NEAR(pan->TargetPosition.z, pan->UpBoundary - 5.0f, 1e-3);
    ASSERT_TRUE(host.Release());
    host.RunFrames(60);
    EXPECT_NEAR(cam->transform()->position().z, pan->TargetPosition.z, 1e-3);

    // The other way the camera stops at its lower bound.
    ASSERT_TRUE(host.Drag(eng::Vector2{40, 200}, eng::Vector2{40, 1800}, 20));
    EXPECT_FLOAT_EQ(pan->TargetPosition.z, pan->DownBoundary);
    host.RunFrames(60);
    EXPECT_NEAR(cam->transform()->position().z, pan->DownBoundary, 1e-3);
}

// ---- saved parks and models the board cannot show

namespace {
bool Logged(const LogCapture& log, const std::string& part) {
    for (const auto& line : log.Lines())
        if (line.text.find(part) != std::string::npos) return true;
    return false;
}
}  // namespace

TEST_F(BoardPlay, ASavedSlotTheBoardDoesNotHaveIsLoggedAndKept) {
    LogCapture log;
    LaunchWithPark({{1, "Morva"}, {2, "Morva"}}, 16, {{"Park_40", "Pipkin", 2, true, true}});
    EXPECT_TRUE(Logged(log, "\"Park_40\""));
    ASSERT_TRUE(host.Drag(Path(1), Path(2)));
    EXPECT_EQ(CarOn(2), "Pipkin");
    ParkUnit kept = Saved(40);
    EXPECT_EQ(kept.CarId, "Pipkin");
    EXPECT_TRUE(kept.ParkedCar);
}

TEST_F(BoardPlay, ACarWithoutAModelShowsTheEquippedCarOfItsLevel) {
    auto& load = NormalParkBoard().hooks.loadModel;
    load = [real = load](const std::string& id, eng::Transform* slot) {
        return id == "Pipkin_Teal" ? nullptr : real(id, slot);
    };
    LogCapture log;
    LaunchWithPark({{1, "Pipkin_Teal"}, {2, "Morva"}});
    EXPECT_EQ(CarOn(1), "Pipkin");
    EXPECT_EQ(Slot(1)->ParkUnit.CarId, "Pipkin_Teal");
    EXPECT_EQ(Saved(1).CarId, "Pipkin_Teal");
    EXPECT_TRUE(Logged(log, "Pipkin_Teal"));
}

TEST_F(BoardPlay, ALevelWithoutAnyModelLeavesTheSlotEmptyButKeepsItsCar) {
    auto& load = NormalParkBoard().hooks.loadModel;
    load = [real = load](const std::string& id, eng::Transform* slot) {
        return id.rfind("Tansy", 0) == 0 ? nullptr : real(id, slot);
    };
    LogCapture log;
    LaunchWithPark({{1, "Morva"}, {2, "Tansy_Ruby"}}, 2);
    EXPECT_EQ(CarOn(2), "");
    EXPECT_TRUE(Logged(log, "Tansy_Ruby"));
    EXPECT_TRUE(Slot(2)->HoldsUnshownCar());
    // Neither offered to a new car nor a place to drop one: its saved car stays.
    EXPECT_EQ(Manager()->GetReleaseParkId(), std::nullopt);
    ASSERT_TRUE(host.Drag(Path(1), Path(2)));
    host.RunFrames(2);
    EXPECT_EQ(CarOn(1), "Morva");
    EXPECT_EQ(Saved(2).CarId, "Tansy_Ruby");
    EXPECT_EQ(Saved(2).CarLv, 4);
}
