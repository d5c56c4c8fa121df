/*
 * Drives the main screen: the tabs, the park's merge tab, the start of a level and the widgets of
 * a run. Messages and clicks change the state, while Update sets many widgets again each frame
 * from the current tab, PlayManager's GameState and InPreTrelm, so a widget switched elsewhere may
 * be overruled a frame later. Level starts by click or message go through StartLevel, which
 * refuses unless the game is waiting. InPreTrelm then marks the run being prepared until a later
 * OnFocused clears it.
 */
#include "park/UIPlay.h"

#include <cmath>

#include "core/AnimationExtend.h"
#include "core/GetedCoinTipMgr.h"
#include "core/MusicManager.h"
#include "core/PlayBtnGuideTip.h"
#include "core/PlayerCoin.h"
#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "core/SceneUnlockMgr.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "core/UIMaskManager.h"
#include "core/UIMergeInfoTip.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "monetisation/AdsShowManager.h"
#include "monetisation/CarOfferMgr.h"
#include "monetisation/DailyDealMgr.h"
#include "monetisation/DailyRewardsMgr.h"
#include "monetisation/GemBonusMgr.h"
#include "monetisation/NoAdsMgr.h"
#include "monster/MonsterChestsMgr.h"
#include "monster/SpecialEventTimeMgr.h"
#include "park/BuyCarMgr.h"
#include "park/FreeCarPurchaseMgr.h"
#include "park/MainScreenParts.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/MergeInfoMgr.h"
#include "park/PanelParts.h"
#include "park/PopupKit.h"
#include "park/UIGuide.h"
#include "platform/BuildSettings.h"
#include "road/CarBoostMgr.h"
#include "road/FillAmountBaseRect.h"
#include "road/MissionMgr.h"
#include "road/PlayManager.h"
#include "road/StartQTE.h"

namespace {

constexpr float kPopUpDelay = 0.1f;
// Height of the play button's holder when no banner may show; with a banner it sits at 0, so it
// moves down into the free space.
constexpr float kHolderUnderBanner = -168.75f;
// The daily reward pops up from this car level on.
constexpr int kDailyRewardLv = 4;
constexpr int kSixChestKeys = 3;
// The level list's lower edge above the banner, and without ads.
constexpr float kListOverBanner = 260.0f;
constexpr float kListNoAds = 120.0f;

// OnClick tells the buttons apart by object name, so a new entry here does nothing until it also
// gets a branch there.
const char* const kClickable[] = {"PlayBtn", "SetBtn",           "NoadsBtn",  "PlayerCoin",
                                  "RollBtn", "Mission",          "BuyCarBtn", "GemBonusBtn",
                                  "HomeBtn", "ChallengePlayBtn", "PlayerGem", "PrivacyTip"};
// The road-theme widgets, the level list, and what the tabs other than the merge tab put away.
const char* const kThemeWidgets[] = {"SceneUnlockView", "ExchangeScene"};

PlayerPrefsManager& Prefs() {
    return PlayerPrefsManager::Instance();
}

RemoteConfigMgr& Remote() {
    return RemoteConfigMgr::Instance();
}

PlayManager* Play() {
    return PlayManager::Instance();
}

int BestLv() {
    return MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv();
}

// False without a PlayManager, as is Playing, so a negated Waiting does not mean that a run is
// being driven.
bool Waiting() {
    return Play() && Play()->GameState == GameState::WaitingToStart;
}

bool Playing() {
    return Play() && Play()->GameState == GameState::Playing;
}

bool MarketOpen() {
    return BestLv() >= Remote().cfg_market_enable_carLv();
}

void HideEvents() {
    if (GameEventMgr* events = GameEventMgr::Instance()) events->HideAll();
}

bool BannerMayShow() {
    return AdsShowManager::adsMgr && AdsShowManager::adsMgr->EnableShowBanner();
}

}  // namespace

// ---- creation and messages

