#pragma once
// Turns what happens in the game into analytics events for the four analytics services.
class GameLogEventMgr {
public:
    static GameLogEventMgr& Instance();

    // PENDING: the retention-day events of the four analytics services
    void RRDay(int day);
    // PENDING: the 24-hour return events of the four analytics services
    void RRDay_24h(int day24h);
    // PENDING: the login events of the four analytics services
    void OnLogin(int loginCount);
};
