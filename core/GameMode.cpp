/*
 * Tells the mode by running a probe for each controller at the moment of asking, with nothing
 * cached here. Probes hands out the one shared set by reference, so a replaced probe changes later
 * answers.
 */
#include "core/GameMode.h"

#include "engine/core/Singleton.h"
#include "monster/MonsterPlayMgr.h"
#include "passmode/PMPlayMgr.h"
#include "road/PlayManager.h"

namespace GameMode {
namespace {
struct ProbeHolder {
    Controllers probes{[] { return PlayManager::Instance() != nullptr; },
                       [] { return MonsterPlayMgr::Instance() != nullptr; },
                       [] { return PMPlayMgr::Instance() != nullptr; }};
};
// Calling an empty std::function would throw, so a cleared probe counts as absent.
bool Ask(const std::function<bool()>& probe) {
    return probe && probe();
}
}  // namespace

Controllers& Probes() {
    return eng::Lazy<ProbeHolder>::Get().probes;
}

bool IsNormal() {
    return Ask(Probes().normal);
}
bool IsMonster() {
    return Ask(Probes().monster);
}
bool IsPass() {
    return Ask(Probes().pass);
}

GameModeKind Current() {
    if (IsNormal()) return GameModeKind::Normal;
    if (IsMonster()) return GameModeKind::Monster;
    if (IsPass()) return GameModeKind::Pass;
    return GameModeKind::None;
}

}  // namespace GameMode
