#pragma once
// A fresh game with the in-memory leaderboard server behind the client, and helpers to wait for
// the client's worker and to run the main thread's queued commands.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/PlayerPrefsManager.h"
#include "ranking/MySqlConnectMgr.h"
#include "ranking/MySqlResultCommond.h"
#include "tests/support/FakeRankingServer.h"
#include "tests/support/GameHost.h"

class RankingTest : public ::testing::Test {
protected:
    void SetUp() override { Client().Init(); }
    MySqlConnectMgr& Client() { return MySqlConnectMgr::Instance(); }
    FakeRankingServer& Server() { return host.Ranking(); }
    void WaitIdle() { ASSERT_TRUE(Client().WaitForWorker()) << "the worker did not end"; }
    PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }

    static RankingRow Row(const std::string& id, const std::string& nickname, int level, int distance,
                          const std::string& country = "DEU") {
        return {RankingCell::Text(id), RankingCell::Text(country), RankingCell::Text(nickname),
                RankingCell::Integer(level), RankingCell::Integer(distance)};
    }

    GameHost host;
};
