/*
 * Runs the Monster home screen, from the merge tab through the camera choice to the display during
 * a run. OnCreate wires the buttons and hands the panel to MonsterPlayMgr, Init restores the
 * waiting look, OnFocused refreshes what depends on saved progress, and Update redraws the
 * changing parts from the managers. PreRun clears the park away and opens the camera choice; from
 * there Home restores this screen, while OnPlay switches to the run display. Two small components
 * at the end label the scene with the level and its target distance.
 */
#include "monster/UIMonsterPlay.h"

#include "core/AnimationExtend.h"
#include "core/GetedCoinTipMgr.h"
#include "core/LanguageMgr.h"
#include "core/MusicManager.h"
#include "core/PlayerCoin.h"
#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "core/SceneUnlockMgr.h"
#include "core/UIManager.h"
#include "core/UIMaskManager.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Input.h"
#include "monetisation/AdsShowManager.h"
#include "monetisation/DailyDealMgr.h"
#include "monetisation/GemBonusMgr.h"
#include "monetisation/LimitedOfferMgr.h"
#include "monster/MonsterBuyCarMgr.h"
#include "monster/MonsterFreeCarPurchaseMgr.h"
#include "monster/MonsterMergeCarUpgradeMgr.h"
#include "monster/MonsterMergeInfoMgr.h"
#include "monster/MonsterPlayMgr.h"
#include "monster/UISpecialEvent.h"
#include "park/EconomyMath.h"
#include "park/MainScreenParts.h"
#include "park/PanelParts.h"
#include "road/BuffsMgr.h"
#include "road/CameraFollow.h"
#include "road/CarBoostMgr.h"
#include "road/FillAmountBaseRect.h"
#include "road/StartQTE.h"

namespace {

PlayerPrefsManager& Prefs() {
    return PlayerPrefsManager::Instance();
}

void RequestInterstitial() {
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->ShowInterstitial();
}

bool BannerMayShow() {
    AdsShowManager* ads = AdsShowManager::adsMgr;
    // Without an ads manager no banner is expected, and the layout takes the lower position.
    return ads && ads->EnableShowBanner();
}

void HideSceneEvents() {
    if (GameEventMgr* events = GameEventMgr::Instance()) events->HideAll();
}

}  // namespace

void UIMonsterPlay::Shown(const char* name, bool shown) const {
    PanelParts::SetShown(Child(name), shown);
}

UIGameTap* UIMonsterPlay::TabBar() const {
    return MainScreenParts::TabBar(*this);
}

bool UIMonsterPlay::MarketOpen() const {
    return MonsterMergeCarUpgradeMgr::Instance().MergedOutCarMaxLv() >=
           RemoteConfigMgr::Instance().cfg_market_enable_carLv();
}

void UIMonsterPlay::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PanelParts::OnClick(Child("PlayBtn"), [this] { OnPlayBtn(); });
    PanelParts::OnClick(Child("SetBtn"), [] { UIManager::ShowUI(UITagType::UISetting); });
    PanelParts::OnClick(Child("BuyCarBtn"), [this] {
        UIManager::HideUI(tag_);
        UIManager::ShowUI(UITagType::UIMonsterCarMarket);
    });
    PanelParts::OnClick(Child("GemBonusBtn"), [this] {
        UIManager::HideUI(tag_);
        UIManager::ShowUI(UITagType::UIBonusRoad);
    });
    PanelParts::OnClick(Child("PlayerGem"), [this] {
        UIManager::HideUI(tag_);
        UIManager::ShowUI(UITagType::UIGemShop);
    });
    PanelParts::OnClick(Child("BackToMain"), [] { UISpecialEvent::SwitchToMainScene(); });
    PanelParts::OnClick(Child("HomeBtn"), [] {
        if (CarBoostMgr* gauge = CarBoostMgr::Instance()) gauge->ForceOutOfOil();
        MusicManager::Instance().PlayShotMusic("click");
    });
    if (UIGameTap* tabs = TabBar()) tabs->OnTapClickAct = [this](GameTapType tab) { OnTap(tab); };
    // The tip's resting place is read once here, and ShowPerfectTip passes it on at each showing.
    if (eng::GameObject* tip = Child("PerfectTip")) perfectPlace_ = tip->transform()->localPosition();
    MonsterPlayMgr::SetUIPlay(this);
    // Init clears the flag, so a repeated OnCreate would not reset the screen again.
    if (IsFirstInit) Init();
}

