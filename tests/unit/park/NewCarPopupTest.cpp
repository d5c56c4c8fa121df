/*
 * Plays the new-car pop-up and the one-chance offer as a player meets them, by placing cars,
 * tapping buttons and pressing the back key. Place goes through the park store, whose
 * first-ownership message opens the pop-up; the offer is shown directly and then given its car by
 * message. The checks read the labels, the sounds heard and the saved ad level. Animations have to
 * settle before a tap.
 */
#include <gtest/gtest.h>

#include <any>

#include "core/CarsIconMgr.h"
#include "core/MessageMgr.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/MergeInfoMgr.h"
#include "park/UINewCarUnlock.h"
#include "park/UIOneChanceOffer.h"
#include "tests/unit/park/PopupTestKit.h"

namespace {

class NewCarPopupTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // Creates the slots and the starter cars, so that Park_7 exists and Morva is already owned
        // when a test places its car.
        MergeInfoMgr::Instance().InitFirstPark();
    }
    // A car placed on the board in Park_7, as a merge or a purchase places it.
    void Place(const std::string& carId, int carLv) {
        MergeInfoMgr::Instance().UpdateParkInfo({"Park_7", carId, carLv, true, true});
        Frames(10);  // after a merge the pop-up waits a tenth of a second
    }
    static UINewCarUnlock* Popup() { return UIManager::Get<UINewCarUnlock>(UITagType::UINewCarUnlock); }
    static std::string Label(UIBase* panel, const std::string& name) {
        eng::GameObject* go = panel->Child(name);
        auto* text = go ? go->GetComponentInChildren<eng::Text>(true) : nullptr;
        return text ? text->text() : "<none>";
    }
    static bool ChildShown(UIBase* panel, const std::string& name) {
        eng::GameObject* go = panel->Child(name);
        // Counts as shown just when the parents are active too.
        return go && go->activeInHierarchy();
    }
    void CloseByTap(UIBase* panel) {
        Settle();
        TapObject(panel->Child("Close"));
    }
    // Falls back to 1 while nothing has been saved.
    static int LastAdLevel() { return eng::PlayerPrefs::GetInt("LastUnlockCarLvForAds", 1); }
};

}  // namespace

TEST_F(NewCarPopupTest, ANewlyOwnedCarShowsItsPictureAndWhatItsLevelBrings) {
    Place("Pipkin", 2);
    ASSERT_TRUE(Shown(UITagType::UINewCarUnlock));
    UINewCarUnlock* popup = Popup();
    EXPECT_EQ(popup->CarId, "Pipkin");
    EXPECT_EQ(popup->CarLv, 2);
    EXPECT_EQ(popup->Child("UnlockCarIcon")->GetComponent<eng::Image>()->sprite(),
              CarsIconMgr::Instance().GetCarIcon("H300", "Pipkin"));
    // Before the remote value is changed further down, the step reads +10%; with "1" it reads
    // +100%.
    EXPECT_EQ(Label(popup, "FuelInfoText"), "+10%");  // the income step per level, the same for every car
    EXPECT_EQ(Label(popup, "BloodInfoText"), "120");
    EXPECT_EQ(Label(popup, "OfflineInfoText"), "+1%");
    // The first merge's car (best level 2) points at the claim button.
    EXPECT_TRUE(ChildShown(popup, "ClaimHandTip"));
    // Heard also empties its list, which is why the check after closing finds PopUp_2 alone.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"PopUp_1"}));

    // The rays turn a degree a frame.
    const float before = popup->rotate;
    // The value is read before the frames run and compared with the difference, so the turns
    // already made since opening do not matter.
    Frames(5);
    EXPECT_FLOAT_EQ(popup->rotate, before + 5);

    CloseByTap(popup);
    EXPECT_FALSE(Shown(UITagType::UINewCarUnlock));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"PopUp_2"}));

    remote->SetActiveValue("cfg_coins_perCar_up", "1");
    Place("Lumen", 6);
    // The pointer from the first showing is still used: the same panel object is filled again for
    // the second car.
    EXPECT_EQ(popup->CarId, "Lumen");
    EXPECT_EQ(Label(popup, "FuelInfoText"), "+100%");
    EXPECT_EQ(Label(popup, "BloodInfoText"), "200");
    EXPECT_EQ(Label(popup, "OfflineInfoText"), "+3%");
    // The best level is now 6, so the hand that guided the first merge stays hidden.
    EXPECT_FALSE(ChildShown(popup, "ClaimHandTip"));
}

