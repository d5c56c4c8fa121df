/*
 * Keeps the tutorial step in a saved key and presents it on request. The step is read from storage
 * each time, so nothing needs loading first.
 */
#include "park/GameGuideMgr.h"

#include "core/GameLogEventMgr.h"
#include "core/MessageMgr.h"
#include "core/UIManager.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"

GameGuideMgr& GameGuideMgr::Instance() {
    return eng::Lazy<GameGuideMgr>::Get();
}

int GameGuideMgr::GuideStep() const {
    return eng::PlayerPrefs::GetInt("Guide_GuideStep", 1);
}

void GameGuideMgr::SetGuideStep(int step) {
    eng::PlayerPrefs::SetInt("Guide_GuideStep", step);
}

void GameGuideMgr::AddGuideStep() {
    SetGuideStep(GuideStep() + 1);
}

void GameGuideMgr::ShowGuide() {
    // Read once, so the log and the panel get the same step.
    const int step = GuideStep();
    GameLogEventMgr::Instance().OnHandGuide(step);
    UIManager::ShowUI("UIGameGuide");
    // Sent after ShowUI, as the panel has to be there to receive its step.
    MessageMgr::SendMessage("GameGuide", MessageKeyValue("GuideIndex", step));
}