void UIMonsterPlay::ReceiveMessage() {
    ReceiveMsg(UITagType::UIMonsterPlay, [this](const MessageKeyValue& kv) {
        // Each handler in this method drops its message while the panel is hidden; nothing is
        // queued for later.
        if (!ThisPanel || !ThisPanel->activeSelf()) return;
        const std::string* value = kv.Get<std::string>();
        if (kv.key != "UIMonsterCollection" || !value || *value != "Hide") return;
        if (UIGameTap* tabs = TabBar()) tabs->Init(GameTapType::MergeCar);
        // Keeps the coming Update from acting on Escape, so a key press that closed the collection
        // does not also open the exit prompt.
        LockPanel = true;
    });
    ReceiveMsg("GoToMonsterPlay", [this](const MessageKeyValue& kv) {
        if (!ThisPanel || !ThisPanel->activeSelf() || kv.key != "Play") return;
        PreRun();
    });
    ReceiveMsg("Purchase", [this](const MessageKeyValue& kv) {
        const int* coins = kv.Get<int>();
        if (!ThisPanel || !ThisPanel->activeSelf() || kv.key != "Coin" || !coins) return;
        GetedCoinCount = *coins;
        // The saved balance already holds the purchase, so the counter first steps back by that
        // amount: with 5000 saved and 1000 bought it shows 4000 when the coins start to fly.
        if (PlayerCoin* counter = PlayerCoin::Instance())
            counter->UpdateCoin(EconomyMath::Add(Prefs().PlayerCoin(), -int64_t{GetedCoinCount}));
        FlyCoinAni();
    });
    ReceiveMsg("FlyCoin", [this](const MessageKeyValue& kv) {
        const int* coins = kv.Get<int>();
        if (!ThisPanel || !ThisPanel->activeSelf() || kv.key != "CoinCount" || !coins) return;
        GetedCoinCount = *coins;
        // Unlike a purchase, this shows the full balance at once and adds only the tip with the
        // amount.
        if (PlayerCoin* counter = PlayerCoin::Instance()) counter->UpdateCoin(Prefs().PlayerCoin());
        if (GetedCoinTipMgr* tips = GetedCoinTipMgr::Instance()) tips->ShowTip(GetedCoinCount);
    });
}

// Undoes what PreRun and OnPlay did to the screen. It does not clear preRun_ or choose between
// SceneUnlockView and ExchangeScene; OnFocused does both.
void UIMonsterPlay::Init() {
    Shown("OnGameStart", true);
    Shown("OnGamePlay", false);
    Shown("PlayBtn", true);
    // PreRun switches off the button's parent as well, and showing the button alone would leave it
    // invisible under an inactive group.
    if (eng::GameObject* play = Child("PlayBtn"))
        if (eng::Transform* group = play->transform()->parent()) group->gameObject()->SetActive(true);
    Shown("QTETapTip", false);
    OnEndBoost();
    if (UIGameTap* tabs = TabBar()) tabs->Show();
    Shown("SetBtn", true);
    Shown("PlayerCoin", true);
    if (MonsterPlayMgr* play = MonsterPlayMgr::Instance())
        PanelParts::SetText(Child("DistanceRecord"),
                            std::to_string(EconomyMath::TruncToInt(play->RecordDistance)) + " M");
    // Events are hidden before the tab is selected, because OnTap shows ParkDragEvent for the
    // merge tab and a later hide would remove it.
    HideSceneEvents();
    if (UIGameTap* tabs = TabBar()) tabs->Init(GameTapType::MergeCar);
    IsFirstInit = false;
}

void UIMonsterPlay::OnFocused() {
    Shown("AutoMergeMask", false);
    Shown("LevelTarget", false);
    Shown("GemBonusBtn", false);
    Shown("BuyCarBtn", MarketOpen());
    Shown("CrossAdContent", false);
    const int lv = Prefs().MonsterPlayCurrentLv();
    Shown("TapToPlayHand", lv == 1);
    const bool farm = SceneUnlockMgr::Instance().UnlockedFarmScene();
    // Exactly one of these two is asked to show: the unlock view until the farm scene is open, the
    // scene switch from then on.
    Shown("SceneUnlockView", !farm);
    Shown("ExchangeScene", farm);
    if (PlayerCoin* counter = PlayerCoin::Instance()) counter->UpdateCoin(Prefs().PlayerCoin());
    if (UIGameTap* tabs = TabBar()) tabs->Init(GameTapType::MergeCar);
    // Lets Update run the merge tab again after a visit to the camera choice.
    preRun_ = false;
    PanelParts::SetText(Child("PlayLevelText"), "Level " + std::to_string(lv));
    PlaceByBanner("PlayBtn");
    if (AdsShowManager* ads = AdsShowManager::adsMgr) {
        ads->ShowBannerBG();
        ads->StartBanner(false);
    }
}

