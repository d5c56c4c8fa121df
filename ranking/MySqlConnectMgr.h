#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class MySqlConnectMgr {
public:
    static MySqlConnectMgr& Instance() { return eng::Lazy<MySqlConnectMgr>::Get(); }
    // PENDING: the leaderboard connection settings
    void Init() {}
};
