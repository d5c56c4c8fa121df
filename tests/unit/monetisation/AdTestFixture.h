#pragma once
// A first scene with its ad layer over a scripted ad service and scripted remote settings: the
// service has reported its start, and the remote values let every interstitial request through
// the gate unless a test says otherwise.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameLogEventMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "monetisation/AdMediationMgr.h"
#include "monetisation/AdsShowManager.h"
#include "platform/RemoteConfigService.h"
#include "tests/support/FakeAdMediationService.h"
#include "tests/support/FakeRemoteConfigService.h"
#include "tests/support/GameHost.h"

class AdLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        remote = std::make_shared<FakeRemoteConfigService>();
        RemoteConfigService::Install(remote);
        ads = std::make_shared<FakeAdMediationService>();
        AdMediationService::Install(ads);
        OpenGate();
        host.LaunchFirstScene();
        host.RunFrames(1);
        ASSERT_TRUE(Layer()) << "the first scene carries the ad layer";
        if (ServiceStarts()) ads->ReportInitialised();
    }
    // False: the service never reports its start.
    virtual bool ServiceStarts() const { return true; }

    // Every gate open: no best car level, request count or play time needed.
    void OpenGate() {
        Remote("cfg_1stPop_interrupt_enableMaxCar", "0");
        Remote("cfg_1stPop_interrupt", "0");
        Remote("ads_1stPopTime_mn", "0");
    }
    void Remote(const std::string& key, const std::string& value) { remote->SetActiveValue(key, value); }

    static AdsShowManager* Layer() { return AdsShowManager::adsMgr; }
    static AdMediationMgr& Mediation() { return AdMediationMgr::Instance(); }
    static const std::string& Pop() { return Mediation().PopAdUnitId; }
    static const std::string& Rewarded() { return Mediation().RewardAdUnitId; }
    static int Opportunities() { return GameLogEventMgr::Instance().PopAdsRequestCount(); }
    int PopShows() const { return ads->Count("show " + Pop()); }
    // Runs frames of real time.
    void RunSeconds(float seconds) { host.RunFrames(static_cast<int>(seconds * 70.0f + 0.5f)); }

    std::shared_ptr<FakeRemoteConfigService> remote;
    std::shared_ptr<FakeAdMediationService> ads;
    GameHost host;
};
