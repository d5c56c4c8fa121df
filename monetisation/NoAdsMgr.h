#pragma once
// The limited no-ads offer: a window of 1800 s of play from the first launch, while which the
// screens pop the offer and show its countdown. It ticks once per frame however often it is asked
// to, and saves the counted seconds once a second and on pause or quit.
#include <cstdint>
#include <string>

#include "engine/core/Singleton.h"
#include "monetisation/PlayClock.h"

class NoAdsMgr {
public:
    static constexpr int LimitedNoadsStaySeconds = 1800;

    static NoAdsMgr& Instance() { return eng::Lazy<NoAdsMgr>::Get(); }
    static NoAdsMgr& Mgr() { return Instance(); }
    NoAdsMgr();
    ~NoAdsMgr();
    NoAdsMgr(const NoAdsMgr&) = delete;
    NoAdsMgr& operator=(const NoAdsMgr&) = delete;

    int LimitedNoadsLeftSeconds = 0;
    float PopUpWaitedTime = 0;
    float PassedTime = 0;

    void Init();
    void Update();
    // The counted seconds go to the store now (pause, focus loss, quit).
    void SaveNow();

    bool NoadsOfferEnalbe() const;
    std::string LimitedNoadsStartTime() const;
    void SetLimitedNoadsStartTime(const std::string& value);
    float LimitedNoadsPassedTime() const;
    void SetLimitedNoadsPassedTime(float value);

private:
    PlayClock clock_;
    int64_t lastFrame_ = -1;
};