TEST_F(NewCarPopupTest, ClosingAsksForAnInterstitialOncePerNewHighestLevel) {
    ASSERT_EQ(LastAdLevel(), 1);
    struct Case {
        const char* carId;
        int carLv;
        int lastAdLevel;
    } cases[] = {{"Sprocket", 3, 3}, {"Morva_Ruby", 1, 3}, {"Sprocket_Ruby", 3, 3}, {"Tansy", 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carId);
        Place(c.carId, c.carLv);
        ASSERT_TRUE(Shown(UITagType::UINewCarUnlock));
        CloseByTap(Popup());
        EXPECT_FALSE(Shown(UITagType::UINewCarUnlock));
        EXPECT_EQ(LastAdLevel(), c.lastAdLevel);
    }
    EXPECT_EQ(eng::PlayerPrefs::GetInt("LastUnlockCarLvForAds"), 4);
}

TEST_F(NewCarPopupTest, TheBackKeyClosesItOnlyWhileItsCloseButtonIsShown) {
    Place("Pipkin", 2);
    Settle();
    // Hiding the button on a settled panel isolates it as the condition; the same key press closes
    // the panel once the button is back.
    Popup()->Child("Close")->SetActive(false);
    host.Back();
    EXPECT_TRUE(Shown(UITagType::UINewCarUnlock));
    Popup()->Child("Close")->SetActive(true);
    host.Back();
    EXPECT_FALSE(Shown(UITagType::UINewCarUnlock));
    EXPECT_EQ(LastAdLevel(), 1);  // the back key closes without the interstitial's bookkeeping
}

TEST_F(NewCarPopupTest, TheOneChanceOfferIsFreeTheFirstTimeAndForAVideoAfterwards) {
    // Each call shows the panel and then sends it the same car, Lumen_Teal at level 6.
    auto offer = [this] {
        UIManager::ShowUI(UITagType::UIOneChanceOffer);
        MessageMgr::SendMessage(
            "OneChanceOffer",
            MessageKeyValue("CarInfo", std::vector<std::any>{std::string("Lumen_Teal"), 6, true}));
        return UIManager::Get<UIOneChanceOffer>(UITagType::UIOneChanceOffer);
    };
    // This pointer is kept for the second offer too, since hiding the panel does not destroy it.
    UIOneChanceOffer* panel = offer();
    EXPECT_EQ(Label(panel, "CarIdText"), "Lumen_Teal");
    EXPECT_EQ(Label(panel, "FuelInfoText"), "+25%");  // the level's own fuel share
    EXPECT_EQ(Label(panel, "BloodInfoText"), "200");
    // Until the buttons have risen, Close does nothing.
    panel->OnClose();
    EXPECT_TRUE(Shown(UITagType::UIOneChanceOffer));
    Settle();
    EXPECT_TRUE(panel->EnableClose);
    EXPECT_TRUE(ChildShown(panel, "UnlockFree"));
    EXPECT_FALSE(ChildShown(panel, "UnlockByVideo"));

    std::vector<std::string> toldNewCar;
    MessageMgr::AddMsgListener("NewCarUnlock", [&](const MessageKeyValue& kv) {
        const auto* info = kv.Get<std::vector<std::any>>();
        // The list is read by position: id, level, merge flag. A cast to a wrong type throws, so a
        // changed order or type would not go unnoticed.
        toldNewCar.push_back(std::any_cast<std::string>(info->at(0)) + " " +
                             std::to_string(std::any_cast<int>(info->at(1))) + " " +
                             (std::any_cast<bool>(info->at(2)) ? "merge" : "gift"));
    });
    // One tap does three things: the car becomes owned, the offer closes and the pop-up opens in
    // its gift form.
    TapObject(panel->Child("UnlockFree"));
    EXPECT_TRUE(MergeInfoMgr::Instance().IsCarMergedOut("Lumen_Teal"));
    EXPECT_FALSE(Shown(UITagType::UIOneChanceOffer));
    EXPECT_TRUE(Shown(UITagType::UINewCarUnlock));
    EXPECT_EQ(Popup()->CarId, "Lumen_Teal");
    EXPECT_EQ(toldNewCar, (std::vector<std::string>{"Lumen_Teal 6 gift"}));

    // The pop-up opened by the free unlock is removed first, so that it does not cover the buttons
    // of the second offer.
    UIManager::HideUI(UITagType::UINewCarUnlock);
    offer();
    Settle();
    EXPECT_FALSE(ChildShown(panel, "UnlockFree"));
    EXPECT_TRUE(ChildShown(panel, "UnlockByVideo"));
    // Discards the sounds made so far, leaving the closing sound as the one entry checked below.
    Heard();
    TapObject(panel->Child("Close"));
    EXPECT_FALSE(Shown(UITagType::UIOneChanceOffer));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"PopUp_2"}));
}
