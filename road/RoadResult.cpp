/*
 * Gathers the outcome of a finished run and carries the result panels back to their home screen. A
 * panel takes its numbers through FromPlayManager, asks for ads and a rating through the small
 * helpers, and ends with one of the two Back functions, which reset the scene's controller before
 * a panel is shown.
 */
#include "road/RoadResult.h"

#include <algorithm>
#include <cmath>

#include "core/RateMgr.h"
#include "core/UIManager.h"
#include "monetisation/AdsShowManager.h"
#include "core/PlayerPrefsManager.h"
#include "park/EconomyMath.h"
#include "passmode/PMPlayMgr.h"
#include "road/PlayManager.h"

RoadResult RoadResult::FromPlayManager() {
    return From(PlayManager::Instance());
}

namespace RoadResultFlow {

void BackToPark(int playingLv, int missionsAfterLv) {
    if (PlayManager* play = PlayManager::Instance()) play->Init();
    if (playingLv > missionsAfterLv) UIManager::ShowUI("UIGameMission");
    // Asked after the ShowUI above, so this screen also comes up when the missions panel was
    // requested but did not become active.
    if (!UIManager::IsUIActiveByTag("UIGameMission")) UIManager::ShowUI("UIPlay");
}

void BackToPassHome(int missionsAfterLv) {
    if (PMPlayMgr* pass = PMPlayMgr::Instance()) pass->Init();
    if (PlayerPrefsManager::Instance().PMPlayCurrentLv() > missionsAfterLv) UIManager::ShowUI("UIGameMission");
    if (!UIManager::IsUIActiveByTag("UIGameMission")) UIManager::ShowUI(UIManager::MainUI());
}

void RequestInterstitial(AdBreak kind) {
    AdsShowManager* ads = AdsShowManager::adsMgr;
    if (!ads) return;
    switch (kind) {
        case AdBreak::OnFail:
            ads->ShowPopAdOnFaile();
            break;
        case AdBreak::Directly:
            ads->ShowPopAdDirectly();
            break;
        case AdBreak::Ordinary:
            ads->ShowInterstitial();
            break;
    }
}

void MaybeAskForRating(int starCount) {
    RateMgr* rate = RateMgr::Instance();
    if (rate && starCount > 0 && rate->EnableRate()) rate->Rate();
}

int Metres(float distance) {
    return EconomyMath::TruncToInt(distance);
}

float Share(float moved, int first, int last) {
    // An empty range would divide by zero, and clamp would let a NaN through to the bar.
    // Share(115, 100, 120) gives 15 / 20 = 0.75.
    if (last <= first || std::isnan(moved)) return 0;
    return std::clamp((moved - static_cast<float>(first)) / static_cast<float>(last - first), 0.0f, 1.0f);
}

}  // namespace RoadResultFlow
