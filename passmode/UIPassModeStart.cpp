/*
 * Drives a home screen made of tabs, buttons and hints. OnCreate wires the clicks and the tab bar,
 * OnFocused sets the widgets and picks the tab for a showing, OnTap switches the widgets to the
 * chosen tab, and Update recomputes what can change while the screen is up. BackFromTrelm and
 * BackFromShop carry the tab to return to from one showing to the next; OnFocused reads them and
 * then clears them. LockPanel holds off the back key until an Update has run to its end.
 */
#include "passmode/UIPassModeStart.h"

#include "core/MusicManager.h"
#include "core/PlayerCoin.h"
#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "core/SceneUnlockMgr.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "monetisation/AdsShowManager.h"
#include "monetisation/DailyDealMgr.h"
#include "monetisation/GemBonusMgr.h"
#include "monetisation/LimitedOfferMgr.h"
#include "park/BuyCarMgr.h"
#include "park/FreeCarPurchaseMgr.h"
#include "park/GuideMgr.h"
#include "park/MainScreenParts.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/MergeInfoMgr.h"
#include "park/PanelParts.h"
#include "park/ParkUnlockListener.h"
#include "park/UIGuide.h"
#include "passmode/PMPlayMgr.h"
#include "road/BuffsMgr.h"
#include "road/MissionMgr.h"
#include "road/StartQTE.h"

namespace {

constexpr const char* kEnterMergeKey = "PassMode_PlayerEnterMergeTimes";
// The slot machine's button and its own opening wait for a level-5 car.
constexpr int kRollCarLv = 5;
// At this many stars RollTip shows; OnFocused also opens the slot machine by itself once its other
// conditions hold.
constexpr int kRollStars = 3;
// The Pass level counter from which the missions follow the merge tab, the banner runs and the
// cross-promotion slots show.
constexpr int kMissionsLv = 3;
// RollBtn depends on this level too, so changing it moves the slot machine's button together with
// the banner.
constexpr int kBannerLv = 2;
// The buy-car hint: shown until clicked, for the first two free cars.
constexpr int kTipClickedMax = 1;
constexpr int kFreeCarsHinted = 2;

PlayerPrefsManager& Prefs() {
    return PlayerPrefsManager::Instance();
}

int PassLv() {
    return Prefs().PMPlayCurrentLv();
}

int BestLv() {
    return MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv();
}

// Without a play manager the count is 0, which is below kRollStars, so neither the tip nor the
// automatic opening can trigger.
int RollStars() {
    PMPlayMgr* play = PMPlayMgr::Instance();
    return play ? play->PreGameStarCountForRoll : 0;
}

void HideSceneEvents() {
    if (GameEventMgr* events = GameEventMgr::Instance()) events->HideAll();
}

// A missing ads manager counts as no banner, and PlaceByBanner then uses the layout without one.
bool BannerMayShow() {
    AdsShowManager* ads = AdsShowManager::adsMgr;
    return ads && ads->EnableShowBanner();
}

void SetSceneCars(bool active) {
    if (PMPlayMgr* play = PMPlayMgr::Instance()) play->SetSceneCarsCreateActive(active);
}

}  // namespace

int UIPassModeStart::PlayerEnterMergeTimes() {
    return eng::PlayerPrefs::GetInt(kEnterMergeKey, 0);
}

// Saved at once, so the visit count doesn't depend on a later save.
void UIPassModeStart::SetPlayerEnterMergeTimes(int value) {
    eng::PlayerPrefs::SetInt(kEnterMergeKey, value);
    eng::PlayerPrefs::Save();
}

void UIPassModeStart::Shown(const char* name, bool shown) const {
    PanelParts::SetShown(Child(name), shown);
}

UIGameTap* UIPassModeStart::TabBar() const {
    return MainScreenParts::TabBar(*this);
}

// False when there is no tab bar, so callers then take the branch that hides the merge labels.
bool UIPassModeStart::MergeTab() const {
    UIGameTap* tabs = TabBar();
    return tabs && tabs->CurTapType == GameTapType::MergeCar;
}

bool UIPassModeStart::TabBarShown() const {
    UIGameTap* tabs = TabBar();
    return tabs && tabs->InShowing();
}

// ---- creation and messages