void UIPlay::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    if (UIGameTap* bar = GameTap()) bar->OnTapClickAct = [this](GameTapType type) { TapClickResult(type); };
    for (const char* name : kClickable)
        if (eng::GameObject* go = Child(name))
            UIEventManager::Get(go)->OnClick = [this](eng::GameObject* g) { OnClick(g); };
    // The resting place is noted once at creation, so ShowPerfectTip can hand on the same position
    // each time, wherever the tip is by then.
    if (eng::Transform* tip = PopupKit::TransformOf(*this, "PerfectTip"))
        PerfectTipOriPos = tip->localPosition();
    Prefs().SetShowedGuidePanel(1);
    if (IsFirstInit) Init();
    // Both conditions are needed: the tip has not been marked as shown, and the remote setting
    // asks for it.
    if (Prefs().ShowedPrivacy() == 0 && Remote().PrivacyEnable() == 1) UIManager::ShowUI("UIPrivateTip");
}

void UIPlay::ReceiveMessage() {
    ReceiveMsg("UIPlay", [this](const MessageKeyValue& kv) {
        const std::string* value = kv.Get<std::string>();
        if (kv.key == "GoToShop") {
            if (UIGameTap* bar = GameTap()) bar->Init(GameTapType::MergeCar);
        } else if (kv.key == "UICollection" && value && *value == "Hide") {
            if (UIGameTap* bar = GameTap()) bar->Init(GameTapType::MergeCar);
            // Makes the next Update ignore Escape, so a key press that closes the collection
            // cannot also open the exit prompt. Update clears the lock at its end, which limits it
            // to one frame.
            LockPanel = true;
        } else if (kv.key == "UIRank" && value && *value == "Hide") {
            if (UIGameTap* bar = GameTap()) bar->Init(GameTapType::MergeCar);
        }
    });
    ReceiveMsg("UIGuide", [this](const MessageKeyValue& kv) {
        if (kv.key != "Finished") return;
        // Init clears this flag when it is done, so it is raised again to match the second full
        // set-up after the guide.
        IsFirstInit = true;
        Init();
    });
    ReceiveMsg("GoToPlay", [this](const MessageKeyValue& kv) {
        if (kv.key != "Play") return;
        Shown("PlayBtn", false);
        HideThemeWidgets();
        if (UIGameTap* bar = GameTap()) bar->Hide();
        Shown("FuelUpgrade", false);
        Shown("PlayerCoin", false);
        Shown("QTETapTip", true);
        // The distance target belongs to normal mode only; without a PlayManager it stays hidden.
        Shown("LevelTarget", Play() && Play()->PlayMode == PlayMode::Normal);
        UIManager::ShowUI("UISelectView");
    });
    ReceiveMsg("ChallengePlay", [this](const MessageKeyValue& kv) {
        if (kv.key != "Level") return;
        // The play button and the automatic first level both arrive here. A payload that is not an
        // int is dropped without a start.
        if (const int* lv = kv.Get<int>()) StartLevel(*lv);
    });
    ReceiveMsg("GoToMerge", [this](const MessageKeyValue& kv) {
        if (kv.key != "Merge") return;
        if (UIGameTap* bar = GameTap()) bar->Init(GameTapType::MergeCar);
        const int* value = kv.Get<int>();
        if (value && *value == 1) UIManager::ShowUI("UIBuyAutoMerge");
    });
    ReceiveMsg("Purchase", [this](const MessageKeyValue& kv) {
        const int* coins = kv.Get<int>();
        // With the panel hidden there is nothing to animate, and the next OnFocused sets the
        // counter from the saved balance anyway.
        if (kv.key != "Coin" || !coins || !ThisPanel || !ThisPanel->activeInHierarchy()) return;
        GetedCoinCount = *coins;
        // The saved balance already holds the purchase, so the counter is first put back. After
        // buying 500 for a balance of 1500 it shows 1000, and then the coins fly.
        if (PlayerCoin* counter = PlayerCoin::Instance()) counter->UpdateCoin(Prefs().PlayerCoin() - *coins);
        FlyCoinAni();
    });
    ReceiveMsg("FlyCoin", [this](const MessageKeyValue& kv) {
        const int* coins = kv.Get<int>();
        if (kv.key != "CoinCount" || !coins || !ThisPanel || !ThisPanel->activeInHierarchy()) return;
        GetedCoinCount = *coins;
        // Here the counter goes straight to the balance and a tip names the gain; no flight is
        // played.
        if (PlayerCoin* counter = PlayerCoin::Instance()) counter->UpdateCoin(Prefs().PlayerCoin());
        if (GetedCoinTipMgr* tips = GetedCoinTipMgr::Instance()) tips->ShowTip(*coins);
    });
}

