#include "park/GameGuideMgr.h"

#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"

GameGuideMgr& GameGuideMgr::Instance() {
    return eng::Lazy<GameGuideMgr>::Get();
}

int GameGuideMgr::GuideStep() const {
    return eng::PlayerPrefs::GetInt("Guide_GuideStep", 1);
}

void GameGuideMgr::ShowGuide() {}
