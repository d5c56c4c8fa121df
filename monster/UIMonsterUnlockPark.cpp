/*
 * Binds the shared slot-unlock panels to the Monster board: both take the same timer, and the
 * unlock panel also gets the Monster store and a callback that refreshes the board.
 */
#include "monster/UIMonsterUnlockPark.h"

#include "core/UIManager.h"
#include "monster/MonsterMergeInfoMgr.h"
#include "monster/MonsterParksUnlockMgr.h"
#include "monster/MonsterPlayMgr.h"

namespace {
ParkUnlockTimer& MonsterTimer() {
    return MonsterParksUnlockMgr::Instance();
}
}  // namespace

UIMonsterUnlockPark::UIMonsterUnlockPark()
    : UIUnlockPark({"MonsterUnlockPark", []() -> ParkStore& { return MonsterMergeInfoMgr::Instance(); },
                    &MonsterTimer,
                    [] {
                        // The board may be absent when the callback runs; the refresh is then
                        // skipped.
                        if (MonsterPlayMgr* play = MonsterPlayMgr::Instance()) play->RefleshPark();
                    }}) {}

UIMonsterUnlockParkTip::UIMonsterUnlockParkTip() : UIUnlockParkTip(&MonsterTimer) {}

CARLOT_REGISTER_PANEL(UIMonsterUnlockPark)
CARLOT_REGISTER_PANEL(UIMonsterUnlockParkTip)