void UIPassModeStart::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    // The pre-run panel is already up when the interstitial is requested, so the run goes ahead
    // whether or not an ad manager exists.
    PanelParts::OnClick(Child("PlayBtn"), [this] {
        MusicManager::Instance().PlayShotMusic("Open");
        StartRecordRun();
        if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->ShowInterstitial();
    });
    PanelParts::OnClick(Child("SetBtn"), [] { UIManager::ShowUI(UITagType::UISetting); });
    PanelParts::OnClick(Child("RollBtn"), [] { UIManager::ShowUI(UITagType::UIRandomRoll); });
    PanelParts::OnClick(Child("BuyCarBtn"), [this] {
        UIManager::HideUI(tag_);
        UIManager::ShowUI(UITagType::UICarMarket);
        FreeCarPurchaseMgr& chances = FreeCarPurchaseMgr::Instance();
        // The hint's click state is only touched while a free car is on offer; a click on a paid
        // offer leaves it as it was.
        if (!chances.EnablePurchaseByFree()) return;
        // Both new values lie above kTipClickedMax, so Update stops showing the free-car hint: a
        // state of 0 becomes 5, a state of 1 becomes 10, and neither passes the <= 1 test. Other
        // states are left alone.
        if (chances.BuyCarTipClicked() == 0)
            chances.SetBuyCarTipClicked(5);
        else if (chances.BuyCarTipClicked() == 1)
            chances.SetBuyCarTipClicked(10);
    });
    PanelParts::OnClick(Child("GemBonusBtn"), [this] {
        UIManager::HideUI(tag_);
        UIManager::ShowUI(UITagType::UIBonusRoad);
    });
    PanelParts::OnClick(Child("PlayerGem"), [this] {
        // The tab is noted before the panel is hidden, so that the next OnFocused can reopen the
        // road tab instead of the merge tab.
        BackFromShop = TabBar() && TabBar()->CurTapType == GameTapType::TrelmRoad;
        UIManager::HideUI(tag_);
        UIManager::ShowUI(UITagType::UIGemShop);
    });
    PanelParts::OnClick(Child("Mission"), [this] {
        UIManager::HideUI(tag_);
        UIManager::ShowUI(UITagType::UIGameMission);
    });
    PanelParts::OnClick(Child("ChallengePlayBtn"), [this] { OnClickChallenge(); });
    // The coin counter takes its click and does nothing with it.
    PanelParts::OnClick(Child("PlayerCoin"), [] {});
    if (UIGameTap* tabs = TabBar()) tabs->OnTapClickAct = [this](GameTapType tab) { OnTap(tab); };
    PMPlayMgr::SetUIStart(this);
}

void UIPassModeStart::ReceiveMessage() {
    ReceiveMsg("PMGoToPlay", [this](const MessageKeyValue& kv) {
        // Ignored unless this panel is active, since StartRecordRun would otherwise open the
        // pre-run panel over whatever is on screen.
        if (kv.key != "Play" || !ThisPanel || !ThisPanel->activeSelf()) return;
        if (UIGameTap* tabs = TabBar()) tabs->Init(GameTapType::TrelmRoad);
        StartRecordRun();
    });
    ReceiveMsg("PMChallengePlay", [this](const MessageKeyValue& kv) {
        const int* lv = kv.Get<int>();
        // Get yields a pointer that is tested before use, so a message without a whole-number
        // level is dropped.
        if (kv.key != "Level" || !lv) return;
        // The challenge level is handed over before the pre-run panel opens, so the panel comes up
        // with the challenge already set.
        if (PMPlayMgr* play = PMPlayMgr::Instance()) play->InitChallengePlay(*lv);
        UIManager::HideUI(tag_);
        UIManager::ShowUI(UITagType::UIPMSelectView);
        MusicManager::Instance().PlayShotMusic("tapcontinue");
    });
    ReceiveMsg(UITagType::UIPassModeStart, [this](const MessageKeyValue& kv) {
        if (kv.key == "GoToTrelm") {
            // Only a note for later: the tab changes at the next OnFocused, not here.
            BackFromTrelm = true;
            return;
        }
        const std::string* value = kv.Get<std::string>();
        if (kv.key != "UICollection" || !value || *value != "Hide" || !ThisPanel || !ThisPanel->activeSelf()) return;
        if (UIGameTap* tabs = TabBar()) tabs->Init(GameTapType::TrelmRoad);
        // Keeps the back key press that may have closed the collection from also opening the exit
        // prompt in this panel's Update.
        LockPanel = true;
    });
}

// ---- showing

void UIPassModeStart::ShowThemeWidgets() {
    // Exactly one of the two widgets is visible: the unlock view before the farm scene is
    // unlocked, the scene exchange after it.
    const bool farm = SceneUnlockMgr::Instance().UnlockedFarmScene();
    Shown("SceneUnlockView", !farm);
    Shown("ExchangeScene", farm);
}

