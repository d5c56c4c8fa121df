/*
 * Pays out the coins earned while away, plain through the close button or multiplied through the
 * video button. Both buttons stay hidden until the pop-in has ended; either one leads to Claim,
 * which books the coins before any animation starts. FlyCoins then plays the flight, and
 * FlightEnded sets the counter and hides the panel. The mask requested before the flight is
 * cancelled only there, so each way through FlyCoins has to end in FlightEnded.
 */
#include "park/UIOffline.h"

#include "core/AnimationExtend.h"
#include "core/AnimationUtility.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "core/UIMaskManager.h"
#include "engine/tween/Tweens.h"
#include "monetisation/RewardAdBtnMgr.h"
#include "park/OfflineMgr.h"
#include "core/PlayerCoin.h"
#include "park/PopupKit.h"
#include "park/EconomyMath.h"

namespace {
constexpr int kVideoFactor = 3;
constexpr float kMaskAfterFlight = 0.2f;
}  // namespace

void UIOffline::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
    eng::GameObject* video = Child("UnlockByVideo");
    if (auto* ad = video ? video->GetComponent<RewardAdBtnMgr>() : nullptr)
        ad->RewardDelegate = [this] { OnVideoReward(); };
}

void UIOffline::OnFocused() {
    EnableClose = false;
    for (const char* button : {"Close", "UnlockByVideo"})
        PopupKit::SetShown(*this, button, false);
    auto showButtons = [this] {
        for (const char* button : {"Close", "UnlockByVideo"})
            PopupKit::SetShown(*this, button, true);
        if (eng::Transform* close = PopupKit::TransformOf(*this, "Close")) PanelEntry::DownUp(close);
        eng::Transform* video = PopupKit::TransformOf(*this, "UnlockByVideo");
        // Closing is normally allowed when the video button has finished rising. Without that
        // button no such end would come, so it is allowed here.
        if (!video) {
            EnableClose = true;
            return;
        }
        PanelEntry::DownUp(video, [this] { EnableClose = true; });
    };
    if (eng::Transform* root = PopupKit::TransformOf(*this, "Root"))
        PanelEntry::PopIn(root, showButtons);
    else
        showButtons();
    RewardCount = OfflineMgr::Instance().GetOfflineReward();
    PopupKit::SetText(*this, "CoinText", "+" + std::to_string(RewardCount));
}

void UIOffline::OnHide() {
    UIBase::OnHide();
    PopupKit::Sound("Hide");
}

void UIOffline::OnClose() {
    if (!EnableClose) return;
    Claim(RewardCount);
}

void UIOffline::OnVideoReward() {
    // An offer of 200 books 600. The text comes after Claim because it reads GetedCoinCount, which
    // Claim sets.
    Claim(kVideoFactor * RewardCount);
    PopupKit::SetText(*this, "CoinText", "+" + std::to_string(GetedCoinCount));
}

void UIOffline::Claim(int coins) {
    // One claim per flight, whether or not the scene carries the input blocker.
    EnableClose = false;
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // The balance changes before the flight, so the animation only displays a payout that is
    // already booked.
    prefs.SetPlayerCoin(EconomyMath::Add(prefs.PlayerCoin(), coins));
    OfflineMgr::Instance().ClaimReward();
    GetedCoinCount = coins;
    FlyCoins();
}

void UIOffline::FlyCoins() {
    UIMaskManager::RequestMask();
    PlayerCoin* counter = PlayerCoin::Instance();
    VTransform to;
    if (counter) to.position = counter->CoinBGPosition();
    // The callback gets its own copy of the amount and does not depend on the panel's field when
    // the coins arrive.
    const int coins = GetedCoinCount;
    AnimationBase* flight = AnimationExtend::PlayAni(
        Child("CoinAnimation"), {}, to, [this] { FlightEnded(); },
        [coins] {
            if (PlayerCoin* c = PlayerCoin::Instance()) c->GetCoinAct(coins);
        });
    // No effect to play: the flight is over at once.
    if (!flight) FlightEnded();
}

void UIOffline::FlightEnded() {
    if (PlayerCoin* counter = PlayerCoin::Instance())
        counter->CoinCompletedAct(PlayerPrefsManager::Instance().PlayerCoin());
    // The tag is copied into the call, so 0.2 s later nothing reads the panel object, which may be
    // gone by then.
    eng::Tweens::DelayedCall(kMaskAfterFlight, [tag = tag_] {
        UIMaskManager::CancelMask();
        UIManager::HideUI(tag);
    });
}

CARLOT_REGISTER_PANEL(UIOffline)
