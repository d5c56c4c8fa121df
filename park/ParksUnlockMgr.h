#pragma once
// The countdown that opens the normal park's locked slots one at a time.
class ParksUnlockMgr {
public:
    static ParksUnlockMgr& Instance();

    // PENDING: end the countdown and forget the slot in line once every slot is open
    void OnAllUnlocked();
    // PENDING: find the first locked slot and restore its countdown from the saved stamps
    void Init() {}
    // PENDING: count the slot's unlock down every frame and open it when the time is up
    void UpdateTime() {}
};