// The result may be null, and each caller in this class tests it before use.
UIGameTap* UIPlay::GameTap() const {
    return MainScreenParts::TabBar(*this);
}

void UIPlay::Shown(const char* name, bool shown) const {
    PanelParts::SetShown(Child(name), shown);
}

int UIPlay::NextLevel() const {
    return Prefs().ChallengePlayCurrentLv();
}

bool UIPlay::MergeTab() const {
    UIGameTap* bar = GameTap();
    return bar && bar->CurTapType == GameTapType::MergeCar;
}

// ---- initialisation and tabs

void UIPlay::Init() {
    Shown("OnGameStart", true);
    Shown("OnGamePlay", false);
    Shown("PlayBtn", true);
    // A child stays invisible while its parent is inactive, so the button's holder is switched on
    // as well.
    if (eng::GameObject* btn = Child("PlayBtn"))
        if (eng::Transform* holder = btn->transform()->parent()) holder->gameObject()->SetActive(true);
    Shown("QTETapTip", false);
    Shown("LevelTarget", false);
    Shown("BarNormal", true);
    Shown("BarBoost", false);
    UIGameTap* bar = GameTap();
    // OnPlay sets this mark, so until a first run has been driven the tab bar, the settings and
    // the merge buttons stay away.
    const bool guided = Prefs().ShowedPlayGuideTip() == 1;
    if (bar) {
        if (guided)
            bar->Show();
        else
            bar->Hide();
    }
    Shown("SetBtn", guided);
    if (!guided) {
        Shown("AddCarBtnContent", false);
        Shown("AutoMergeBtn", false);
        Shown("DeleteCar", false);
    }
    Shown("PlayerCoin", true);
    const int target = Play() ? Play()->TargetDistance : 0;
    PopupKit::SetText(*this, "DistanceRecord", std::to_string(target) + " M");
    HideEvents();
    // The tab is selected before MergeTab is asked below, because that test reads the bar's
    // current tab.
    if (bar) bar->Init(GameTapType::MergeCar);
    if (MergeTab()) {
        ShowMergeTab(true);
        Shown("DeleteCar", MergeInfoMgr::Instance().EnableDeleteCar() && !UIGuide::InGuide);
        if (Play()) Play()->AutoMergeListener();
    } else {
        ShowMergeTab(false);
    }
    IsFirstInit = false;
}

// The park's level labels on the merge tab.
void UIPlay::ShowMergeTab(bool merge) {
    MainScreenParts::ShowMergeLabels(*this, merge, [this] {
        if (Play()) Play()->UpdateParkCarLvTips();
    });
}

void UIPlay::ShowThemeWidgets() {
    // One of the two widgets shows at a time: the unlock view until the farm is unlocked, the
    // scene exchange from then on.
    const bool farm = SceneUnlockMgr::Instance().UnlockedFarm() == 1;
    Shown("SceneUnlockView", !farm);
    Shown("ExchangeScene", farm);
}

void UIPlay::HideThemeWidgets() {
    for (const char* name : kThemeWidgets)
        Shown(name, false);
}