void UIMonsterPlay::OnHide() {
    UIBase::OnHide();
    HideTapBoostTip();
}

void UIMonsterPlay::PlaceByBanner(const char* name) {
    eng::GameObject* go = Child(name);
    eng::Transform* group = go ? go->transform()->parent() : nullptr;
    if (!group) return;
    eng::Vector3 p = group->localPosition();
    // The parent group is moved, so anything beside the button in it moves along. Only y changes:
    // 0 when a banner may show, kBannerDrop otherwise.
    group->SetLocalPosition({p.x, BannerMayShow() ? 0.0f : kBannerDrop, p.z});
}

void UIMonsterPlay::ShowTabBarParts(bool shown) {
    for (const char* name : {"BackToMain", "TopBG", "PlayerGem", "SetBtn", "PlayerCoin"})
        Shown(name, shown);
    // The market button needs both the tab bar and a good enough car, so it is kept out of the
    // loop above.
    Shown("BuyCarBtn", shown && MarketOpen());
    if (GameTarget3D* sign = GameTarget3D::Instance()) sign->SetActive(shown);
}

void UIMonsterPlay::Update() {
    MonsterPlayMgr* play = MonsterPlayMgr::Instance();
    if (!play || !UIManager::IsUIActiveByTag(tag_)) return;
    const bool waiting = play->GameState == ::GameState::WaitingToStart;
    // The exit prompt is a shell panel; a build without it keeps the player here.
    if (!LockPanel && !StartQTE::InShowing && UIManager::TopUI() == tag_ &&
        eng::Input::GetKeyDown(eng::KeyCode::Escape) && waiting && UIManager::HasPanelClass(UITagType::UIExitGame)) {
        // Escape leads here only while waiting to start, with this panel on top, no start QTE
        // showing and no lock set.
        UIManager::HideUI(tag_);
        UIManager::ShowUI(UITagType::UIExitGame);
    }
    PanelParts::SetText(Child("CurDisText"),
                        std::to_string(EconomyMath::TruncToInt(play->MovedDistance)) + " M");
    CarBoostMgr* gauge = CarBoostMgr::Instance();
    // The gauge is copied to the slider only during a run; OnPlay sets the first value.
    if (play->GameState == ::GameState::Playing && gauge)
        if (eng::GameObject* slider = Child("BoosSlider"))
            if (auto* fill = slider->GetComponent<FillAmountBaseRect>())
                fill->SetFillAmount(gauge->BoostRate());
    UIGameTap* tabs = TabBar();
    eng::GameObject* tips = Child("MergeInfoTip");
    // Automatic merging and the level tips run only on the merge tab before a run. The preRun_
    // test also stops them while the camera choice is open, when the game may still be waiting to
    // start.
    if (tabs && tabs->CurTapType == GameTapType::MergeCar && waiting && !preRun_) {
        if (tips) tips->SetActive(true);
        play->UpdateParkCarLvTips();
        // OnTap shows this button for the merge tab without a condition; here it is narrowed to
        // the times when a car may be deleted.
        Shown("DeleteCar", MonsterMergeInfoMgr::Instance().EnableDeleteCar());
        play->AutoMergeListener();
    } else if (tips) {
        tips->SetActive(false);
    }
    Shown("AutoMergeMask", play->InAutoMerge());
    // The bar's own state drives the parts around it, so hiding the bar in PreRun takes them away
    // too.
    const bool barShown = tabs && tabs->InShowing();
    ShowTabBarParts(barShown);
    PlaceByBanner("PlayBtn");
    // The tip lights up for either reason: a free purchase is available or a bought car is ready.
    Shown("BuyCarByFreeTip", MonsterFreeCarPurchaseMgr::Instance().EnablePurchaseByFree() ||
                                 MonsterBuyCarMgr::Instance().HasCarReady());
    Shown("GemBonusBtn", false);
    Shown("GemBonusTip", GemBonusMgr::Instance().HasBonusReward());
    Shown("DailyDealBtn", barShown && DailyDealMgr::Instance().DailyDealEnable());
    Shown("LimitedOfferBtn", barShown && LimitedOfferMgr::Instance().OfferEnable());
    PanelParts::SetText(Child("PlayerGemText"), std::to_string(Prefs().PlayerDiamond()));
    // The lock lasts for one pass only, so the next Escape press counts again.
    LockPanel = false;
}

