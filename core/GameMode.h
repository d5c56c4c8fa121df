#pragma once
// Which mode the loaded scene plays. The mode is never handed around: it is told by which level
// controller exists (one per mode scene; a controller of an unloaded scene counts as absent).
#include <functional>

enum class GameModeKind { None, Normal, Monster, Pass };

namespace GameMode {
// The normal mode's controller (PlayManager) exists.
bool IsNormal();
// The Monster mode's controller (MonsterPlayMgr) exists.
bool IsMonster();
// The Pass mode's controller (PMPlayMgr) exists.
bool IsPass();
// The first controller found, testing the normal, the Monster and then the Pass controller.
GameModeKind Current();

// How each controller is looked for; a test may stand in for a mode scene it does not load.
struct Controllers {
    std::function<bool()> normal, monster, pass;
};
Controllers& Probes();
}  // namespace GameMode
