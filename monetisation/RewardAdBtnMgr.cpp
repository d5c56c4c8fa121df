#include "monetisation/RewardAdBtnMgr.h"

#include "engine/data/ComponentRegistry.h"

CARLOT_REGISTER_COMPONENT(RewardBase)
CARLOT_REGISTER_COMPONENT(RewardAdBtnMgr)
CARLOT_REGISTER_COMPONENT(RewardAdsBtnBaseAlphaAni)