void UIPlay::TapClickResult(GameTapType type) {
    // While the next level is still 1, the merge tab keeps its event, buy, delete and auto-merge
    // buttons hidden.
    const bool pastFirst = NextLevel() > 1;
    switch (type) {
        case GameTapType::Collection:
            HideEvents();
            UIManager::HideUI(tag_);
            UIManager::ShowUI(UITagType::UICollection);
            HideThemeWidgets();
            for (const char* name : {"EventBtnsContent", "AddCarBtnContent", "FuelUpgrade", "DeleteCar",
                                     "AutoMergeBtn", "LevelsContent"})
                Shown(name, false);
            break;
        case GameTapType::MergeCar:
            OnSelectedMergeCar();
            ShowThemeWidgets();
            Shown("EventBtnsContent", pastFirst);
            Shown("AddCarBtnContent", pastFirst);
            Shown("DeleteCar", pastFirst);
            Shown("FuelUpgrade", false);
            Shown("AutoMergeBtn", Remote().AutoMergeEnable() && pastFirst);
            Shown("LevelsContent", false);
            // Coming back to the merge tab leads on to the missions.
            if (!UIManager::IsUIActiveByTag(UITagType::UIGameMission) && UIManager::TopUI() == tag_ &&
                PlayerEnterMergeTimes > 0 && pastFirst) {
                UIManager::HideUI(tag_);
                UIManager::ShowUI(UITagType::UIGameMission);
            }
            // Counted after the test above: the first selection of the merge tab finds 0 and stays
            // in the park, and from the second on the missions may open.
            PlayerEnterMergeTimes += 1;
            break;
        case GameTapType::TrelmRoad:
            OnSelectedTrelmRaod();
            ShowThemeWidgets();
            for (const char* name : {"AddCarBtnContent", "FuelUpgrade", "AutoMergeBtn", "DeleteCar",
                                     "EventBtnsContent", "LevelsContent"})
                Shown(name, false);
            if (Play()) Play()->OnTapTrelmRoad();
            break;
        case GameTapType::Rank:
        case GameTapType::Shop:
            MainScreenParts::LeaveForTabPanel(tag_, type);
            break;
        case GameTapType::None:
            break;
    }
}

void UIPlay::OnSelectedMergeCar() {
    Shown("PlayBtn", true);
    Shown("AdArea", false);
    if (GameEventMgr* events = GameEventMgr::Instance()) events->ShowEvent("ParkDragEvent");
}

void UIPlay::OnSelectedTrelmRaod() {
    HideEvents();
}

// ---- focus

void UIPlay::ShowLimitedNoadsLater(bool unlessMissions) {
    eng::Tweens::DelayedCall(kPopUpDelay, [unlessMissions] {
        // Asked when the delay has run out and not when it was started, since the missions may
        // open in between. The call captures only the flag, so it does not need this panel to live
        // on.
        if (unlessMissions && UIManager::IsUIActiveByTag(UITagType::UIGameMission)) return;
        UIManager::ShowUI("UILimitedNoads");
    });
}

