#pragma once
// The energy piggy bank: every level result drops 70 energy into the current bank up to its
// maximum; buying the bank pays what it holds and moves on to the next bank (the fourth repeats).
#include <array>
#include <memory>
#include <string>

#include "monetisation/PiggyBankBase.h"

class PiggyBankMgr {
public:
    static constexpr int BankCount = 4;
    static constexpr int EnergyPerResult = 70;

    // Created on first use with the four banks, and Init run.
    static PiggyBankMgr& Instance();
    PiggyBankMgr();

    // The current bank follows the saved bank index.
    void Init();

    // Saved values. A saved index outside 0..3 reads as the nearest bank, and stored energy reads
    // within 0..the current bank's maximum, so a damaged store neither crashes nor takes energy.
    int BankIndex() const;
    void SetBankIndex(int value);
    int CurBankEnergy() const;
    void SetCurBankEnergy(int value);
    // Set to 1 when a bank becomes full.
    int TriggerPiggyBank() const;
    void SetTriggerPiggyBank(int value);

    int BankMaxEnergy() const { return curBank_->BankMaxEnergy(); }
    std::string PurchaseBtnId() const { return curBank_->PurchaseBtnId(); }
    bool BankIsFull() const;
    // Stored energy over the bank's maximum (0..1).
    float BankProgress() const;
    // Stored energy over the bank's base energy: the value shown in the piggy-bank panel.
    float EnergyRate() const;

    // One level result's 70 energy, held at the bank's maximum; a full bank takes nothing.
    void AddEnergy();
    // The bank is bought: what it holds goes to the player's energy (past the energy cap too), and
    // the next bank, empty, becomes current.
    void PurchaseEnergy();

    const std::array<std::unique_ptr<PiggyBankBase>, BankCount>& Banks() const { return banks_; }
    const PiggyBankBase& CurBank() const { return *curBank_; }

private:
    std::array<std::unique_ptr<PiggyBankBase>, BankCount> banks_;
    const PiggyBankBase* curBank_ = nullptr;
};
