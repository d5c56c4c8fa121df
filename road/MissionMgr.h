#pragma once
// The missions: goals with a coin reward (merge cars, reach a car level, win levels, collect fuel).
// Progress comes in by kind, by mission id or by merged car level and the whole list is saved at
// once; the missions panel shows one mission per kind and pays the reward when it is claimed.
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Json.h"

enum class MissionType {
    None = -1,
    mergeCar = 0,
    mergeCarLv = 1,
    breakRecord = 2,
    setNickName = 3,
    tryAutoMerge = 4,
    watchAds = 5,
    buyNewSkin = 6,
    touchFuel = 7,
    unlockPlace = 8,
};

// The kind as the table names it ("mergeCar"); nullopt for a name that is no kind.
std::optional<MissionType> ParseMissionType(const std::string& name);
const char* MissionTypeName(MissionType mt);

struct MissionUnit {
    int ID = 0;
    bool IsRepeat = false;  // starts again at 0 once claimed
    std::string Type;       // the kind's name
    std::string Text;       // English, translated when shown
    int Value = 0;          // progress needed
    int Progress = 0;
    bool Finished = false;  // claimed (missions that do not repeat)
    int Reward = 0;         // coins

    bool Completed() const { return Progress >= Value; }
    // The kind; None for a name that is no kind.
    ::MissionType MissionType() const;
};
CARLOT_JSON_RECORD(MissionUnit, ID, IsRepeat, Type, Text, Value, Progress, Finished, Reward)

struct Missions {
    std::vector<MissionUnit> Unites;
};
CARLOT_JSON_RECORD(Missions, Unites)

// The missions of one kind, in list order.
struct SameTypeMissions {
    ::MissionType MissionType = ::MissionType::None;
    std::vector<MissionUnit*> STMissions;
};

class MissionMgr {
public:
    static MissionMgr& Instance();
    MissionMgr() = default;
    MissionMgr(const MissionMgr&) = delete;
    MissionMgr& operator=(const MissionMgr&) = delete;

    // Once at start-up: the saved list, or on a first launch the table "Data/Missions" (saved at
    // once). A saved list that cannot be read is kept under "GameMissionStr_Damaged" and the table
    // starts again with no progress. The auto-merge mission (id 5) is left out of the game.
    void Init();

    const ::Missions& Missions() const { return missions_; }
    const std::vector<::SameTypeMissions>& SameTypeMissions() const { return groups_; }
    // The first mission not finished, or nullptr.
    MissionUnit* CurrentMission() const { return current_; }
    int MissionGroupCount() const { return static_cast<int>(groups_.size()); }

    // The saved list, JSON ("GameMissionStr").
    std::string GameMissionStr() const;
    void SetGameMissionStr(const std::string& value);

    // For each id, the first mission with that id leaves the list (in memory only).
    void RemoveMissions(const std::vector<int>& ids);

    // Every mission of the kind, finished ones too; nothing when no mission has the kind.
    void UpdateMissionProgress(MissionType mt, int incProgress);
    // The first mission with the id; nothing when none has it.
    void UpdateMissionProgress(int missionId, int incProgress);
    // A merged car of level 3 to 17 counts for the mission of that level.
    void UpdateMergeCarLvProgress(int carLv);
    void SetMissionProgress(MissionType mt, int progress);

    // Some mission is complete and not claimed yet (the reward mark of the main screens).
    bool HasMissionToClaim() const;
    // The mission the kind's row shows: its first claimable one, else its first in progress, else
    // its last. nullptr for a row number past the groups.
    MissionUnit* GetMissionFromSameType(int index) const;

    // Claims a complete mission: a repeating one starts again at 0, any other is finished.
    // Nothing for nullptr or a mission short of its value.
    void FinishMission(MissionUnit* mission);
    void FinishCurrentMission();

    // The first complete mission of the list, else its last; nullptr for an empty list.
    static MissionUnit* GetFirstMission(const std::vector<MissionUnit*>& list);
    // The complete mission with the smallest id, or nullptr.
    MissionUnit* GetAllMissionsFirstCompleted();
    void StoreMission();

private:
    bool LoadSaved(const std::string& text);
    void LoadTable();
    void BuildGroups();
    MissionUnit* FirstUnfinished();
    ::SameTypeMissions* GroupOf(MissionType mt);

    ::Missions missions_;
    std::vector<::SameTypeMissions> groups_;
    MissionUnit* current_ = nullptr;
};
