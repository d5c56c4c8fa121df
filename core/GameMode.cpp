#include "core/GameMode.h"

#include "monster/MonsterPlayMgr.h"
#include "passmode/PMPlayMgr.h"
#include "road/PlayManager.h"

namespace GameMode {

bool IsNormal() { return PlayManager::Instance() != nullptr; }
bool IsMonster() { return MonsterPlayMgr::Instance() != nullptr; }
bool IsPass() { return PMPlayMgr::Instance() != nullptr; }

GameModeKind Current() {
    if (IsNormal()) return GameModeKind::Normal;
    if (IsMonster()) return GameModeKind::Monster;
    if (IsPass()) return GameModeKind::Pass;
    return GameModeKind::None;
}

}  // namespace GameMode
