#include "core/GameLogEventMgr.h"

#include "engine/core/Singleton.h"

GameLogEventMgr& GameLogEventMgr::Instance() {
    return eng::Lazy<GameLogEventMgr>::Get();
}

void GameLogEventMgr::RRDay(int /*day*/) {}
void GameLogEventMgr::RRDay_24h(int /*day24h*/) {}
void GameLogEventMgr::OnLogin(int /*loginCount*/) {}