void UIPlay::OnFocused() {
    // The checks up to the monster event act as gates: the first that applies gives the screen to
    // another panel and returns, leaving the rest of the set-up undone. When focus comes back, the
    // next gate gets its turn.
    if (UIManager::IsUIActiveByTag("UISpecialEvent")) {
        UIManager::HideUI(tag_);
        return;
    }
    if (!ShowedDaily && BestLv() >= kDailyRewardLv && DailyRewardsMgr::Instance().HasDailyReward()) {
        UIManager::ShowUI("UIDailyReward");
        UIManager::HideUI(tag_);
        // Set as soon as the reward has been shown; otherwise each return to this screen would
        // open it again while a reward is still waiting. ShowedMonsterEvent does the same for the
        // event below.
        ShowedDaily = true;
        return;
    }
    if (!ShowedMonsterEvent && BestLv() >= Remote().cfg_monster_unlockLevel() &&
        SpecialEventTimeMgr::Instance().MonsterTruckEventState() == 1 &&
        MonsterChestsMgr::Instance().EnableOpenChest()) {
        UIManager::ShowUI("UISpecialEvent");
        UIManager::HideUI(tag_);
        ShowedMonsterEvent = true;
        return;
    }
    NoAdsMgr& noAds = NoAdsMgr::Instance();
    bool offerPopped = false;
    if (!ShowedOffer && NextLevel() >= 2) {
        // Used up by the first focus with level 2 or higher that gets this far, even if the offer
        // is not enabled. The waiting time restarts with it, so the timed branch below counts from
        // here.
        ShowedOffer = true;
        if (noAds.NoadsOfferEnalbe()) ShowLimitedNoadsLater(false);
        noAds.PopUpWaitedTime = 0;
        // Also holds back the chest further down, so that two pop-ups do not come on the same
        // focus.
        offerPopped = true;
    } else if (noAds.PopUpWaitedTime >= static_cast<float>(Remote().cfg_noAds_sale_time_s()) &&
               noAds.NoadsOfferEnalbe()) {
        ShowLimitedNoadsLater(true);
        // Restarting the wait keeps the offer from coming back on the very next focus.
        noAds.PopUpWaitedTime = 0;
    }

    Shown("PrivacyTip", NextLevel() == 1);
    PopupKit::SetText(*this, "PlayerGemText", std::to_string(Prefs().PlayerDiamond()));
    Shown("BuyCarBtn", MarketOpen());
    Shown("AutoMergeMask", false);
    Shown("LevelTarget", false);
    ShowThemeWidgets();
    if (eng::GameObject* coin = Child("PlayerCoin"))
        if (auto* counter = coin->GetComponent<PlayerCoin>()) counter->UpdateCoin(Prefs().PlayerCoin());
    Shown("CarOfferBtn", CarOfferMgr::Instance().HasOfferToShow());
    Shown("RollBtn", false);
    Shown("GemBonusBtn", false);
    // The ad clock of a run starts from zero whenever the set-up gets this far.
    AdListenerPassedTime = 0;
    if (NextLevel() > 1) {
        if (AdsShowManager* ads = AdsShowManager::adsMgr) {
            ads->StartBanner(true);
            ads->ShowBannerBG();
        }
    }
    Shown("MissionTip", MissionMgr::Instance().HasMissionToClaim());
    if (!offerPopped && !UIManager::IsUIActiveByTag(UITagType::UIGameMission) &&
        Prefs().PlayerKey() >= kSixChestKeys) {
        UIManager::ShowUI("UISixRandomChest");
        UIManager::HideUI(tag_);
    }
    // Lets Update show the merge tab's buttons again. It comes before the first level's message,
    // because StartLevel sets the mark and clearing it afterwards could lose it.
    InPreTrelm = false;
    PopupKit::SetText(*this, "PlayLevelText", "Level " + std::to_string(NextLevel()));
    // The first level starts without a tap.
    if (NextLevel() == 1) MessageMgr::SendMessage("ChallengePlay", MessageKeyValue("Level", 1));
    PlaceHolders();
}

void UIPlay::PlaceHolders() {
    if (eng::GameObject* btn = Child("PlayBtn"))
        if (eng::Transform* holder = btn->transform()->parent()) {
            eng::Vector3 p = holder->localPosition();
            // Only the height changes; x and z keep the values from the scene.
            holder->SetLocalPosition({p.x, BannerMayShow() ? 0.0f : kHolderUnderBanner, p.z});
        }
    if (eng::GameObject* list = Child("LevelsContent"))
        if (auto* rect = dynamic_cast<eng::RectTransform*>(list->transform())) {
            eng::Vector2 low = rect->offsetMin();
            // offsetMin holds the left and lower edges, so only the lower one moves: 120 for a
            // player without ads, 260 with them, which leaves room for the banner.
            rect->SetOffsetMin({low.x, Prefs().AdsFree() == 1 ? kListNoAds : kListOverBanner});
        }
}

void UIPlay::OnRefocused() {
    // The chest may open only while the game is waiting, so returning to this screen during a run
    // does not interrupt it.
    if (Prefs().PlayerKey() >= kSixChestKeys && Waiting()) {
        UIManager::ShowUI("UISixRandomChest");
        UIManager::HideUI(tag_);
    }
}

// ---- every frame

