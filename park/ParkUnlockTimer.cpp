/*
 * Runs one countdown at a time for a park and opens the slot in the store when it ends. The slot
 * in line, the start stamp and the skipped seconds are saved, and the remaining time is worked out
 * from them instead of being counted down, so a restart loses nothing. Init must run first to load
 * the table and restore the state; UpdateTime then watches for the end. Natural ends, instant
 * unlocks and slots opened elsewhere all finish in OnTimeOver, which picks the next locked slot
 * and returns to Lock.
 */
#include "park/ParkUnlockTimer.h"

#include <cstdint>
#include <utility>

#include "core/GameTimeMgr.h"
#include "core/MusicManager.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "park/EconomyMath.h"
#include "park/ParkStore.h"
#include "park/SavedStamp.h"
#include "park/SavedText.h"

const ParkUnlockTime* ParksUnlockTimeInfo::Find(const std::string& parkId) const {
    for (const ParkUnlockTime& row : Infos) {
        if (row.ParkId == parkId) return &row;
    }
    return nullptr;
}

// Key reads config_, so config_ has to stay declared before the three key strings in the class.
ParkUnlockTimer::ParkUnlockTimer(ParkUnlockTimerConfig config, ParkUnlockTimerHooks hooks)
    : config_(std::move(config)),
      hooks_(std::move(hooks)),
      lockParkKey_(Key("CurrentLockParkId")),
      startTimeKey_(Key("ParkUnlockStartTime")),
      skipTimeKey_(Key("ParkUnlockSkipTime")) {}

void ParkUnlockTimer::Init() {
    inited_ = true;
    SavedText::LoadTable(config_.tablePath, unlockTimeInfo_);

    std::optional<std::string> firstLocked;
    allParkUnlocked_ = Store().AllParkUnlocked(firstLocked);
    unlockLeftTime_ = 0;
    if (allParkUnlocked_) {
        OnAllUnlocked();
        return;
    }
    if (CurrentLockParkId().empty()) {
        SetCurrentLockParkId(*firstLocked);
    } else if (!SlotInLineIsLocked()) {
        // Opened while the game was closing, or a slot this park does not have: the countdown
        // moves to the first slot still locked and starts over from Lock.
        if (!Store().GetParkUnitInfo(CurrentLockParkId()))
            eng::Log::Warning("Saved \"" + Key("CurrentLockParkId") +
                              "\" names no slot of the park: " + CurrentLockParkId());
        SetCurrentLockParkId(*firstLocked);
        SetParkUnlockStartTime("");
        SetParkUnlockSkipTime(0);
    }

    // Set before LeftTime is called below, which subtracts from this wait.
    waitingUnlockTime_ = WaitingTimeOf(*firstLocked);
    state_ = ::LockingParkState::Lock;
    unlockTimeTip_ = GameTimeMgr::SecondsToHour(waitingUnlockTime_);

    startTime_.reset();
    // No saved start means the player has not begun this slot: it stays in Lock and the tip shows
    // the whole wait.
    if (ParkUnlockStartTime().empty()) return;
    startTime_ = SavedStamp::Read(Key("ParkUnlockStartTime"));
    if (!startTime_) {
        // A start that cannot be read: the slot waits to be started again.
        SetParkUnlockStartTime("");
        SetParkUnlockSkipTime(0);
        return;
    }
    const int left = LeftTime();
    unlockTimeTip_ = GameTimeMgr::SecondsToHour(left);
    // Here 0 already counts as over, unlike in UpdateTime. Only this one slot opens, however long
    // the game was closed, because the next one waits in Lock for its own start.
    if (left <= 0) {
        UnlockTimeOverInInit();
        return;
    }
    unlockLeftTime_ = left;
    state_ = ::LockingParkState::OnCountdown;
}

void ParkUnlockTimer::UpdateTime() {
    MoveOnFromOpenedSlot();
    if (allParkUnlocked_ || CurrentLockParkId().empty() || !startTime_) return;
    unlockLeftTime_ = 0;
    const int left = LeftTime();
    unlockTimeTip_ = GameTimeMgr::SecondsToHour(left);
    // At exactly 0 the slot is not open yet.
    if (left < 0) {
        // With a wait of 60 seconds, 60 elapsed gives 0 and keeps counting; 61 gives -1 and opens
        // the slot.
        UnlockTimeOverInUpdate();
        return;
    }
    unlockLeftTime_ = left;
    state_ = ::LockingParkState::OnCountdown;
}

void ParkUnlockTimer::StartUnlock() {
    MoveOnFromOpenedSlot();
    if (state_ != ::LockingParkState::Lock || allParkUnlocked_ || CurrentLockParkId().empty()) return;
    startTime_ = SavedStamp::Now();
    // Saved at once so that Init can resume the countdown after a restart.
    SavedStamp::Write(Key("ParkUnlockStartTime"), *startTime_);
    state_ = ::LockingParkState::OnCountdown;
}

// If the slot in line was already opened elsewhere, the timer first moves on and this call then
// opens the next locked slot.
void ParkUnlockTimer::UnlockNowInLock() {
    MoveOnFromOpenedSlot();
    if (allParkUnlocked_) return;
    UnlockTimeOverInUpdate();
}

void ParkUnlockTimer::UnlockNow() {
    MoveOnFromOpenedSlot();
    // Moving on resets the state to Lock, so when the slot was already opened elsewhere this
    // returns without opening the next one.
    if (state_ != ::LockingParkState::OnCountdown || allParkUnlocked_) return;
    UnlockTimeOverInUpdate();
}