void UIPassModeStart::ShowMergeLabels(bool shown) {
    // The callback refreshes the car level tips through the play manager and does nothing while
    // there is none.
    MainScreenParts::ShowMergeLabels(*this, shown, [] {
        if (PMPlayMgr* play = PMPlayMgr::Instance()) play->UpdateParkCarLvTips();
    });
}

void UIPassModeStart::OnFocused() {
    PMPlayMgr* play = PMPlayMgr::Instance();
    Shown("BuyCarBtn", true);
    HideSceneEvents();
    // Undoes the switch-off in StartRecordRun, so the parked cars are back when the screen returns
    // from a run.
    SetSceneCars(true);
    PanelParts::SetText(Child("PlayerGemText"), std::to_string(Prefs().PlayerDiamond()));

    Shown("AutoMergeMask", false);
    Shown("LevelTarget", false);
    Shown("SetBtn", true);
    Shown("EventBtnsContent", false);
    ShowThemeWidgets();
    if (eng::GameObject* coin = Child("PlayerCoin"))
        if (auto* counter = coin->GetComponent<PlayerCoin>()) counter->UpdateCoin(Prefs().PlayerCoin());
    Shown("Mission", TabBarShown());

    // Both limits must be met: Pass level 2 with a best car of level 4 still hides the button, and
    // a level-5 car shows it. Update repeats this test, so the two must be changed together.
    Shown("RollBtn", PassLv() >= kBannerLv && BestLv() >= kRollCarLv);
    Shown("RollTip", RollStars() >= kRollStars);
    Shown("GemBonusBtn", false);
    // Until the player rolls with the stars of a 3-star run, every showing opens the slot machine.
    if (!UIManager::IsUIActiveByTag(UITagType::UIGameMission) && RollStars() >= kRollStars &&
        Prefs().ShowedGuidePanel() == 1 && !UIGuide::InGuide && BestLv() >= kRollCarLv)
        UIManager::ShowUI(UITagType::UIRandomRoll);

    if (UIGameTap* tabs = TabBar()) {
        tabs->Show();
        const GameTapType current = tabs->CurTapType;
        // TrelmRoad is not among the tabs tested here, so a return to the road tab needs one of
        // the three flags. Coming from the ranking, shop or collection also lands on the road;
        // anything else selects the merge tab.
        const bool road = IsFirstEnter || BackFromTrelm || BackFromShop || current == GameTapType::Rank ||
                          current == GameTapType::Shop || current == GameTapType::Collection;
        tabs->Init(road ? GameTapType::TrelmRoad : GameTapType::MergeCar);
    }
    // Asked again after Init instead of reusing current, which still holds the tab from before the
    // selection.
    if (MergeTab()) {
        ShowMergeLabels(true);
        Shown("DeleteCar", MergeInfoMgr::Instance().EnableDeleteCar());
        if (play) play->AutoMergeListener();
    } else {
        ShowMergeLabels(false);
    }
    if (AdsShowManager* ads = AdsShowManager::adsMgr) {
        // The banner itself starts from Pass level 2, while its background is requested at any
        // level.
        if (PassLv() >= kBannerLv) ads->StartBanner(false);
        ads->ShowBannerBG();
    }
    // Cleared only after the tab was chosen above; each flag therefore steers a single showing. If
    // one stayed set, later showings would keep opening the road tab.
    IsFirstEnter = false;
    BackFromTrelm = false;
    BackFromShop = false;
}

// ---- tabs

void UIPassModeStart::RoadControls(bool on) {
    // The challenge buttons stay hidden for either value of on; the other controls follow it, two
    // of them with a Pass level limit. At level 2 both the hand and the cross-promotion slots
    // show, at level 3 only the slots.
    Shown("ChallengePlayBtn", false);
    Shown("ChallengePlayOff", false);
    Shown("TapToPlayHand", on && PassLv() < kMissionsLv);
    Shown("PlayBtn", on);
    Shown("GameMode", on);
    Shown("CrossAdContent", on && PassLv() >= kBannerLv);
}