void UIPlay::Update() {
    PlayManager* play = Play();
    if (!play) return;
    // Escape opens the exit prompt only if this panel is on top, no start QTE is showing and no
    // run is under way. Elsewhere the key is left to the panel or state that is active.
    if (!LockPanel && !StartQTE::InShowing && UIManager::TopUI() == tag_ &&
        eng::Input::GetKeyDown(eng::KeyCode::Escape) && Waiting()) {
        UIManager::HideUI(tag_);
        UIManager::ShowUI("UIExitGame");
        return;
    }
    // The fraction is cut and not rounded: 12.9 shows as 12 M.
    PopupKit::SetText(*this, "CurDisText",
                      std::to_string(static_cast<int>(std::trunc(play->MovedDistance))) + " M");
    if (Playing())
        if (eng::GameObject* slider = Child("BoosSlider"))
            if (auto* fill = slider->GetComponent<FillAmountBaseRect>())
                if (CarBoostMgr* boost = CarBoostMgr::Instance()) fill->SetFillAmount(boost->BoostRate());
    if (MergeTab() && Waiting() && !InPreTrelm) {
        ShowMergeTab(true);
        Shown("DeleteCar",
              MergeInfoMgr::Instance().EnableDeleteCar() && !UIGuide::InGuide && NextLevel() > 1);
        // Auto-merge is driven from here frame by frame, so it gets its calls only on the merge
        // tab, with the game waiting and no run being prepared.
        play->AutoMergeListener();
    } else {
        ShowMergeTab(false);
    }
    VisibilityRules();
    if (AdsShowManager* ads = AdsShowManager::adsMgr) {
        ads->ShowBannerBG();
        // Tried again each frame until the banner counts as shown, which covers a banner that was
        // not available when the screen got focus.
        if (!ads->ShowedBanner && ads->EnableShowBanner()) ads->StartBanner(true);
    }
    // Time gathers only while a level above the first is being driven. With a setting of 60,
    // driving for 130 s without a new focus asks for an ad twice, because the clock goes back to
    // zero after each request.
    if (Playing() && play->PlayingLv > 1) {
        AdListenerPassedTime += eng::Time::deltaTime();
        if (AdListenerPassedTime >= static_cast<float>(Remote().ads_popTime_inLevel_s())) {
            if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->ShowPopAdWithLoadInGame();
            AdListenerPassedTime = 0;
        }
    }
    // Cleared last, after the Escape test at the top has seen it.
    LockPanel = false;
}

void UIPlay::VisibilityRules() {
    PlayManager* play = Play();
    UIGameTap* bar = GameTap();
    // Many of the buttons follow the tab bar, so hiding the bar in StartLevel takes them away too
    // without naming each one.
    const bool barShown = bar && bar->InShowing();
    const bool merge = MergeTab();
    const bool pastFirst = NextLevel() > 1;
    // The merge tab's own buttons belong to the park, not to a run being prepared or driven.
    const bool beforeRun = Waiting() && !InPreTrelm;
    Shown("DistanceInfo", true);
    for (const char* name : {"PlayerCoin", "PlayerGem", "TopBG", "SetBtn", "Mission"})
        Shown(name, barShown);
    PopupKit::SetText(*this, "PlayerGemText", std::to_string(Prefs().PlayerDiamond()));
    Shown("MissionTip", MissionMgr::Instance().HasMissionToClaim());
    Shown("BuyCarBtn", barShown && MarketOpen());
    Shown("BuyCarByFreeTip",
          FreeCarPurchaseMgr::Instance().EnablePurchaseByFree() || BuyCarMgr::Instance().HasCarReady());
    // Points at the market until it has been opened once; the BuyCarBtn branch of OnClick sets the
    // mark that ends it.
    Shown("BuyCarClickTip", BuyCarMgr::Instance().BuyCarLvReachedGuide() == 0 && MarketOpen());
    Shown("DailyDealBtn", barShown && DailyDealMgr::Instance().DailyDealEnable());
    Shown("LimitedOfferBtn", barShown && NoAdsMgr::Instance().NoadsOfferEnalbe());
    Shown("CarOfferBtn", barShown && CarOfferMgr::Instance().HasOfferToShow());
    eng::GameObject* list = Child("LevelsContent");
    // The open level list takes the place of the event content and the theme widgets, so both are
    // held back while it is active.
    const bool listOpen = list && list->activeSelf();
    Shown("SpecialEventContent",
          barShown && merge && !listOpen && play && play->PlayMode == PlayMode::Normal);
    Shown("RollBtn", false);
    Shown("RollTip", play && play->EnableRoll());
    Shown("GemBonusBtn", false);
    Shown("GemBonusTip", GemBonusMgr::Instance().HasBonusReward());
    Shown("NoadsBtn", false);
    Shown("AutoMergeMask", play && play->InAutoMerge() && merge);
    // From here on the rules apply only before a run. Once one is being prepared, the buttons keep
    // the hidden state that OnClickPlay gave them.
    if (!beforeRun) return;
    Shown("AddCarBtnContent", merge && pastFirst);
    Shown("AutoMergeBtn", merge && Remote().AutoMergeEnable() && pastFirst);
    Shown("EventBtnsContent", merge && pastFirst);
    if (bar && (merge || bar->CurTapType == GameTapType::TrelmRoad) && !listOpen) ShowThemeWidgets();
}

