/*
 * Runs the home screen: shows or hides its buttons by tutorial step, routes their clicks, and
 * opens pop-ups and ads. Gaining focus restores the park view and may open one automatic pop-up;
 * refocusing tries a shorter list that shares the same flags. Update re-applies the button rules
 * and advances the ad and offer clocks. Tapping the level button prepares the level through the
 * play manager before this screen is swapped for the play view. The ad clock belongs to the class,
 * while the pop-up flags belong to the panel object.
 */
#include "park/UIStart.h"

#include "core/GameLogEventMgr.h"
#include "core/MessageMgr.h"
#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "core/UIEventManager.h"
#include "core/UIManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "monetisation/AdsShowManager.h"
#include "monetisation/OfferABTestMgr.h"
#include "park/GameGuideMgr.h"
#include "park/MainScreenParts.h"
#include "park/OfflineMgr.h"
#include "park/PanelParts.h"
#include "park/PlayerEnergyMgr.h"
#include "road/BuffsMgr.h"
#include "road/GameProgress.h"
#include "road/ParkingCarCoinTip.h"
#include "road/PlayManager.h"
#include "road/StartQTE.h"

namespace {

constexpr float kPopUpDelay = 0.1f;

struct ClassClock {
    float adsClockTime = 0;
};

PlayerPrefsManager& Prefs() {
    return PlayerPrefsManager::Instance();
}

int Step() {
    return GameGuideMgr::Instance().GuideStep();
}

PlayManager* Play() {
    return PlayManager::Instance();
}

const char* const kClickable[] = {"PlayerCoin", "PlayerEnergy", "AutoMergeBtn",    "Setting", "LevelBtn",
                                  "RankBtn",    "CarsBtn",      "LimitedNoAdsBtn", "ShopBtn"};

}  // namespace

float UIStart::AdsClockTime() {
    return eng::Lazy<ClassClock>::Get().adsClockTime;
}

void UIStart::SetAdsClockTime(float seconds) {
    eng::Lazy<ClassClock>::Get().adsClockTime = seconds;
}

int UIStart::PlayWinedTimes() {
    return eng::PlayerPrefs::GetInt("PlayWinedTimes", 0);
}

void UIStart::SetPlayWinedTimes(int value) {
    eng::PlayerPrefs::SetInt("PlayWinedTimes", value);
}

void UIStart::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    for (const char* name : kClickable)
        if (eng::GameObject* go = Child(name))
            UIEventManager::Get(go)->OnClick = [this](eng::GameObject* g) { OnClick(g); };
    GameLogEventMgr::Instance().OnFirstOpenAfterLoad();
    OfferABTestMgr::Instance().Init();
    PlayManager::SetUIStart(this);
    if (Prefs().AgreedPrivacy() == 0) UIManager::ShowUI("UIGamePrivacy");
}

void UIStart::Shown(const char* name, bool shown) const {
    PanelParts::SetShown(Child(name), shown);
}

void UIStart::ShowLater(const std::string& tag) {
    // The tag is captured by copy because the call runs after this function has returned. No panel
    // pointer is held, so the pop-up does not depend on this screen still existing.
    eng::Tweens::DelayedCall(kPopUpDelay, [tag] { UIManager::ShowUI(tag); });
}

void UIStart::OnFocused() {
    if (PlayManager* play = Play()) play->OnTapTrelmRoad();
    if (eng::GameObject* go = Child("GameProgress"))
        if (auto* progress = go->GetComponent<GameProgress>()) progress->Init();
    if (GameTarget3D* sign = GameTarget3D::Instance()) sign->SetActive(true);
    if (GameEventMgr* events = GameEventMgr::Instance()) events->ShowEvent("ParkDragEvent");
    const bool pastFirstLevel = Prefs().ChallengePlayCurrentLv() > 1;
    if (pastFirstLevel) {
        if (AdsShowManager* ads = AdsShowManager::adsMgr) {
            ads->StartBanner(true);
            ads->ShowBannerBG();
        }
    }
    if (Step() <= 13) GameGuideMgr::Instance().ShowGuide();
    Shown("DragCarMask", Step() < 14);
    Shown("RankBtn", pastFirstLevel);
    // Automatic pop-ups need a finished count above 0 and this screen on top, so the chain does
    // not start while another panel covers it.
    if (Prefs().PlayerFinishedTimes() > 0 && UIManager::TopUI() == tag_) FocusPopUps();
    GuideListener();
}

