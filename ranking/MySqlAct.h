#pragma once
// A debugging script for a scene: fetches a few leaderboard rows and writes them to the log.
// No screen or manager depends on it.
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "ranking/MySqlConnectMgr.h"

class MySqlAct : public eng::Behaviour {
public:
    // Written by the worker, read and dropped here.
    std::optional<std::vector<RankResultData>> result;
    int week = 1;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::mutex mutex_;
};
