/*
 * Counts a timer down by frame time and runs a callback when it ends.
 */
#include "road/CoolDownTimeMgr.h"

#include "core/GameTimeMgr.h"
#include "core/RemoteConfigMgr.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"

CoolDownTimeMgr& CoolDownTimeMgr::Instance() {
    return eng::Lazy<CoolDownTimeMgr>::Get();
}

int CoolDownTimeMgr::TotalSeconds() const {
    return RemoteConfigMgr::Instance().cfg_cooldown_time_s();
}

void CoolDownTimeMgr::Update() {
    if (LeftSeconds <= 0) return;
    LeftSeconds -= eng::Time::deltaTime();
    if (LeftSeconds <= 0) OnEnd();
}

void CoolDownTimeMgr::OnEnd() {
    // Zeroed before the callback, so EndAct can start a new countdown without losing it.
    LeftSeconds = 0;
    if (EndAct) EndAct();
}

std::string CoolDownTimeMgr::FormatLeft(float leftSeconds) {
    // The plus one makes 0.4 seconds show as 1, not 0.
    return GameTimeMgr::SecondToMinute(static_cast<int>(leftSeconds) + 1);
}
