/*
 * Pays for a finished level, shows the result and leads back to the start screen. Each focus
 * resets the texts and hides the buttons, calls PayOnce and waits for the picture reveal before
 * the buttons return. A watched ad only raises a flag, which the next Update turns into
 * PayAdBonus. OnHide ends the showing and so allows the next one to pay again.
 */
#include "road/UIGameFinish.h"

#include "core/AnimationUtility.h"
#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Input.h"
#include "monetisation/AdsShowManager.h"
#include "monetisation/JourneyPictureMgr.h"
#include "monetisation/PiggyBankMgr.h"
#include "park/PanelParts.h"
#include "road/PlayManager.h"
#include "road/PlayerPictureUIs.h"
#include "park/EconomyMath.h"

namespace {
constexpr float kBannerRehide = 0.5f;
constexpr float kCountUpTime = 1.0f;
// The final amount stays readable for this half second before the panel closes.
constexpr float kLeaveDelay = 0.5f;

AdsShowManager* Ads() {
    return AdsShowManager::adsMgr;
}
}  // namespace

void LevelResultPanel::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PanelParts::OnClick(Child("Close"), [this] {
        BackHome();
        MusicManager::Instance().PlayShotMusic("Hide");
    });
    PanelParts::OnReward(Child("RewardBtn"), [this] { WatchedAd = true; });
}

void LevelResultPanel::PayOnce() {
    // Focus can come several times in one showing; without this flag each one would add coins and
    // energy again.
    if (paidThisShowing_) return;
    paidThisShowing_ = true;
    PiggyBankMgr::Instance().AddEnergy();
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetPlayerCoin(EconomyMath::Add(prefs.PlayerCoin(), RewardCount));
}

void LevelResultPanel::ShowButtons(bool shown) {
    PanelParts::SetShown(Child("RewardBtn"), shown);
    PanelParts::SetShown(Child("Close"), shown);
    PanelParts::SetShown(Child("CoinReward"), shown);
}

void LevelResultPanel::RevealThenShowButtons(std::function<void()> shown) {
    eng::GameObject* widget = Child("PlayerPictureUnlockUIs");
    PlayerPictureUIs* picture = widget ? widget->GetComponent<PlayerPictureUIs>() : nullptr;
    // With no picture waiting, or no widget to show it, the callback runs at once inside this
    // call; otherwise the panel would stay without buttons.
    if (!JourneyPictureMgr::Instance().HasPictureToUnlock() || !picture) {
        shown();
        return;
    }
    picture->ShowNewPicture(std::move(shown));
}

void LevelResultPanel::Update() {
    if (WatchedAd) {
        // Cleared before paying, so one watched ad gives one bonus and not one per frame.
        WatchedAd = false;
        PanelParts::SetShown(Child("UIMask"), true);
        PayAdBonus();
    }
    // The smart banner is hidden again every half second for as long as the panel updates.
    ClockTime += eng::Time::deltaTime();
    if (ClockTime >= kBannerRehide) {
        ClockTime = 0;
        if (AdsShowManager* ads = Ads()) ads->HideSmartBanner();
    }
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape) && BackKeyAllowed()) BackHome();
}

// Adds twice the reward on top of what PayOnce has already paid. With a RewardCount of 1000, 2000
// more coins are saved and the text counts from x1000 to x3000. The balance changes before the
// count-up starts, so the animation is only display.
void LevelResultPanel::PayAdBonus() {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetPlayerCoin(EconomyMath::Add(prefs.PlayerCoin(), 2 * int64_t{RewardCount}));
    MusicManager::Instance().PlayShotMusic("Number");
    eng::GameObject* coinText = Child("CoinText");
    eng::Ref<eng::GameObject> text(coinText);
    const std::string tag = tag_;
    eng::Tweens::Value(
        static_cast<float>(RewardCount), 3.0f * static_cast<float>(RewardCount), kCountUpTime,
        [text](float v) { PanelParts::SetText(text.get(), "x" + std::to_string(static_cast<int>(v))); },
        ThisPanel.get())
        .OnComplete([this, tag] {
            eng::Tweens::DelayedCall(kLeaveDelay, [this, tag] {
                // The player may have left with the back key during the count-up or the delay;
                // going on would then reset play and open the start screen a second time.
                if (!UIManager::IsUIActiveByTag(tag)) return;
                PanelParts::SetShown(Child("UIMask"), false);
                if (PlayManager* play = PlayManager::Instance()) play->Init();
                UIManager::HideUI(tag);
                UIManager::ShowUI("UIStart");
            });
        });
}

