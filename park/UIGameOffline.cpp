/*
 * Reads the offline reward and fill rate when the panel gains focus, shows them, and pays the
 * stored amount later. Close pays straight from its click, while the video's reward callback only
 * raises a flag that Update turns into the doubled payout. Both ways add the coins before claiming
 * the offline reward, then hide the panel.
 */
#include "park/UIGameOffline.h"

#include <cmath>
#include <cstdio>

#include "core/AnimationUtility.h"
#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/ui/Image.h"
#include "park/EconomyMath.h"
#include "park/OfflineMgr.h"
#include "park/PanelParts.h"

void UIGameOffline::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PanelParts::OnReward(Child("RewardBtn"), [this] { WatchedAd = true; });
    PanelParts::OnClick(Child("Close"), [this] { OnClose(); });
}

void UIGameOffline::OnFocused() {
    // A flag left over from an earlier showing would pay out on the next Update.
    WatchedAd = false;
    OfflineMgr& offline = OfflineMgr::Instance();
    CoinCount = offline.GetOfflineReward();
    const float rate = offline.GetOfflineRate();
    PanelParts::SetText(Child("CoinText"), "+" + std::to_string(CoinCount));
    if (eng::Image* bar = PanelParts::ImageOf(Child("OfflineProgressImg"))) bar->SetFillAmount(rate);
    // A rate of 0.25 with a cap of 2 hours reads "0.5 hours (25%)".
    PanelParts::SetText(Child("OfflineProgressText"),
                        GetFloatString(rate * offline.MaxHour()) + " hours (" +
                            std::to_string(EconomyMath::TruncToInt(rate * 100.0f)) + "%)");
    if (eng::GameObject* root = Child("Root")) PanelEntry::PopIn(root->transform());
}

void UIGameOffline::Update() {
    if (WatchedAd) OnWatchedAd();
}

void UIGameOffline::OnClose() {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetPlayerCoin(EconomyMath::Add(prefs.PlayerCoin(), CoinCount));
    OfflineMgr::Instance().ClaimReward();
    UIManager::HideUI(tag_);
    MusicManager::Instance().PlayShotMusic("Hide");
}

void UIGameOffline::OnWatchedAd() {
    WatchedAd = false;
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // Widened before doubling, so a count above half the int range cannot overflow; 100 stored
    // coins add 200 here and 100 in OnClose.
    prefs.SetPlayerCoin(EconomyMath::Add(prefs.PlayerCoin(), 2 * static_cast<int64_t>(CoinCount)));
    OfflineMgr::Instance().ClaimReward();
    UIManager::HideUI(tag_);
}

std::string UIGameOffline::GetFloatString(float value) {
    if (std::floor(value) == value) return std::to_string(EconomyMath::TruncToInt(value));
    char text[64];
    // 1.26 gives "1.3"; 1.96 gives "2.0" with its decimal, because the whole-number test saw the
    // unrounded value.
    std::snprintf(text, sizeof text, "%.1f", std::round(static_cast<double>(value) * 10.0) / 10.0);
    return text;
}

CARLOT_REGISTER_PANEL(UIGameOffline)
