/*
 * Measures how long the game was paused and, after a long enough absence, asks for an app-open ad.
 * The pause handler stamps the time on leaving and compares it on return; AppOpenManager then
 * applies the remote switch and either shows a loaded ad or starts loading one.
 */
#include "monetisation/AppOpenManager.h"

#include "core/GameLogEventMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "engine/core/Singleton.h"
#include "engine/data/ComponentRegistry.h"
#include "monetisation/AdMediationMgr.h"

AppOpenManager& AppOpenManager::Instance() {
    return eng::Lazy<AppOpenManager>::Get();
}

// Gives null rather than creating the manager when nothing has used it yet.
AppOpenManager* AppOpenManager::Mgr() {
    return eng::Lazy<AppOpenManager>::Exists() ? &Instance() : nullptr;
}

std::string AppOpenManager::AppOpenAdUnitId() const {
    return AdMediationMgr::Instance().AppOpenAdUnitId;
}

void AppOpenManager::ShowAdIfReady() {
    if (RemoteConfigMgr::Instance().ShowOpenAdRemoteConfig() == 0) return;
    GameLogEventMgr::Instance().OpenAd_Request_Total();
    AdMediationMgr& mediation = AdMediationMgr::Instance();
    // A return that finds no ad loaded shows nothing; the load started here can only serve a later
    // return.
    if (mediation.AppOpenReady())
        mediation.ShowAppOpen();
    else
        mediation.LoadAppOpen();
}

void AppOpenManager::LoadOpenAd() {
    AdMediationMgr::Instance().LoadAppOpen();
}

void OpenAdMediationMgr::OnApplicationPause(bool paused) {
    if (paused) {
        LostFocusTime = GameTime();
        return;
    }
    if (!LostFocusTime) return;
    const int away = static_cast<int>(GameTime().GetTimeSpaceSecond(*LostFocusTime));
    if (away >= kAwaySeconds && PlayerPrefsManager::Instance().AdsFree() == 0) AppOpenManager::Instance().ShowAdIfReady();
    // Cleared even when no ad was due, so that each pause is measured by itself.
    LostFocusTime.reset();
}

CARLOT_REGISTER_COMPONENT(OpenAdMediationMgr)