void LevelResultPanel::BackHome() {
    UIManager::HideUI(tag_);
    UIManager::ShowUI("UIStart");
    if (PlayManager* play = PlayManager::Instance()) play->Init();
}

void LevelResultPanel::OnHide() {
    UIBase::OnHide();
    // Opens the next showing for payment; left set, PayOnce would return early from then on.
    paidThisShowing_ = false;
    if (AdsShowManager* ads = Ads()) ads->HideMrecOnly();
}

void UIGameFinish::OnFocused() {
    const bool firstFocus = !paidThisShowing_;
    // Sampled before PayOnce adds energy, and kept for later focuses of the same showing. A bank
    // that only becomes full through this payment therefore still counts as not full here.
    if (firstFocus) piggyWasFull_ = PiggyBankMgr::Instance().BankIsFull();
    PanelParts::SetShown(Child("Piggy_Off"), false);
    PanelParts::SetShown(Child("Piggy_On"), false);
    RewardCount = BaseReward;
    PanelParts::SetText(Child("CoinText"), "x" + std::to_string(BaseReward));
    PayOnce();
    PanelParts::SetShown(Child("UIMask"), false);
    WatchedAd = false;
    ShowButtons(false);
    // A copy goes into the callback, which may run much later, after the reveal.
    const bool wasFull = piggyWasFull_;
    eng::Ref<eng::GameObject> panel = ThisPanel;
    RevealThenShowButtons([this, panel, wasFull] {
        if (!panel) return;
        ShowButtons(true);
        PanelParts::SetShown(Child(wasFull ? "Piggy_Off" : "Piggy_On"), true);
    });
    if (eng::GameObject* effect = Child("FinishEffect"))
        if (auto* particles = effect->GetComponent<eng::ParticleSystem>()) particles->Play();
    PlayManager* play = PlayManager::Instance();
    PanelParts::SetShown(Child("HandTip"), play && play->PlayingLv == 1);
    // Starting at the limit makes the next Update hide the smart banner at once instead of after
    // half a second.
    ClockTime = kBannerRehide;
    if (AdsShowManager* ads = Ads()) {
        ads->ShowMrecOnly(true);
        ads->ShowInterstitial();
    }
}

// Close is hidden until the reveal is over, so the back key cannot skip the picture.
bool UIGameFinish::BackKeyAllowed() const {
    eng::GameObject* close = Child("Close");
    return close && close->activeSelf();
}

void UIGameFinish::PopUp() {
    if (eng::GameObject* root = Child("Root")) PanelEntry::ScaleIn(root->transform());
}

void UIGameFailed::OnFocused() {
    const bool full = PiggyBankMgr::Instance().BankIsFull();
    PanelParts::SetShown(Child("Piggy_Off"), full);
    PanelParts::SetShown(Child("Piggy_On"), !full);
    PanelParts::SetShown(Child("UIMask"), false);
    RewardCount = BaseReward;
    PanelParts::SetText(Child("CoinText"), "x" + std::to_string(BaseReward));
    PayOnce();
    WatchedAd = false;
    ShowButtons(false);
    eng::Ref<eng::GameObject> panel = ThisPanel;
    RevealThenShowButtons([this, panel] {
        // The panel may be gone by the time the reveal ends, so the reference is tested before the
        // buttons are touched.
        if (panel) ShowButtons(true);
    });
    if (AdsShowManager* ads = Ads()) {
        ads->ShowInterstitial();
        ads->ShowMrecOnly(true);
    }
    ClockTime = kBannerRehide;
}

CARLOT_REGISTER_PANEL(UIGameFinish)
CARLOT_REGISTER_PANEL(UIGameFailed)
