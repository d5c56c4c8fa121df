/*
 * Sets a day or night backdrop once at start, and refreshes two ad timing labels on each update
 * from the current AdsShowManager; unset references are skipped.
 */
#include "monetisation/AdBgMgr.h"

#include <sstream>

#include "engine/core/Clock.h"
#include "engine/data/ComponentRegistry.h"
#include "monetisation/AdsShowManager.h"

void AdBgMgr::Start() {
    const bool day = IsDaytime(eng::Clock::Now().hour);
    if (WhiteBG) WhiteBG->SetActive(day);
    if (BlackBG) BlackBG->SetActive(!day);
}

void AdsSpaceShowMgr::Update() {
    AdsShowManager* ads = AdsShowManager::adsMgr;
    if (!ads) return;
    // The cast drops the fraction, so 12.9 seconds shows as 12.
    if (WaitingedTime)
        WaitingedTime->SetText("Waiting Time : " + std::to_string(static_cast<int>(ads->PopAdWaitedTime())));
    if (PopAdSpace) {
        // A stream prints 2.5 as "2.5", where std::to_string would pad it with zeros.
        std::ostringstream space;
        space << ads->PopAdSpaceTime();
        PopAdSpace->SetText("PopAd Space : " + space.str());
    }
}

CARLOT_REGISTER_COMPONENT(AdBgMgr, .Field("WhiteBG", &AdBgMgr::WhiteBG).Field("BlackBG", &AdBgMgr::BlackBG))
CARLOT_REGISTER_COMPONENT(AdsSpaceShowMgr, .Field("WaitingedTime", &AdsSpaceShowMgr::WaitingedTime)
                                               .Field("PopAdSpace", &AdsSpaceShowMgr::PopAdSpace))
