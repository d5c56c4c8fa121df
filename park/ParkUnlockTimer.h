#pragma once
// The countdown that opens a park's locked slots one at a time: the slot in line waits for the
// player to start its countdown (state Lock), counts down from its table time on a saved stamp
// (OnCountdown, also while the game is closed), can be shortened by skipped seconds, and opens in
// the park store when the time is up; then the next locked slot comes in line. The normal park
// (ParksUnlockMgr) and the Monster park use it with their own keys and board (hooks).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GameTime.h"
#include "engine/core/Math.h"
#include "engine/data/Json.h"

class ParkStore;

// "Data/ParkUnlockTime": minutes of waiting per slot id.
struct ParkUnlockTime {
    std::string ParkId;
    float UnlockTime = 0;  // minutes
};
CARLOT_JSON_RECORD(ParkUnlockTime, ParkId, UnlockTime)

struct ParksUnlockTimeInfo {
    std::vector<ParkUnlockTime> Infos;
    // The first row of the slot, null when none.
    const ParkUnlockTime* Find(const std::string& parkId) const;
};
CARLOT_JSON_RECORD(ParksUnlockTimeInfo, Infos)

enum class LockingParkState { Lock = 0, OnCountdown = 1 };

struct ParkUnlockTimerConfig {
    std::string keyPrefix;  // in front of the three saved keys: "" or "Monster_"
    std::string tablePath = "Data/ParkUnlockTime";
};

struct ParkUnlockTimerHooks {
    // The park whose slots the timer opens.
    std::function<ParkStore&()> store;
    // The board in the scene re-reads the store; nothing when no board is loaded.
    std::function<void()> refreshBoard;
    // The canvas position of a slot of the board in the scene, none when no board is loaded.
    std::function<std::optional<eng::Vector3>(const std::string& parkId, const eng::Vector3& offset)>
        parkUIPosition;
};

class ParkUnlockTimer {
public:
    static constexpr const char* kUnlockSound = "unlockpark";

    ParkUnlockTimer(ParkUnlockTimerConfig config, ParkUnlockTimerHooks hooks);
    virtual ~ParkUnlockTimer() = default;
    ParkUnlockTimer(const ParkUnlockTimer&) = delete;
    ParkUnlockTimer& operator=(const ParkUnlockTimer&) = delete;

    // Start-up, after the first park exists: the table, the slot in line and a running countdown
    // from its saved stamp (one that ended while the game was closed opens its slot here, quietly).
    void Init();
    // Every frame.
    void UpdateTime();
    // Starts the countdown of the slot in line (only in state Lock, with a slot in line).
    void StartUnlock();
    // Opens the slot in line at once, in either state, unless every slot is open.
    void UnlockNowInLock();
    // The same, only while counting down.
    void UnlockNow();
    // Opens the slot in line, redraws the board, plays the unlock sound and brings the next slot
    // in line.
    void UnlockTimeOverInUpdate();
    void SkipTime(int seconds);
    // Nothing is left to open: the timer forgets its slot and stops for good.
    void OnAllUnlocked();
    // A slot was opened some other way (the video unlock panel): when it was the slot in line, the
    // timer moves on to the next locked slot at once.
    void OnSlotOpened() { MoveOnFromOpenedSlot(); }
    // Where the slot in line is on the canvas (offset (0, 0, 2)); zero with no slot or no board.
    eng::Vector3 CurrentParkPositionInUI() const;

    bool AllParkUnlocked() const { return allParkUnlocked_; }
    ::LockingParkState LockingParkState() const { return state_; }
    const std::string& UnlockTimeTip() const { return unlockTimeTip_; }
    int UnlockLeftTime() const { return unlockLeftTime_; }
    int WaitingUnlockTime() const { return waitingUnlockTime_; }
    const std::optional<GameTime>& StartTime() const { return startTime_; }
    const ParksUnlockTimeInfo& UnlockTimeInfo() const { return unlockTimeInfo_; }
    std::string LockingParkId() const { return CurrentLockParkId(); }

    // The saved keys.
    std::string CurrentLockParkId() const;
    void SetCurrentLockParkId(const std::string& value);
    std::string ParkUnlockStartTime() const;
    void SetParkUnlockStartTime(const std::string& value);
    int ParkUnlockSkipTime() const;
    void SetParkUnlockSkipTime(int value);

    const ParkUnlockTimerConfig& Config() const { return config_; }
    ParkUnlockTimerHooks& Hooks() { return hooks_; }

private:
    std::string Key(const char* name) const { return config_.keyPrefix + name; }
    ParkStore& Store() const { return hooks_.store(); }
    // The table time of a slot in whole seconds; 0 (with a log line) when the table has no row.
    int WaitingTimeOf(const std::string& parkId) const;
    // The wait minus the seconds since the start minus the skipped seconds.
    int LeftTime() const;
    // A countdown that ended while the game was closed.
    void UnlockTimeOverInInit();
    // The next locked slot comes in line, in state Lock.
    void OnTimeOver();
    // The slot in line was opened some other way (a new car level, the video unlock panel): the
    // timer moves on to the next locked slot at once, so nobody waits or pays for an open slot.
    void MoveOnFromOpenedSlot();
    bool SlotInLineIsLocked() const;

    ParkUnlockTimerConfig config_;
    ParkUnlockTimerHooks hooks_;
    // The three saved keys with the mode's prefix, read every frame.
    std::string lockParkKey_, startTimeKey_, skipTimeKey_;
    ParksUnlockTimeInfo unlockTimeInfo_;
    std::optional<GameTime> startTime_;
    int waitingUnlockTime_ = 0;
    bool allParkUnlocked_ = false;
    ::LockingParkState state_ = ::LockingParkState::Lock;
    std::string unlockTimeTip_;
    int unlockLeftTime_ = 0;
    bool inited_ = false;
};