void UIPlay::OnHide() {
    UIBase::OnHide();
    HideTapBoostTip();
}

// ---- clicks

void UIPlay::OnClick(eng::GameObject* go) {
    if (!go) return;
    const std::string& name = go->name();
    if (name == "PlayBtn") {
        PlayBtnGuideTip::OnClickPlay();
        // Goes by message like the other starts, so the handler and the state test in StartLevel
        // apply to the button as well.
        MessageMgr::SendMessage("ChallengePlay", MessageKeyValue("Level", NextLevel()));
        PopupKit::RequestInterstitial();
    } else if (name == "SetBtn") {
        UIManager::ShowUI(UITagType::UISetting);
    } else if (name == "NoadsBtn" || name == "PlayerGem") {
        UIManager::HideUI(tag_);
        UIManager::ShowUI(UITagType::UIGemShop);
    } else if (name == "RollBtn") {
        UIManager::ShowUI(UITagType::UIRandomRoll);
    } else if (name == "Mission") {
        UIManager::HideUI(tag_);
        UIManager::ShowUI(UITagType::UIGameMission);
    } else if (name == "BuyCarBtn") {
        UIManager::HideUI(tag_);
        UIManager::ShowUI(UITagType::UICarMarket);
        FreeCarPurchaseMgr& chances = FreeCarPurchaseMgr::Instance();
        if (chances.EnablePurchaseByFree() && chances.BuyCarTipClicked() == 0) chances.SetBuyCarTipClicked(5);
        if (chances.EnablePurchaseByFree() && chances.BuyCarTipClicked() == 1)
            chances.SetBuyCarTipClicked(10);
        BuyCarMgr::Instance().SetBuyCarLvReachedGuide(1);
    } else if (name == "GemBonusBtn") {
        UIManager::HideUI(tag_);
        UIManager::ShowUI("UIBonusRoad");
    } else if (name == "HomeBtn") {
        // Home does not change the screen itself; it leaves the run to the boost manager.
        if (CarBoostMgr* boost = CarBoostMgr::Instance()) boost->ForceOutOfOil();
        PopupKit::Sound("click");
    } else if (name == "ChallengePlayBtn") {
        PopupKit::Sound("Open");
        HideThemeWidgets();
        Shown("PlayBtn", false);
        Shown("LevelsContent", true);
        Shown("LevelTarget", false);
        if (eng::GameObject* scroll = Child("LvScroll"))
            if (auto* view = scroll->GetComponent<eng::ScrollRect>()) {
                // The movement is stopped before the list is put back to its start, as leftover
                // speed would carry it away again.
                view->StopMovement();
                if (eng::RectTransform* content = view->content()) content->SetAnchoredPosition({0, 0});
            }
    } else if (name == "PrivacyTip") {
        const std::string& page = BuildSettings::Current().privacyUrl;
        // An empty address in the build settings turns the tip into a button that does nothing.
        if (!page.empty()) eng::Application::OpenURL(page);
    }
    // "PlayerCoin" and anything else: nothing.
}

