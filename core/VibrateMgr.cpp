/*
 * Sends vibration requests to the device if the saved switch is on, and locks out further ordinary
 * requests until Update has counted enough frames. ForceVibrate neither checks nor sets that lock.
 */
#include "core/VibrateMgr.h"

#include "core/AndroidBase.h"
#include "core/PlayerPrefsManager.h"
#include "core/SceneInstance.h"
#include "engine/data/ComponentRegistry.h"

namespace {
// The plug-in's short buzz.
constexpr int kVibration = 5;
}  // namespace

VibrateMgr* VibrateMgr::Instance() {
    return SceneInstance<VibrateMgr>::Get();
}

void VibrateMgr::Awake() {
    SceneInstance<VibrateMgr>::Set(this);
}

void VibrateMgr::OnDestroy() {
    SceneInstance<VibrateMgr>::Leave(this);
}

bool VibrateMgr::SwitchedOn() {
    return PlayerPrefsManager::Instance().Vibrate() == 1;
}

void VibrateMgr::Vibrate() {
    if (Locked || !SwitchedOn()) return;
    FrameIndex = 0;
    Locked = true;
    AndroidBase::SetVibrator(kVibration);
}

void VibrateMgr::ForceVibrate() {
    if (!SwitchedOn()) return;
    AndroidBase::SetVibrator(kVibration);
}

void VibrateMgr::Update() {
    if (!Locked) return;
    // After a vibration the first Update counts 1 and keeps the lock; the second reaches 2 and
    // releases it.
    if (++FrameIndex < Space()) return;
    Locked = false;
    FrameIndex = 0;
}

CARLOT_REGISTER_COMPONENT(VibrateMgr)