// Tries the offer, the collection, offline earnings and the rating in that order. The first that
// qualifies returns, so one focus opens at most one, and the others wait for a later chance.
void UIStart::FocusPopUps() {
    OfferABTestMgr& offers = OfferABTestMgr::Instance();
    // The timed sale reopens after its wait only while the offer can still be bought.
    const bool offerDue =
        !ShowedLimitedOffer ||
        LimitedOfferClickTime >= static_cast<float>(RemoteConfigMgr::Instance().cfg_noAds349_nextTime_s());
    if (offers.OfferEnable() && offerDue) {
        // Update adds frame time to this value, so clearing it starts the wait again: with a
        // configured wait of 300, an offer shown now is not due at 299 but is due at 300.
        LimitedOfferClickTime = 0;
        ShowedLimitedOffer = true;
        offers.ShowOffer(kPopUpDelay);
        return;
    }
    // Like every automatic pop-up, the collection opens once per panel object.
    if (!ShowedCarCollection && Prefs().PlayerKey() >= 3) {
        ShowedCarCollection = true;
        ShowLater("UICarCollection");
        return;
    }
    if (!ShowedOffline && OfflineMgr::Instance().EnableShowOffline()) {
        ShowedOffline = true;
        ShowLater("UIGameOffline");
        return;
    }
    // The count is cleared before the prompt opens, so two more wins are needed before it can
    // return. A player who has rated is not asked.
    if (PlayWinedTimes() >= 2 && Prefs().Rated() == 0) {
        SetPlayWinedTimes(0);
        ShowLater("UIRate");
    }
}

void UIStart::OnRefocused() {
    RefocusPopUps();
    Shown("AutoMergeMask", false);
}

// The home screen's tutorial steps point at its own buttons: their guide leaves with it (to the
// Monster event, say) and comes back when it is focused again.
void UIStart::OnHide() {
    UIBase::OnHide();
    if (Step() <= 13) UIManager::HideUI("UIGameGuide");
}

// Unlike the focus chain this one has no offer, and the finished-times test sits on the collection
// because the caller does not make it. The flags are shared, so a collection or offline pop-up
// opened by one chain is not repeated by the other.
void UIStart::RefocusPopUps() {
    if (!ShowedCarCollection && Prefs().PlayerKey() >= 3 && Prefs().PlayerFinishedTimes() > 0) {
        ShowedCarCollection = true;
        ShowLater("UICarCollection");
        return;
    }
    if (!ShowedOffline && OfflineMgr::Instance().EnableShowOffline()) {
        ShowedOffline = true;
        UIManager::ShowUI("UIGameOffline");
        return;
    }
    if (PlayWinedTimes() >= 2 && Prefs().Rated() == 0) {
        SetPlayWinedTimes(0);
        ShowLater("UIRate");
    }
}

// Runs on focus and again in every Update, so a step change takes effect without a notification.
// At step 11 the merge button, coins and energy are visible; at 13 the level button joins them;
// from 14 the rest can appear. The limited offer button also needs the offer to be available, so
// it disappears once that ends.
void UIStart::GuideListener() {
    const int s = Step();
    Shown("AutoMergeBtn", s > 10);
    Shown("PlayerCoin", s > 10);
    Shown("PlayerEnergy", s > 10);
    Shown("LevelBtn", s > 12);
    Shown("Setting", s > 13);
    if (eng::GameObject* go = Child("GameProgress"))
        if (auto* progress = go->GetComponent<GameProgress>()) progress->SetActive(s > 13);
    Shown("CarsBtn", s > 13);
    Shown("RandomChest", s > 13);
    Shown("TrelmChests", s > 13);
    Shown("PiggyBankBtn", s > 13);
    Shown("ShopBtn", s > 13);
    Shown("DeleteCar", s > 13);
    // The way into the Pass mode comes with the other menu buttons, once the tutorial is over.
    Shown("GameMode", s > 13);
    Shown("LimitedNoAdsBtn", s > 13 && OfferABTestMgr::Instance().OfferEnable());
}

void UIStart::Update() {
    PlayManager* play = Play();
    if (play) play->AutoMergeListener();
    Shown("AutoMergeMask", play && play->InAutoMerge());
    Shown("DragCarMask", Step() < 14);
    if (play) play->UpdateParkCarLvTips();
    GuideListener();
    // Time counts only while this is the top panel. With a spacing of 60 s, for example, 40 s
    // here, 10 s under another panel and 20 s here again trigger the request.
    if (UIManager::TopUI() == tag_) SetAdsClockTime(AdsClockTime() + eng::Time::deltaTime());
    if (AdsShowManager* ads = AdsShowManager::adsMgr) {
        if (AdsClockTime() >= ads->PopAdSpaceTime()) {
            SetAdsClockTime(0);
            ads->ShowPopAdWithLoadDirectly();
        }
    }
    Shown("RankBtn", Prefs().ChallengePlayCurrentLv() > 1);
    LimitedOfferClickTime += eng::Time::deltaTime();
}

