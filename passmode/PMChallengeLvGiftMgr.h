#pragma once
// The gem gifts on the Pass challenge levels 6, 11, 16, ...: the same gifts as the main mode's
// level list, with the highest taken level saved under the Pass mode's own key.
#include "engine/core/Singleton.h"
#include "road/ChallengeLvGiftMgr.h"

class PMChallengeLvGiftMgr : public LevelGiftStore {
public:
    static constexpr const char* kKey = "PassMode_ChallengePlayGetedGiftMaxLv";
    static PMChallengeLvGiftMgr& Instance() { return eng::Lazy<PMChallengeLvGiftMgr>::Get(); }
    PMChallengeLvGiftMgr() : LevelGiftStore(kKey) {}
};
