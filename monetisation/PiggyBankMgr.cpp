/*
 * Keeps the current bank's index and energy in PlayerPrefs and pairs them with a pointer to one of
 * four bank objects. Setters write raw values and getters clamp on each read, so the limits hold
 * whatever was saved. Changing the index does not move the pointer; Init has to follow.
 */
#include "monetisation/PiggyBankMgr.h"

#include <algorithm>

#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "park/EconomyMath.h"

namespace {
const char* const kBankIndexKey = "PiggyBank_BankIndex";
const char* const kEnergyKey = "PiggyBank_CurBankEnergy";
const char* const kTriggerKey = "PiggyBank_TriggerPiggyBank";

// A bank without a positive size gives 0 instead of a division by zero.
float Ratio(int part, int whole) {
    if (whole <= 0) return 0.0f;
    return static_cast<float>(part) / static_cast<float>(whole);
}
}  // namespace

PiggyBankMgr& PiggyBankMgr::Instance() {
    return eng::Lazy<PiggyBankMgr>::Get();
}

// The banks must exist before Init, which points curBank_ at one of them.
PiggyBankMgr::PiggyBankMgr()
    : banks_{std::make_unique<PiggyBankOne>(), std::make_unique<PiggyBankTwo>(),
             std::make_unique<PiggyBankThree>(), std::make_unique<PiggyBankFour>()} {
    Init();
}

void PiggyBankMgr::Init() {
    const int saved = eng::PlayerPrefs::GetInt(kBankIndexKey, 0);
    // BankIndex clamps the same saved value, so a difference means it was out of range: a saved 5
    // is used as 3. The store itself is not rewritten.
    if (saved != BankIndex())
        eng::Log::Warning("Saved piggy bank " + std::to_string(saved) + " does not exist; using bank " +
                          std::to_string(BankIndex()));
    // Has to come before the energy check, because CurBankEnergy clamps against the current bank's
    // maximum.
    curBank_ = banks_[BankIndex()].get();
    const int energy = eng::PlayerPrefs::GetInt(kEnergyKey, 0);
    if (energy != CurBankEnergy())
        eng::Log::Warning("Saved piggy bank energy " + std::to_string(energy) + " is outside 0.." +
                          std::to_string(BankMaxEnergy()) + "; using " + std::to_string(CurBankEnergy()));
}

int PiggyBankMgr::BankIndex() const {
    return std::clamp(eng::PlayerPrefs::GetInt(kBankIndexKey, 0), 0, BankCount - 1);
}
void PiggyBankMgr::SetBankIndex(int value) {
    eng::PlayerPrefs::SetInt(kBankIndexKey, value);
}

int PiggyBankMgr::CurBankEnergy() const {
    return std::clamp(eng::PlayerPrefs::GetInt(kEnergyKey, 0), 0, std::max(0, BankMaxEnergy()));
}
void PiggyBankMgr::SetCurBankEnergy(int value) {
    eng::PlayerPrefs::SetInt(kEnergyKey, value);
}

int PiggyBankMgr::TriggerPiggyBank() const {
    return eng::PlayerPrefs::GetInt(kTriggerKey, 0);
}
void PiggyBankMgr::SetTriggerPiggyBank(int value) {
    eng::PlayerPrefs::SetInt(kTriggerKey, value);
}

bool PiggyBankMgr::BankIsFull() const {
    return CurBankEnergy() >= BankMaxEnergy();
}

float PiggyBankMgr::BankProgress() const {
    return Ratio(CurBankEnergy(), BankMaxEnergy());
}

float PiggyBankMgr::EnergyRate() const {
    // Can pass 1: a full first bank gives 150 / 75 = 2.0.
    return Ratio(CurBankEnergy(), curBank_->BankBaseEnergy());
}

void PiggyBankMgr::AddEnergy() {
    if (BankIsFull()) return;
    // The first bank goes 0, 70, 140; the next result would make 210, so it is held at 150 and the
    // trigger is set.
    const int energy = CurBankEnergy() + EnergyPerResult;
    if (energy < BankMaxEnergy()) {
        SetCurBankEnergy(energy);
        return;
    }
    SetCurBankEnergy(BankMaxEnergy());
    SetTriggerPiggyBank(1);
}

void PiggyBankMgr::PurchaseEnergy() {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // Paid out first, while the energy is still stored and curBank_ is still the bank that was
    // bought.
    prefs.SetPlayerEnergy(EconomyMath::Add(prefs.PlayerEnergy(), CurBankEnergy()));
    // From index 3 this gives min(4, 3) = 3, so the last bank repeats.
    SetBankIndex(std::min(BankIndex() + 1, BankCount - 1));
    SetCurBankEnergy(0);
    Init();
    UIManager::HideUI("UIPiggyBank");
}
