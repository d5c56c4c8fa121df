/*
 * Binds the shared skip panel to the Monster market's tag and store, and leaves the last two
 * settings null.
 */
#include "monster/UIMonsterSkipDeveloping.h"

#include "core/UIManager.h"
#include "monster/MonsterBuyCarMgr.h"

UIMonsterSkipDeveloping::UIMonsterSkipDeveloping()
    : SkipDevelopingPanel(
          {UITagType::UIMonsterCarMarket},
          {[]() -> CarMarketStore& { return MonsterBuyCarMgr::Instance(); }, nullptr, nullptr}) {}

CARLOT_REGISTER_PANEL(UIMonsterSkipDeveloping)
