#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class DatabaseMgr {
public:
    static DatabaseMgr& Instance() { return eng::Lazy<DatabaseMgr>::Get(); }
    // PENDING: the upload of the player's leaderboard row
    void UpdateHighestLevel() {}
};
