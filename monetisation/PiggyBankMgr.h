#pragma once
// The piggy bank that level results fill with energy.
#include "engine/core/Singleton.h"

class PiggyBankMgr {
public:
    static PiggyBankMgr& Instance() { return eng::Lazy<PiggyBankMgr>::Get(); }
    // PENDING: the current bank's energy has reached its maximum; never until the bank exists
    bool BankIsFull() const { return false; }
    // PENDING: 70 energy into the current bank, clamped at its maximum (the bank's saved trigger flag)
    void AddEnergy() {}
};
