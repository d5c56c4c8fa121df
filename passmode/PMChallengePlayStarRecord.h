#pragma once
// The best stars won on each Pass challenge level, saved as JSON under the Pass mode's own key.
#include "engine/core/Singleton.h"
#include "road/ChallengePlayStarRecord.h"

class PMChallengePlayStarRecord : public LevelStarRecord {
public:
    static constexpr const char* kKey = "PassMode_ChallengePlay_HighestStarJson";
    static PMChallengePlayStarRecord& Instance() { return eng::Lazy<PMChallengePlayStarRecord>::Get(); }
    PMChallengePlayStarRecord() : LevelStarRecord(kKey) {}
};
