#pragma once
// The countdown that opens the normal park's locked slots one at a time.
class ParksUnlockMgr {
public:
    static ParksUnlockMgr& Instance();

    // PENDING: end the countdown and forget the slot in line once every slot is open
    void OnAllUnlocked();
};