// Each park tab sets the park buttons itself, since nothing restores them between tabs. Rank and
// Shop leave for shared panels, and None changes nothing.
void UIMonsterPlay::OnTap(GameTapType tab) {
    MonsterPlayMgr* play = MonsterPlayMgr::Instance();
    GameEventMgr* events = GameEventMgr::Instance();
    switch (tab) {
        case GameTapType::Collection:
            HideSceneEvents();
            UIManager::HideUI(tag_);
            // Back from the collection, its "Hide" message makes this panel select the merge tab
            // again.
            UIManager::ShowUI(UITagType::UIMonsterCollection);
            for (const char* name : {"AddCarUpgrade", "FuelUpgrade", "DeleteCar", "AutoMergeBtn"})
                Shown(name, false);
            break;
        case GameTapType::MergeCar:
            if (events) events->ShowEvent("ParkDragEvent");
            Shown("AddCarUpgrade", true);
            Shown("FuelUpgrade", false);
            Shown("AutoMergeBtn", RemoteConfigMgr::Instance().AutoMergeEnable());
            Shown("DeleteCar", true);
            break;
        case GameTapType::TrelmRoad:
            HideSceneEvents();
            for (const char* name : {"AddCarUpgrade", "FuelUpgrade", "AutoMergeBtn", "DeleteCar"})
                Shown(name, false);
            // Selecting this tab only informs the run manager; the camera choice opens through
            // PreRun.
            if (play) play->OnTapTrelmRoad();
            break;
        case GameTapType::Rank:
        case GameTapType::Shop:
            MainScreenParts::LeaveForTabPanel(tag_, tab);
            break;
        case GameTapType::None:
            break;
    }
}

// Shared by the play button and the "GoToMonsterPlay" message; the click sound and the
// interstitial belong to the button alone.
void UIMonsterPlay::PreRun() {
    HideSceneEvents();
    if (MonsterPlayMgr* play = MonsterPlayMgr::Instance()) play->OnTapTrelmRoad();
    for (const char* name : {"AddCarUpgrade", "AutoMergeBtn", "DeleteCar"})
        Shown(name, false);
    // Without this flag Update could switch MergeInfoTip and DeleteCar back on in the next frame
    // and go on merging cars behind the camera choice.
    preRun_ = true;
    if (eng::GameObject* btn = Child("PlayBtn")) {
        btn->SetActive(false);
        // The whole group goes, not just the button, so Init has to switch both on again.
        if (eng::Transform* group = btn->transform()->parent()) group->gameObject()->SetActive(false);
    }
    if (UIGameTap* tabs = TabBar()) tabs->Hide();
    for (const char* name : {"FuelUpgrade", "PlayerCoin", "SceneUnlockView", "ExchangeScene"})
        Shown(name, false);
    Shown("QTETapTip", true);
    UIManager::ShowUI(UITagType::UIMonsterSelectView);
}

void UIMonsterPlay::OnPlayBtn() {
    PreRun();
    MusicManager::Instance().PlayShotMusic("tapcontinue");
    RequestInterstitial();
}

void UIMonsterPlay::OnPlay() {
    Shown("OnGameStart", false);
    Shown("OnGamePlay", true);
    if (GameEventMgr* events = GameEventMgr::Instance()) events->ShowEvent("BoostEvent");
    // The slider gets the gauge's value at once, so the run display does not open with the fill
    // left from an earlier run.
    if (eng::GameObject* slider = Child("BoosSlider"))
        if (auto* fill = slider->GetComponent<FillAmountBaseRect>())
            if (CarBoostMgr* gauge = CarBoostMgr::Instance()) fill->SetFillAmount(gauge->BoostRate());
}

