/*
 * Asks the client for ten rows at the start of the scene and logs them from Update once they
 * arrive. Awake has to come first, since Init makes the connection the request needs.
 */
#include "ranking/MySqlAct.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"

void MySqlAct::Awake() { MySqlConnectMgr::Instance().Init(); }

void MySqlAct::Start() {
    // The count is only logged, 1 becoming 2; the request below asks for week 3 whatever it says.
    week += 1;
    eng::Log::Info(std::to_string(week));
    MySqlConnectMgr& client = MySqlConnectMgr::Instance();
    client.ConnectToMySql([&client, this] {
        client.GetRankData(3, 10, [this](std::vector<RankResultData> rows) {
            std::lock_guard lock(mutex_);
            result = std::move(rows);
        });
    });
}

// The worker's callback writes into this object, so it may not go while a request runs.
void MySqlAct::OnDestroy() { MySqlConnectMgr::Instance().WaitForWorker(); }

void MySqlAct::Update() {
    std::optional<std::vector<RankResultData>> rows;
    {
        std::lock_guard lock(mutex_);
        // The swap empties result, so an answer is logged once, and the logging runs without the
        // lock.
        rows.swap(result);
    }
    if (!rows) return;
    for (const RankResultData& row : *rows)
        eng::Log::Info("UserId: " + row.UserId + "  Counntry: " + row.Country + "  Nickname: " + row.Nickname +
                       "  MaxDistance: " + std::to_string(row.MaxDistance));
}

CARLOT_REGISTER_COMPONENT(MySqlAct, .Field("week", &MySqlAct::week))