void UIPassModeStart::OnTap(GameTapType tab) {
    switch (tab) {
        case GameTapType::Collection:
            HideSceneEvents();
            UIManager::HideUI(tag_);
            UIManager::ShowUI(UITagType::UICollection);
            // The widgets of the merge and road tabs are switched off here because this case
            // doesn't go through RoadControls or ShowThemeWidgets.
            for (const char* name : {"SceneUnlockView", "ExchangeScene", "EventBtnsContent", "AddCarBtnContent",
                                     "DeleteCar", "AutoMergeBtn", "LevelsContent"})
                Shown(name, false);
            break;
        case GameTapType::MergeCar: {
            RoadControls(false);
            if (GameEventMgr* events = GameEventMgr::Instance()) events->ShowEvent("ParkDragEvent");
            ShowThemeWidgets();
            Shown("EventBtnsContent", true);
            Shown("AddCarBtnContent", true);
            Shown("DeleteCar", true);
            Shown("AutoMergeBtn", RemoteConfigMgr::Instance().AutoMergeEnable());
            Shown("LevelsContent", false);
            // Coming back to the merge tab leads on to the missions, from the second visit on.
            if (PreTapType != GameTapType::MergeCar && !UIManager::IsUIActiveByTag(UITagType::UIGameMission) &&
                UIManager::TopUI() == tag_ && PlayerEnterMergeTimes() >= 1 && PassLv() >= kMissionsLv) {
                // The count is tested before it is raised below: the first selection reads 0,
                // stays on the merge tab and saves 1, and a later one reads at least 1 and may
                // lead on. Raising it first would send a new player to the missions at once.
                UIManager::HideUI(tag_);
                UIManager::ShowUI(UITagType::UIGameMission);
            }
            SetPlayerEnterMergeTimes(PlayerEnterMergeTimes() + 1);
            break;
        }
        case GameTapType::TrelmRoad:
            RoadControls(true);
            HideSceneEvents();
            ShowThemeWidgets();
            for (const char* name : {"AddCarBtnContent", "AutoMergeBtn", "DeleteCar", "EventBtnsContent", "LevelsContent"})
                Shown(name, false);
            if (PMPlayMgr* play = PMPlayMgr::Instance()) play->OnTapMain();
            break;
        case GameTapType::Rank:
        case GameTapType::Shop:
            MainScreenParts::LeaveForTabPanel(tag_, tab);
            break;
        case GameTapType::None:
            break;
    }
    // Set after the switch, because the merge case compares against the tab that was selected
    // before this one.
    PreTapType = tab;
}

// ---- every frame

void UIPassModeStart::Update() {
    PMPlayMgr* play = PMPlayMgr::Instance();
    // A hidden panel does no work here, and a LockPanel set meanwhile stays set until the panel is
    // active again.
    if (!play || !UIManager::IsUIActiveByTag(tag_)) return;
    // The exit prompt is a shell panel; a build without it keeps the player here.
    if (!LockPanel && UIManager::TopUI() == tag_ && eng::Input::GetKeyDown(eng::KeyCode::Escape) &&
        UIManager::HasPanelClass(UITagType::UIExitGame)) {
        // Remembered as for the gem shop, so cancelling the exit prompt brings the player back to
        // the road tab.
        BackFromShop = TabBar() && TabBar()->CurTapType == GameTapType::TrelmRoad;
        UIManager::HideUI(tag_);
        UIManager::ShowUI(UITagType::UIExitGame);
        LockPanel = false;
        // The panel was just hidden, so the widget refresh below is skipped for this frame.
        return;
    }
    PanelParts::SetText(Child("PlayerGemText"), std::to_string(Prefs().PlayerDiamond()));
    const bool barShown = TabBarShown();
    const bool merge = MergeTab();
    if (merge) {
        ShowMergeLabels(true);
        // Polled because the delete permission and the tab bar can change without a tap; the bin
        // needs both.
        Shown("DeleteCar", MergeInfoMgr::Instance().EnableDeleteCar() && barShown);
        play->AutoMergeListener();
    } else {
        ShowMergeLabels(false);
    }
    if (GameTarget3D* sign = GameTarget3D::Instance()) sign->SetActive(barShown);
    Shown("RollBtn", PassLv() >= kBannerLv && BestLv() >= kRollCarLv);
    Shown("RollTip", RollStars() >= kRollStars);
    Shown("MissionTip", MissionMgr::Instance().HasMissionToClaim());
    Shown("AutoMergeMask", play->InAutoMerge() && merge);

    FreeCarPurchaseMgr& chances = FreeCarPurchaseMgr::Instance();
    BuyCarMgr& market = BuyCarMgr::Instance();
    const bool free = chances.EnablePurchaseByFree();
    Shown("BuyCarByFreeTip", free || market.HasCarReady());
    // With a free car on offer the hint needs an unclicked state and fewer than two free cars
    // taken: state 0 with 1 car shows it, state 5 or 2 cars hides it. Otherwise it points to a
    // ready market car, where -1 means that none is ready.
    Shown("BuyCarClickTip", free ? chances.BuyCarTipClicked() <= kTipClickedMax &&
                                       chances.PurchasedFreeCar() < kFreeCarsHinted
                                 : market.ClickReadyTip() == 0 && market.FReadyCarLv() != -1);
    if (eng::GameObject* go = Child("ParkUnlockListener"))
        if (auto* widget = go->GetComponent<ParkUnlockListener>()) widget->SetShowState(barShown && merge);

    Shown("GemBonusTip", GemBonusMgr::Instance().HasBonusReward());
    Shown("GemBonusBtn", false);
    Shown("DailyDealBtn", DailyDealMgr::DailyDealEnable());
    Shown("LimitedOfferBtn", LimitedOfferMgr::Instance().OfferEnable());
    // Repeated each frame because the banner's availability may change while the screen is up.
    PlaceByBanner();
    LockPanel = false;
}