void UIMonsterPlay::OnStartBoost() {
    MainScreenParts::ShowBoostLook(*this, true);
}

// Init calls this too, so a boost look left over from a run is cleared when the screen is reset.
void UIMonsterPlay::OnEndBoost() {
    MainScreenParts::ShowBoostLook(*this, false);
}

void UIMonsterPlay::UpdateParkCarLvTip(const std::vector<CarLvTipInfo>& tips) {
    MainScreenParts::ShowCarLvTips(*this, tips);
}

void UIMonsterPlay::ShowLvUpTip(int lv, const eng::Vector3& uiPos) {
    MainScreenParts::ShowLvUpTip(*this, lv, uiPos);
}

void UIMonsterPlay::ShowTapBoostTip() {
    MainScreenParts::ShowTapBoostTip(*this, true);
}

void UIMonsterPlay::HideTapBoostTip() {
    MainScreenParts::ShowTapBoostTip(*this, false);
}

void UIMonsterPlay::ShowPerfectTip() {
    MainScreenParts::ShowPerfectTip(*this, perfectPlace_);
}

void UIMonsterPlay::FlyCoinAni() {
    // GetedCoinCount must be set beforehand, as the purchase handler does.
    MainScreenParts::FlyCoins(*this, GetedCoinCount);
}

// ---- the camera choice

void UIMonsterSelectView::OnFocused() {
    // Every view is open in the Monster mode.
    PanelParts::SetShown(Child("HandTip"), false);
    PanelParts::SetShown(Child("PlanABtn"), true);
    PanelParts::SetShown(Child("PlanCBtn"), true);
    PanelParts::SetShown(Child("PlanAOff"), false);
    PanelParts::SetShown(Child("PlanCOff"), false);
}

void UIMonsterSelectView::Home() {
    UIManager::HideUI(tag_);
    UIManager::ShowUI(UITagType::UIMonsterPlay);
    // Showing the panel is not enough, because the play button's group and the tab bar were hidden
    // by PreRun and come back through Init.
    if (auto* home = UIManager::Get<UIMonsterPlay>(UITagType::UIMonsterPlay)) home->Init();
    RequestInterstitial();
}

// ---- the scene's labels

void MonsterLvShow::OnEnable() {
    CurrentLanguage = Prefs().GameLanguage();
    Draw();
}

void MonsterLvShow::Update() {
    // The text is rebuilt only when the language changes. A new level number alone is not noticed
    // here; it appears at the next OnEnable.
    if (Prefs().GameLanguage() == CurrentLanguage) return;
    CurrentLanguage = Prefs().GameLanguage();
    Draw();
}

void MonsterLvShow::Draw() {
    if (LvText)
        LvText->SetText(LanguageMgr::Instance().GetLanguageStrByEnglishStr("Level") + " " +
                        std::to_string(Prefs().MonsterPlayCurrentLv()));
}

void MonsterLvDistanceTarget::OnEnable() {
    // The target is written once per enabling, so a target changed while the label stays enabled
    // is not picked up.
    if (MonsterPlayMgr* play = MonsterPlayMgr::Instance())
        if (DistanceText) DistanceText->SetText(std::to_string(play->TargetDistance) + "M");
}

void MonsterLvDistanceTarget::Update() {
    MonsterPlayMgr* play = MonsterPlayMgr::Instance();
    if (!play || !Root) return;
    // Root is switched instead of this component's own object, so that Update can keep running and
    // show the label again.
    Root->SetActive(play->GameState == ::GameState::WaitingToStart);
    eng::Vector3 p = Root->transform()->localPosition();
    // Uses the same two heights as PlaceByBanner, which keeps the label in step with the play
    // button when a banner comes or goes.
    Root->transform()->SetLocalPosition({p.x, BannerMayShow() ? 0.0f : UIMonsterPlay::kBannerDrop, p.z});
}

CARLOT_REGISTER_PANEL(UIMonsterPlay)
CARLOT_REGISTER_PANEL(UIMonsterSelectView)
CARLOT_REGISTER_COMPONENT(MonsterLvShow, .Field("LvText", &MonsterLvShow::LvText))
CARLOT_REGISTER_COMPONENT(MonsterLvDistanceTarget,
                          .Field("Root", &MonsterLvDistanceTarget::Root)
                              .Field("DistanceText", &MonsterLvDistanceTarget::DistanceText))
