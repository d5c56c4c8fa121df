/*
 * Swaps the data behind the main mode's level list, with rows and list reading the same
 * current-level counter.
 */
#include "passmode/PMChallengeLvContent.h"

#include "core/PlayerPrefsManager.h"
#include "engine/data/ComponentRegistry.h"
#include "passmode/ChallengeLvInfo.h"
#include "passmode/PMChallengeLvGiftMgr.h"
#include "passmode/PMChallengePlayStarRecord.h"

// The level is copied at the time of the call, while stars and gifts go out as pointers to their
// singletons.
LevelListMode PMChallengeLvItem::Mode() const {
    return {PlayerPrefsManager::Instance().PMChallengePlayCurrentLv(), &PMChallengePlayStarRecord::Instance(),
            &PMChallengeLvGiftMgr::Instance(), "PMChallengePlay"};
}

int PMChallengeLvContent::CurrentLv() const {
    return PlayerPrefsManager::Instance().PMChallengePlayCurrentLv();
}

bool PMChallengeLvContent::HasLevels() const {
    return !ChallengeLvInfo::Instance().ChallengeLvs.Lvs.empty();
}

CARLOT_REGISTER_COMPONENT(PMChallengeLvItem, CARLOT_LEVEL_ROW_FIELDS(PMChallengeLvItem))
CARLOT_REGISTER_COMPONENT(PMChallengeLvContent, .Field("LvItemPrefab", &PMChallengeLvContent::LvItemPrefab))
