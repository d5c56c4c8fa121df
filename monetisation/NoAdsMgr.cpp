/*
 * Counts the limited no-ads window in played seconds held by a PlayClock, not in time since the
 * start stamp. Init stamps the start once and works out the seconds left; Update then moves the
 * clock on and refreshes them about once a second. The offer is on while seconds remain and the
 * player is not ads-free.
 */
#include "monetisation/NoAdsMgr.h"

#include <cmath>

#include "core/GameTime.h"
#include "engine/core/Log.h"
#include "core/PlayerPrefsManager.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "park/EconomyMath.h"

namespace {
const char* const kStartKey = "NoAds_LimitedNoadsStartTime";
const char* const kPassedKey = "NoAds_LimitedNoadsPassedTime";
}  // namespace

NoAdsMgr::NoAdsMgr() : clock_(kPassedKey) {
    const float saved = eng::PlayerPrefs::GetFloat(kPassedKey, 0.0f);
    // PlayClock reads a non-finite value as 0 but lets a negative one through, which would stretch
    // the window past 1800 s.
    if (!std::isfinite(saved) || saved < 0) {
        eng::Log::Warning("saved \"" + std::string(kPassedKey) + "\" is not a play time; counting from 0");
        clock_.Set(0);
    }
}

NoAdsMgr::~NoAdsMgr() {
    SaveNow();
}

void NoAdsMgr::Init() {
    if (LimitedNoadsStartTime().empty()) SetLimitedNoadsStartTime(GameTime().GetGameTimeFull());
    LimitedNoadsLeftSeconds = LimitedNoadsStaySeconds - EconomyMath::TruncToInt(clock_.Seconds());
}

void NoAdsMgr::Update() {
    // The app tick and the offer switch both ask; the window counts each frame once.
    const int64_t frame = eng::Time::frameCount();
    if (frame == lastFrame_) return;
    lastFrame_ = frame;
    const float dt = eng::Time::deltaTime();
    PassedTime += dt;
    if (PassedTime >= 1.0f) {
        // With 12.7 s counted this gives 1800 - 12 = 1788. It runs before this frame's Count, so
        // the shown value trails the clock slightly.
        LimitedNoadsLeftSeconds = LimitedNoadsStaySeconds - EconomyMath::TruncToInt(clock_.Seconds());
        PassedTime = 0;
    }
    clock_.Count(dt, static_cast<float>(LimitedNoadsStaySeconds));
    PopUpWaitedTime += dt;
}

void NoAdsMgr::SaveNow() {
    clock_.SaveNow();
}

bool NoAdsMgr::NoadsOfferEnalbe() const {
    return LimitedNoadsLeftSeconds > 0 && PlayerPrefsManager::Instance().AdsFree() == 0;
}

std::string NoAdsMgr::LimitedNoadsStartTime() const {
    return eng::PlayerPrefs::GetString(kStartKey, "");
}

void NoAdsMgr::SetLimitedNoadsStartTime(const std::string& value) {
    eng::PlayerPrefs::SetString(kStartKey, value);
}

float NoAdsMgr::LimitedNoadsPassedTime() const {
    return clock_.Seconds();
}

void NoAdsMgr::SetLimitedNoadsPassedTime(float value) {
    clock_.Set(value);
}