void UIPassModeStart::PlaceByBanner() {
    const bool banner = BannerMayShow();
    if (eng::GameObject* group = Child("EventBtnsContent")) {
        // Only y changes: 0 with a banner, 168.75 units lower without one, which uses the freed
        // space.
        eng::Vector3 p = group->transform()->localPosition();
        group->transform()->SetLocalPosition({p.x, banner ? 0.0f : kBannerDrop, p.z});
    }
    // Only a RectTransform has a lower edge to move. It sits at 260 with a banner and at 120
    // without, so the list gains 140 units of height.
    if (eng::GameObject* list = Child("LevelsContent"))
        if (auto* rect = dynamic_cast<eng::RectTransform*>(list->transform())) {
            eng::Vector2 low = rect->offsetMin();
            rect->SetOffsetMin({low.x, banner ? kListOverBanner : kListNoBanner});
        }
}

// ---- buttons

void UIPassModeStart::StartRecordRun() {
    UIManager::HideUI(tag_);
    UIManager::ShowUI(UITagType::UIPMSelectView);
    // The cars stay off until the next OnFocused turns them on again.
    SetSceneCars(false);
}

void UIPassModeStart::OnClickChallenge() {
    MusicManager::Instance().PlayShotMusic("Open");
    // The theme widgets and road controls give way to the challenge list; selecting a tab through
    // OnTap hides the list again.
    Shown("SceneUnlockView", false);
    Shown("ExchangeScene", false);
    RoadControls(false);
    Shown("LevelsContent", true);
    Shown("LevelTarget", false);
    if (eng::GameObject* scroll = Child("LvScroll"))
        if (auto* view = scroll->GetComponent<eng::ScrollRect>()) {
            // Stopped before the reset, as leftover scroll speed would carry the list away from
            // its start.
            view->StopMovement();
            if (eng::RectTransform* content = view->content()) content->SetAnchoredPosition({0, 0});
        }
}

void UIPassModeStart::InitGuide() {
    // Runs only while the saved flag is 0 and the Pass level is below 3, so players who are
    // further on don't get the tutorial.
    if (Prefs().ShowedGuidePanel() != 0 || PassLv() >= kMissionsLv) return;
    HideSceneEvents();
    if (UIGameTap* tabs = TabBar()) tabs->Init(GameTapType::MergeCar);
    if (GuideMgr* guide = GuideMgr::Instance()) guide->ShowGuide();
    if (UIGameTap* tabs = TabBar()) tabs->Hide();
    // Hidden after the merge tab is selected, because OnTap's merge case turns several of these
    // widgets on.
    for (const char* name : {"DeleteCar", "AddCarBtnContent", "AutoMergeBtn", "EventBtnsContent", "LevelTarget", "SetBtn"})
        Shown(name, false);
    // Blocks a second run through the test at the top and meets the guide condition for opening
    // the slot machine in OnFocused.
    Prefs().SetShowedGuidePanel(1);
}

// ---- pass-throughs

void UIPassModeStart::ShowLvUpTip(int lv, const eng::Vector3& uiPos) {
    MainScreenParts::ShowLvUpTip(*this, lv, uiPos);
}

void UIPassModeStart::UpdateParkCarLvTip(const std::vector<CarLvTipInfo>& tips) {
    MainScreenParts::ShowCarLvTips(*this, tips);
}

CARLOT_REGISTER_PANEL(UIPassModeStart)