void ParkUnlockTimer::UnlockTimeOverInUpdate() {
    // Counted once: a slot that is open already only moves the timer on.
    if (!SlotInLineIsLocked()) {
        MoveOnFromOpenedSlot();
        return;
    }
    // The store changes before the refresh, because the board reads the slot from it.
    Store().UnlockPark(CurrentLockParkId());
    if (hooks_.refreshBoard) hooks_.refreshBoard();
    MusicManager::Instance().PlayShotMusic(kUnlockSound);
    OnTimeOver();
}

void ParkUnlockTimer::UnlockTimeOverInInit() {
    if (SlotInLineIsLocked()) Store().UnlockPark(CurrentLockParkId());
    OnTimeOver();
}

// Expects the finished slot to be open in the store already, since the search for the first locked
// slot would otherwise return it again.
void ParkUnlockTimer::OnTimeOver() {
    std::optional<std::string> firstLocked;
    if (Store().AllParkUnlocked(firstLocked)) {
        allParkUnlocked_ = true;
        waitingUnlockTime_ = 0;
        SetCurrentLockParkId("");
    } else {
        SetCurrentLockParkId(*firstLocked);
        waitingUnlockTime_ = WaitingTimeOf(*firstLocked);
    }
    startTime_.reset();
    SetParkUnlockStartTime("");
    // Skipped seconds belong to one slot. If 900 were carried over to a 600 second wait, that slot
    // would start at -300 and open at once.
    SetParkUnlockSkipTime(0);
    unlockLeftTime_ = 0;
    unlockTimeTip_ = GameTimeMgr::SecondsToHour(waitingUnlockTime_);
    state_ = ::LockingParkState::Lock;
}

void ParkUnlockTimer::MoveOnFromOpenedSlot() {
    // Before the start-up restore the park may not even be built yet.
    if (!inited_ || allParkUnlocked_ || CurrentLockParkId().empty() || SlotInLineIsLocked()) return;
    OnTimeOver();
}

// Also false for an id the store has no record of, so the timer moves on from an unknown slot as
// it does from an opened one.
bool ParkUnlockTimer::SlotInLineIsLocked() const {
    return Store().IsParkLocked(CurrentLockParkId());
}

// Kept apart from the start stamp and subtracted in LeftTime. Nothing opens here; the next
// UpdateTime sees the shorter time.
void ParkUnlockTimer::SkipTime(int seconds) {
    SetParkUnlockSkipTime(EconomyMath::Add(ParkUnlockSkipTime(), seconds));
}

void ParkUnlockTimer::OnAllUnlocked() {
    state_ = ::LockingParkState::Lock;
    allParkUnlocked_ = true;
    startTime_.reset();
    SetCurrentLockParkId("");
    SetParkUnlockStartTime("");
    waitingUnlockTime_ = 0;
    unlockTimeTip_.clear();
    SetParkUnlockSkipTime(0);
}

eng::Vector3 ParkUnlockTimer::CurrentParkPositionInUI() const {
    const std::string parkId = CurrentLockParkId();
    if (parkId.empty() || !hooks_.parkUIPosition) return {};
    return hooks_.parkUIPosition(parkId, eng::Vector3(0, 0, 2)).value_or(eng::Vector3());
}

int ParkUnlockTimer::WaitingTimeOf(const std::string& parkId) const {
    const ParkUnlockTime* row = unlockTimeInfo_.Find(parkId);
    if (!row) {
        eng::Log::Warning("\"" + config_.tablePath + "\" has no row for " + parkId +
                          "; it opens without waiting");
        return 0;
    }
    // Table minutes become seconds before the fraction is cut: 1.5 gives 90.
    return EconomyMath::TruncToInt(static_cast<double>(row->UnlockTime) * 60.0);
}

int ParkUnlockTimer::LeftTime() const {
    const int elapsed = startTime_ ? SavedStamp::ElapsedSeconds(*startTime_) : 0;
    // Computed in 64 bits so the subtractions cannot overflow before the clamp. A wait of 1800
    // with 600 elapsed and 900 skipped leaves 300. Negative results are kept, as UpdateTime needs
    // them to detect the end.
    return EconomyMath::ClampToInt(static_cast<int64_t>(waitingUnlockTime_) - elapsed - ParkUnlockSkipTime());
}

std::string ParkUnlockTimer::CurrentLockParkId() const {
    return eng::PlayerPrefs::GetString(lockParkKey_, "");
}
// An empty value means no slot is in line, which stops UpdateTime and StartUnlock.
void ParkUnlockTimer::SetCurrentLockParkId(const std::string& value) {
    eng::PlayerPrefs::SetString(lockParkKey_, value);
}
std::string ParkUnlockTimer::ParkUnlockStartTime() const {
    return eng::PlayerPrefs::GetString(startTimeKey_, "");
}
void ParkUnlockTimer::SetParkUnlockStartTime(const std::string& value) {
    eng::PlayerPrefs::SetString(startTimeKey_, value);
}
int ParkUnlockTimer::ParkUnlockSkipTime() const {
    return eng::PlayerPrefs::GetInt(skipTimeKey_, 0);
}
void ParkUnlockTimer::SetParkUnlockSkipTime(int value) {
    eng::PlayerPrefs::SetInt(skipTimeKey_, value);
}