void UIStart::OnClick(eng::GameObject* go) {
    if (!go) return;
    const std::string& name = go->name();
    if (name == "PlayerCoin" || name == "PlayerEnergy") return;
    if (name == "LevelBtn") {
        OnClickLevel();
        return;
    }
    if (name == "AutoMergeBtn") {
        OnClickAutoMerge();
    } else if (name == "Setting") {
        UIManager::ShowUI("UISetting");
    } else if (name == "RankBtn") {
        UIManager::ShowUI("UIRank");
    } else if (name == "CarsBtn") {
        UIManager::ShowUI("UICarCollection");
    } else if (name == "LimitedNoAdsBtn") {
        OfferABTestMgr::Instance().ShowOffer(-1);
    } else if (name == "ShopBtn") {
        UIManager::HideAll();
        UIManager::ShowUI("UIShop");
    } else {
        return;
    }
    MusicManager::Instance().PlayShotMusic("Open");
}

void UIStart::OnClickAutoMerge() {
    PlayManager* play = Play();
    // Tested before energy is spent, so a tap with nothing to merge costs nothing.
    if (!play || !play->HasCarToMerge()) return;
    if (PlayerEnergyMgr::Instance().UseEnergy(1)) {
        GameGuideMgr& guide = GameGuideMgr::Instance();
        // The tutorial moves on from step 11 only after the energy was spent; a tap without enough
        // energy leaves the step as it is.
        if (guide.GuideStep() == 11) {
            guide.AddGuideStep();
            UIManager::HideUI("UIGameGuide");
        }
        play->SetEnableAutoMerge(true);
        return;
    }
    OfferABTestMgr& offers = OfferABTestMgr::Instance();
    if (offers.OfferEnable() && offers.cfg_salePop_4in1_enable) {
        offers.ShowOffer(-1);
        // The piggy bank travels with the offer as its CloseAct instead of being opened here as
        // well. The variable's type makes the message carry a std::function rather than the
        // lambda's own type.
        std::function<void()> closeAct = [] { UIManager::ShowUI("UIPiggyBank"); };
        MessageMgr::SendMessage("UILimitedTimeOffer", MessageKeyValue("CloseAct", closeAct));
        return;
    }
    UIManager::ShowUI("UIPiggyBank");
}

void UIStart::OnClickLevel() {
    GameGuideMgr& guide = GameGuideMgr::Instance();
    if (guide.GuideStep() == 13) {
        guide.AddGuideStep();
        UIManager::HideUI("UIGameGuide");
    }
    OnClickPlay();
    UIManager::HideUI(tag_);
    UIManager::ShowUI("UIPlayView");
    // From here on both pop-up chains pass over the offline earnings for this panel object, even
    // if they were not shown yet.
    ShowedOffline = true;
    MusicManager::Instance().PlayShotMusic("Open");
    if (AdsShowManager* ads = AdsShowManager::adsMgr) ads->ShowInterstitial();
}

void UIStart::OnClickPlay() {
    if (GameEventMgr* events = GameEventMgr::Instance()) events->HideAll();
    PlayManager* play = Play();
    if (!play) return;
    play->OnTapTrelmRoad();
    play->InitChallengePlay(Prefs().ChallengePlayCurrentLv());
    // OnFocused turns the sign on again when the home screen returns.
    if (GameTarget3D* sign = GameTarget3D::Instance()) sign->SetActive(false);
}

void UIStart::UpdateParkCarLvTip(const std::vector<CarLvTipInfo>& tips) {
    MainScreenParts::ShowCarLvTips(*this, tips);
}

void UIStart::ShowLvUpTip(int clv, const eng::Vector3& uiPos) {
    MainScreenParts::ShowLvUpTip(*this, clv, uiPos);
}

void UIStart::ShowParkingCarCoinTip(const ParkingCarCoinInfo& cif) {
    if (eng::GameObject* go = Child("ParkingCarCoinTip"))
        if (auto* tip = go->GetComponent<ParkingCarCoinTip>()) tip->ShowParkingCarCoinTip(cif);
}

CARLOT_REGISTER_PANEL(UIStart)
