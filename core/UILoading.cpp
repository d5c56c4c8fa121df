/*
 * Fills a bar over a fixed time, then hands over to the home screen. OnCreate looks up the
 * template's objects by name, OnFocused starts the bar and perhaps a delayed ad, and the bar's
 * completion calls OnLoaded. The bar follows a timer, not the progress of real work.
 */
#include "core/UILoading.h"

#include "core/AppInit.h"
#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "core/UIManager.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "monetisation/AppOpenManager.h"
#include "monetisation/PurchaseMgr.h"

int UILoading::PlayerFirstEnter() {
    return eng::PlayerPrefs::GetInt("PM_PlayerFirstEnter", 1);
}
void UILoading::SetPlayerFirstEnter(int value) {
    eng::PlayerPrefs::SetInt("PM_PlayerFirstEnter", value);
}
int UILoading::OpenAdEnableInLoading() {
    return eng::PlayerPrefs::GetInt("OpenAdEnableInLoading", 0);
}
void UILoading::SetOpenAdEnableInLoading(int value) {
    eng::PlayerPrefs::SetInt("OpenAdEnableInLoading", value);
}

void UILoading::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    Root = Child("Root");
    eng::GameObject* bar = Child("BarRate");
    BarRate = bar ? bar->GetComponent<eng::Image>() : nullptr;
    CompanyLogo = Child("CompanyLogo");
    BlackMask = Child("BlackMask");
}

void UILoading::OnFocused() {
    // The flag is read here but set at the end of this method, so a first run reads 0 and
    // schedules no ad.
    if (OpenAdEnableInLoading() == 1 && RemoteConfigMgr::Instance().ShowOpenAdRemoteConfig() == 1) {
        eng::Tweens::DelayedCall(kOpenAdDelay, [] {
            // Checked when the delay ends, so a change during the wait counts. At 4.5 s, the bar
            // has 0.5 s left.
            if (PlayerPrefsManager::Instance().AdsFree() != 1) AppOpenManager::Instance().ShowAdIfReady();
        });
    }
    if (Root) Root->SetActive(true);
    if (BlackMask) BlackMask->SetActive(false);
    if (CompanyLogo) CompanyLogo->SetActive(false);
    eng::Ref<eng::Image> bar = BarRate;
    eng::Tweens::Value(
        0.0f, 1.0f, LoadingTime,
        [bar](float v) {
            // Without a BarRate image nothing is drawn, but the timer still leads to OnLoaded.
            if (bar) bar->SetFillAmount(v);
        },
        ThisPanel.get())
        .SetEase(eng::Ease::Linear)
        .OnComplete([this] { OnLoaded(); });
    SetOpenAdEnableInLoading(1);
}

void UILoading::OnLoaded() {
    // Hidden before UIStart is shown, because HideUI sends OnRefocused to the panels still
    // stacked.
    UIManager::HideUI(UITagType::UILoading);
    MusicManager& music = MusicManager::Instance();
    music.PlayBGM(RemoteConfigMgr::Instance().cfg_bgm_id() == 2 ? "PlayBGM_V3" : "Play_1", 1.0f);
    music.PlayRailMusic("CityBGM", 0.5f);
    if (PurchaseMgr* store = PurchaseMgr::Instance()) store->EnableIap();
    if (PlayerFirstEnter() == 1) SetPlayerFirstEnter(0);
    UIManager::ShowUI(UITagType::UIStart);
    if (AppInit* app = AppInit::Instance()) app->SetGameEntered(true);
}

CARLOT_REGISTER_PANEL(UILoading)
