#pragma once
// The best star count reached on each numbered level.
#include "engine/core/Singleton.h"

class ChallengePlayStarRecord {
public:
    static ChallengePlayStarRecord& Instance() { return eng::Lazy<ChallengePlayStarRecord>::Get(); }
    // PENDING: keeps the higher of the saved and the new star count of the level
    void UpdateStar(int /*lv*/, int /*starCount*/) {}
};
