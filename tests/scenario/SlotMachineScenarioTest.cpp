// A new player's way to the star slot machine: levels won from the home screen until three stars
// are earned, then the machine rolls its guaranteed first car, which the player owns and finds in
// the car collection. The first level's result panel shows the first journey picture with its
// first part flying into place.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/data/PlayerPrefs.h"
#include "monetisation/GameKeyMgr.h"
#include "monetisation/JourneyPictureMgr.h"
#include "monetisation/UIRandomRoll.h"
#include "park/CarCollectionGrid.h"
#include "park/MergeInfoMgr.h"
#include "platform/RemoteConfigService.h"
#include "road/PlayManager.h"
#include "road/PlayerPictureUIs.h"
#include "tests/support/FakeRemoteConfigService.h"
#include "tests/support/GameHost.h"

namespace {

class SlotMachineScenario : public ::testing::Test {
protected:
    void SetUp() override {
        remote = std::make_shared<FakeRemoteConfigService>();
        RemoteConfigService::Install(remote);
    }
    static PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }
    std::shared_ptr<FakeRemoteConfigService> remote;
    GameHost host;
};

TEST_F(SlotMachineScenario, ANewPlayerEarnsThreeStarsAndTheMachinesFirstCarJoinsTheCollection) {
    // A new save whose player has agreed to the privacy terms and finished the tutorial.
    eng::PlayerPrefs::SetInt("AgreedPrivacy", 1);
    eng::PlayerPrefs::SetInt("Guide_GuideStep", 16);
    host.Launch();
    ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIStart"); }, 70 * 12));
    host.RunFrames(2);
    EXPECT_TRUE(host.IsShown("UIStart/RandomChest/GrayKeyContent/Key_0")) << "no key yet";
    // The road's key lies ahead for the next level.
    GameKeyMgr* keys = GameKeyMgr::Instance();
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->KeyTrf->gameObject()->activeInHierarchy());
    EXPECT_GE(keys->KeyTrf->localPosition().z, 120);
    EXPECT_LE(keys->KeyTrf->localPosition().z, 300);

    // More cars on the board, then levels from the level button until three stars are won.
    for (int bought = 0; bought < 3; ++bought) {
        ASSERT_TRUE(host.Tap("UIStart/AddCarBtn"));
        host.RunFrames(15);
        UIManager::HideUI("UINewCarUnlock");
    }
    for (int level = 1; Prefs().PlayerGetedTotalStars() < 3; ++level) {
        ASSERT_LE(level, 6);
        ASSERT_TRUE(host.Tap("UIStart/LevelBtn"));
        ASSERT_TRUE(host.Tap("UIPlayView/Root/Angle_1_Btn"));
        host.RunFrames(2);
        ASSERT_TRUE(host.Tap("QTEEvent"));
        ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIGameFinish"); }, 70 * 120));
        if (level == 1) {
            // The result panel shows the first picture of the journey, its first part uncovered now.
            ASSERT_TRUE(JourneyPictureMgr::Instance().HasPictureToUnlock());
            EXPECT_EQ(JourneyPictureMgr::Instance().CurPictureName(), "Farm_Morning");
            auto* picture =
                UIManager::GetUI("UIGameFinish")->Child("PlayerPictureUnlockUIs")->GetComponent<PlayerPictureUIs>();
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->PictureImg->sprite(), "NewSprites/GamePictures/Valley/Farm_Morning");
            EXPECT_EQ(picture->NewUnlockedPart, 0);
            ASSERT_TRUE(host.RunUntil([&] { return picture->UnlockRateText->text() == "25%"; }, 70 * 4));
            EXPECT_FALSE(picture->PictureMasks[0]->activeSelf());
            EXPECT_TRUE(picture->PictureMasks[1]->activeSelf());
        }
        ASSERT_TRUE(host.Tap("UIGameFinish/Root/Close"));
        ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIStart"); }, 70 * 5));
        host.RunFrames(10);
        // The home screen's own pop-ups after a level are closed by the player.
        for (const char* tag : {"UILimitedTimeOffer", "UILimitedOffer", "UIGameOffline", "UIRate", "UICarCollection"})
            UIManager::HideUI(tag);
    }

    // From the home screen to the machine: the first roll is by stars and lands on three cars.
    UIManager::ShowUI("UIRandomRoll");
    host.RunFrames(40);
    EXPECT_GE(UIRandomRoll::StarCount(), 3);
    EXPECT_FALSE(host.IsShown("UIRandomRoll/Root/RollByVideo"));
    ASSERT_TRUE(host.Tap("UIRandomRoll/Root/RollByStarBtn"));
    ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UIRolledCar"); }, 70 * 10));
    EXPECT_TRUE(MergeInfoMgr::Instance().IsCarMergedOut("Morva_Ruby"));
    host.RunFrames(40);
    ASSERT_TRUE(host.Tap("UIRolledCar/Root/ClaimBtn"));
    ASSERT_TRUE(host.RunUntil([] { return UIManager::IsUIActiveByTag("UINewCarUnlock"); }, 30));
    UIManager::HideUI("UINewCarUnlock");

    // The car is owned and the collection shows it among the cars the player has.
    UIManager::ShowUI("UICollection");
    host.RunFrames(3);
    bool found = false;
    for (eng::GameObject* go : eng::Player::Get().AllObjects()) {
        auto* cell = go->GetComponent<CollectionCell>();
        if (!cell || !go->activeInHierarchy() || cell->UnlockInfo.CarId != "Morva_Ruby") continue;
        found = true;
        EXPECT_TRUE(cell->UnlockInfo.Unlocked);
        EXPECT_TRUE(cell->HasCarBG && cell->HasCarBG->activeSelf());
    }
    EXPECT_TRUE(found);
    // The prize is owned, not parked.
    for (const auto& unit : MergeInfoMgr::Instance().ParkUnits().parkUnits) EXPECT_NE(unit.CarId, "Morva_Ruby");
}

}  // namespace
