/*
 * Writes the saved level and progress into the home screen's widgets and drives the level button's
 * hints. The hand hint passes through one integer shared by the whole process: setting it to 1
 * makes the next Update of an enabled button show the hint.
 */
#include "road/GameProgress.h"

#include "core/PlayerPrefsManager.h"
#include "engine/core/Singleton.h"
#include "engine/data/ComponentRegistry.h"
#include "park/EconomyMath.h"

void GameProgress::Init() {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    const int lv = prefs.CurrentLevel();
    if (CurLvText) CurLvText->SetText("Lv " + std::to_string(lv));
    if (NextLvText) NextLvText->SetText("Lv " + std::to_string(EconomyMath::Next(lv)));
    if (GameProgressImg) GameProgressImg->SetFillAmount(prefs.GameLvProgress());
}

void GameProgress::SetActive(bool active) {
    gameObject()->SetActive(active);
}

namespace {
struct HandTipRequest {
    int value = 0;
};
}  // namespace

int LevelBtnInfo::ShowHandTip() {
    return eng::Lazy<HandTipRequest>::Get().value;
}

void LevelBtnInfo::SetShowHandTip(int value) {
    eng::Lazy<HandTipRequest>::Get().value = value;
}

void LevelBtnInfo::OnEnable() {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // The hint starts hidden on every enabling; a request still waiting is picked up by the
    // following Update.
    if (HandTip) HandTip->SetActive(false);
    if (LevelText) LevelText->SetText("Level " + std::to_string(prefs.CurrentLevel()) + "  GO");
    // The tips follow ChallengePlayCurrentLv, not the CurrentLevel shown in the label. From 3 on,
    // both stay hidden.
    const int next = prefs.ChallengePlayCurrentLv();
    if (EasyTip) EasyTip->SetActive(next == 1);
    if (HardTip) HardTip->SetActive(next == 2);
}

void LevelBtnInfo::Update() {
    if (ShowHandTip() != 1) return;
    // Cleared first, so the request is used up even when no HandTip is set.
    SetShowHandTip(0);
    if (HandTip) HandTip->SetActive(true);
}

CARLOT_REGISTRATION {
    eng::ComponentRegistry::Type<GameProgress>("GameProgress")
        .Field("GameProgressImg", &GameProgress::GameProgressImg)
        .Field("CurLvText", &GameProgress::CurLvText)
        .Field("NextLvText", &GameProgress::NextLvText);
    eng::ComponentRegistry::Type<LevelBtnInfo>("LevelBtnInfo")
        .Field("LevelText", &LevelBtnInfo::LevelText)
        .Field("HandTip", &LevelBtnInfo::HandTip)
        .Field("HardTip", &LevelBtnInfo::HardTip)
        .Field("EasyTip", &LevelBtnInfo::EasyTip);
}