// ---- starting a level

void UIPlay::OnClickPlay() {
    HideEvents();
    if (PlayManager* play = Play()) play->OnTapTrelmRoad();
    Shown("AddCarBtnContent", false);
    Shown("AutoMergeBtn", false);
    Shown("DeleteCar", false);
    // The game can still be waiting at this point, so GameState alone would let the next Update
    // bring back the buttons hidden here. This mark keeps them away.
    InPreTrelm = true;
    Shown("EventBtnsContent", false);
}

void UIPlay::StartLevel(int lv) {
    // The level list stays on this screen during a run (nothing hides the before-run content);
    // a level tapped there while a run drives or finishes would reset the run under its result.
    PlayManager* play = Play();
    // Without a PlayManager the test lets the call through, and only the look of the screen
    // changes.
    if (play && play->GameState != GameState::WaitingToStart) return;
    OnClickPlay();
    // Comes after OnClickPlay, which has already moved the PlayManager over to the road.
    if (play) play->InitChallengePlay(lv);
    Shown("LevelsContent", false);
    Shown("PlayBtn", false);
    if (UIGameTap* bar = GameTap()) bar->Hide();
    Shown("FuelUpgrade", false);
    Shown("PlayerCoin", false);
    HideThemeWidgets();
    PopupKit::Sound("tapcontinue");
    Shown("QTETapTip", true);
    UIManager::ShowUI(UITagType::UISelectView);
}

void UIPlay::FlyCoinAni() {
    // The amount comes from GetedCoinCount, so a caller has to set it first, as the Purchase
    // handler does.
    MainScreenParts::FlyCoins(*this, GetedCoinCount);
}

// ---- pass-throughs

void UIPlay::UpdateParkCarLvTip() {
    if (Play()) Play()->UpdateParkCarLvTips();
}

void UIPlay::ShowLvUpTip(int clv, const eng::Vector3& uiPos) {
    MainScreenParts::ShowLvUpTip(*this, clv, uiPos);
}

void UIPlay::ShowTapBoostTip() {
    MainScreenParts::ShowTapBoostTip(*this, true);
}

void UIPlay::HideTapBoostTip() {
    MainScreenParts::ShowTapBoostTip(*this, false);
}

void UIPlay::OnStartBoost() {
    MainScreenParts::ShowBoostLook(*this, true);
}

void UIPlay::OnEndBoost() {
    MainScreenParts::ShowBoostLook(*this, false);
}

void UIPlay::ShowPerfectTip() {
    MainScreenParts::ShowPerfectTip(*this, PerfectTipOriPos);
}

void UIPlay::OnPlay() {
    Shown("OnGameStart", false);
    Shown("OnGamePlay", true);
    const int target = Play() ? Play()->TargetDistance : 0;
    PopupKit::SetText(*this, "DistanceRecord", std::to_string(target) + " M");
    if (GameEventMgr* events = GameEventMgr::Instance()) events->ShowEvent("BoostEvent");
    // Fills the gauge once for the start; during the run Update keeps it current.
    if (eng::GameObject* slider = Child("BoosSlider"))
        if (auto* fill = slider->GetComponent<FillAmountBaseRect>())
            if (CarBoostMgr* boost = CarBoostMgr::Instance()) fill->SetFillAmount(boost->BoostRate());
    // From now on Init counts the player as guided and shows the tab bar and the settings button.
    Prefs().SetShowedPlayGuideTip(1);
    const int times = eng::PlayerPrefs::GetInt("PlayerPlayTimes", 0);
    eng::PlayerPrefs::SetInt("PlayerPlayTimes", times + 1);
    // times holds the runs before this one. The first run reads 0 and saves 1, the second reads 1
    // and switches ads on, and later runs read 2 or more and leave the setting alone.
    if (times == 1) AdsShowManager::SetEnableShowAds(1);
}

CARLOT_REGISTER_PANEL(UIPlay)
