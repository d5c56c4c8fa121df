/*
 * Adds up frame time in PassedTime; Update only counts, and the prompt opens when other code calls
 * Rate or ShowRate.
 */
#include "core/RateMgr.h"

#include "core/PlayerPrefsManager.h"
#include "core/SceneInstance.h"
#include "core/UIManager.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/PlayerPrefs.h"

namespace {
constexpr int kDefaultRateSpace = 90;

bool Rated() {
    return PlayerPrefsManager::Instance().Rated() != 0;
}
}  // namespace

RateMgr* RateMgr::Instance() {
    return SceneInstance<RateMgr>::Get();
}

void RateMgr::Awake() {
    SceneInstance<RateMgr>::Set(this);
}

void RateMgr::OnDestroy() {
    SceneInstance<RateMgr>::Leave(this);
}

int RateMgr::RateSpace() {
    return eng::PlayerPrefs::GetInt("RateMgr_RateSpace", kDefaultRateSpace);
}

void RateMgr::SetRateSpace(int seconds) {
    eng::PlayerPrefs::SetInt("RateMgr_RateSpace", seconds);
}

void RateMgr::Update() {
    PassedTime += eng::Time::deltaTime();
}

bool RateMgr::EnableRate() const {
    // The space and the rated flag are read from the save on each call, so a change counts at
    // once. With 90, a PassedTime of 89.5 is still too early.
    return PassedTime >= static_cast<float>(RateSpace()) && !Rated();
}

void RateMgr::Rate() {
    if (!EnableRate()) return;
    PassedTime = 0;
    UIManager::ShowUI(UITagType::UIRate);
}

void RateMgr::ShowRate() {
    if (Rated()) return;
    // A forced prompt also restarts the wait for Rate.
    PassedTime = 0;
    UIManager::ShowUI(UITagType::UIRate);
}

CARLOT_REGISTER_COMPONENT(RateMgr)
