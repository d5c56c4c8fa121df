#pragma once
// The home screen of the normal mode, over the park board: the add-car button, the automatic
// merge for 1 energy, the level button that starts the next numbered level, the menu buttons, the
// automatic pop-ups (limited offer, collection, offline earnings, rate prompt, each at most once
// per panel object), a timed interstitial while on top, and the new tutorial's home steps.
#include <vector>

#include "core/UIBase.h"
#include "core/UIMergeInfoTip.h"
#include "park/ParkingCarCoinInfo.h"

class UIStart : public UIBase {
public:
    bool ShowedCarCollection = false;
    bool ShowedOffline = false;
    bool ShowedLimitedOffer = false;
    float LimitedOfferClickTime = 0;
    // Never filled; the focus steps walk it.
    std::vector<eng::Ref<eng::Component>> UIComponents;

    // Seconds this screen has been the top panel since the last timed ad request; one value for
    // the class, kept for the whole run.
    static float AdsClockTime();
    static void SetAdsClockTime(float seconds);
    // Won levels since the rate prompt was last offered (saved "PlayWinedTimes").
    static int PlayWinedTimes();
    static void SetPlayWinedTimes(int value);

    // Called by the level controller when it resets the park; nothing to do here.
    void Init() {}
    void UpdateParkCarLvTip(const std::vector<CarLvTipInfo>& tips);
    void ShowLvUpTip(int clv, const eng::Vector3& uiPos);
    void ShowParkingCarCoinTip(const ParkingCarCoinInfo& cif);
    // The tutorial's visibility of the screen's buttons at the current step.
    void GuideListener();
    void OnClickPlay();

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnRefocused() override;
    void OnHide() override;
    void Update() override;

private:
    void OnClick(eng::GameObject* go);
    void OnClickAutoMerge();
    void OnClickLevel();
    void FocusPopUps();
    void RefocusPopUps();
    static void ShowLater(const std::string& tag);
    void Shown(const char* name, bool shown) const;
};
