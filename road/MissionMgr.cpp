/*
 * Loads the mission list from the saved JSON or the table, adds progress to it and settles claims,
 * writing the list back after each such change. Init has to run first: it fills missions_, then
 * takes current_ and the groups from it. Both hold raw pointers into missions_.Unites, so that
 * vector must not grow, shrink or be replaced once they are taken. A claim of the current mission
 * goes through FinishCurrentMission, which also chooses the next one.
 */
#include "road/MissionMgr.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "park/SavedText.h"

namespace {

constexpr const char* kSavedKey = "GameMissionStr";
constexpr const char* kTable = "Data/Missions";
// The auto-merge mission is out of the game: its panel's purchase would be its only source.
constexpr int kRemovedMission = 5;

constexpr std::array<std::pair<MissionType, const char*>, 10> kTypeNames{{
    {MissionType::None, "None"},
    {MissionType::mergeCar, "mergeCar"},
    {MissionType::mergeCarLv, "mergeCarLv"},
    {MissionType::breakRecord, "breakRecord"},
    {MissionType::setNickName, "setNickName"},
    {MissionType::tryAutoMerge, "tryAutoMerge"},
    {MissionType::watchAds, "watchAds"},
    {MissionType::buyNewSkin, "buyNewSkin"},
    {MissionType::touchFuel, "touchFuel"},
    {MissionType::unlockPlace, "unlockPlace"},
}};

// The mission that a merged car of level 3, 4, ... 17 counts for.
constexpr std::array<int, 15> kMergeLvMission{2, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 28};
// Level 3 is index 0 of kMergeLvMission: a car of level 5 has index 2 and counts for mission 14,
// and level 17 has index 14 and counts for mission 28.
constexpr int kFirstMergeLv = 3;

// The saved list's shape: an object whose "Unites" is a list of records.
bool IsMissionList(const eng::Json& json) {
    if (!json.is_object()) return false;
    auto it = json.find("Unites");
    if (it == json.end() || !it->is_array()) return false;
    return std::all_of(it->begin(), it->end(), [](const eng::Json& unit) { return unit.is_object(); });
}

void WarnUnknownKinds(const Missions& missions, const char* source) {
    for (const MissionUnit& m : missions.Unites) {
        if (ParseMissionType(m.Type)) continue;
        eng::Log::Warning(std::string(source) + ": mission " + std::to_string(m.ID) +
                          " has the unknown kind \"" + m.Type + "\"; it gets no progress by kind");
    }
}

}  // namespace

std::optional<MissionType> ParseMissionType(const std::string& name) {
    for (const auto& [type, text] : kTypeNames)
        if (name == text) return type;
    return std::nullopt;
}

const char* MissionTypeName(MissionType mt) {
    for (const auto& [type, text] : kTypeNames)
        if (type == mt) return text;
    return "None";
}

MissionType MissionUnit::MissionType() const {
    return ParseMissionType(Type).value_or(::MissionType::None);
}

MissionMgr& MissionMgr::Instance() {
    return eng::Lazy<MissionMgr>::Get();
}

std::string MissionMgr::GameMissionStr() const {
    return eng::PlayerPrefs::GetString(kSavedKey, "");
}

void MissionMgr::SetGameMissionStr(const std::string& value) {
    eng::PlayerPrefs::SetString(kSavedKey, value);
}

void MissionMgr::Init() {
    missions_ = {};
    groups_.clear();
    current_ = nullptr;
    const std::string saved = GameMissionStr();
    if (saved.empty() || !LoadSaved(saved)) LoadTable();
    // Must come before the next two steps: erasing shifts the later missions in the vector, and
    // pointers taken earlier would then point at the wrong mission. The removal repeats at each
    // Init, because LoadTable saves the table with that mission still in it.
    RemoveMissions({kRemovedMission});
    current_ = FirstUnfinished();
    BuildGroups();
}

bool MissionMgr::LoadSaved(const std::string& text) {
    eng::Json json = eng::Json::parse(text, nullptr, false);
    ::Missions saved;
    // The checks run left to right, so FromJson never sees text that failed to parse or has the
    // wrong shape. missions_ is replaced only after all three pass; a failure keeps the text aside
    // and lets Init load the table.
    if (json.is_discarded() || !IsMissionList(json) || !eng::FromJson(json, saved)) {
        SavedText::KeepDamaged(kSavedKey, text);
        return false;
    }
    missions_ = std::move(saved);
    WarnUnknownKinds(missions_, kSavedKey);
    return true;
}

// A first launch, or a saved list that could not be read: the table with no progress, saved at
// once. A table that cannot be read (logged with its path) leaves no missions and saves nothing,
// so the next launch reads the table again.
void MissionMgr::LoadTable() {
    ::Missions table;
    if (!SavedText::LoadTable(kTable, table)) return;
    missions_ = std::move(table);
    WarnUnknownKinds(missions_, kTable);
    StoreMission();
}

void MissionMgr::RemoveMissions(const std::vector<int>& ids) {
    auto& list = missions_.Unites;
    for (int id : ids) {
        auto it = std::find_if(list.begin(), list.end(), [id](const MissionUnit& m) { return m.ID == id; });
        if (it != list.end()) list.erase(it);
    }
}

void MissionMgr::BuildGroups() {
    groups_.clear();
    for (MissionUnit& m : missions_.Unites) {
        const ::MissionType kind = m.MissionType();
        ::SameTypeMissions* group = GroupOf(kind);
        if (!group) {
            groups_.push_back({kind, {}});
            // push_back may move the groups, so the pointer is taken afresh from the new last
            // element. Groups stand in the order in which their kinds first appear in the list,
            // and that position is the index GetMissionFromSameType takes.
            group = &groups_.back();
        }
        group->STMissions.push_back(&m);
    }
}

// Goes by the claim mark, not by progress, so a complete mission that is not claimed yet stays the
// current one.
MissionUnit* MissionMgr::FirstUnfinished() {
    for (MissionUnit& m : missions_.Unites)
        if (!m.Finished) return &m;
    return nullptr;
}

SameTypeMissions* MissionMgr::GroupOf(MissionType mt) {
    for (::SameTypeMissions& group : groups_)
        if (group.MissionType == mt) return &group;
    return nullptr;
}

void MissionMgr::UpdateMissionProgress(MissionType mt, int incProgress) {
    ::SameTypeMissions* group = GroupOf(mt);
    if (!group) return;
    for (MissionUnit* m : group->STMissions)
        m->Progress += incProgress;
    StoreMission();
}

void MissionMgr::UpdateMissionProgress(int missionId, int incProgress) {
    auto& list = missions_.Unites;
    auto it = std::find_if(list.begin(), list.end(),
                           [missionId](const MissionUnit& m) { return m.ID == missionId; });
    if (it == list.end()) return;
    it->Progress += incProgress;
    StoreMission();
}

void MissionMgr::UpdateMergeCarLvProgress(int carLv) {
    const int index = carLv - kFirstMergeLv;
    if (index < 0 || index >= static_cast<int>(kMergeLvMission.size())) return;
    UpdateMissionProgress(kMergeLvMission[index], 1);
}

// Overwrites instead of adding, so progress can also go down. The list is saved even when no
// mission has the kind.
void MissionMgr::SetMissionProgress(MissionType mt, int progress) {
    if (::SameTypeMissions* group = GroupOf(mt)) {
        for (MissionUnit* m : group->STMissions)
            m->Progress = progress;
    }
    StoreMission();
}

bool MissionMgr::HasMissionToClaim() const {
    return std::any_of(missions_.Unites.begin(), missions_.Unites.end(),
                       [](const MissionUnit& m) { return m.Completed() && !m.Finished; });
}

// With values 5, 10 and 20, progress 12 on each and the first one finished, the second is returned
// as claimable; once that is finished too, the third is returned with 12 of 20. When all are
// complete and finished, the last one stays.
MissionUnit* MissionMgr::GetMissionFromSameType(int index) const {
    if (index < 0 || index >= MissionGroupCount()) return nullptr;
    const auto& list = groups_[index].STMissions;
    for (MissionUnit* m : list)
        if (m->Completed() && !m->Finished) return m;
    for (MissionUnit* m : list)
        if (!m->Completed()) return m;
    return list.empty() ? nullptr : list.back();
}

void MissionMgr::FinishMission(MissionUnit* mission) {
    if (!mission) return;
    // The current mission takes the other path so that current_ moves on; marking it finished
    // below would leave current_ on a claimed mission.
    if (mission == current_) {
        FinishCurrentMission();
        return;
    }
    if (!mission->Completed()) return;
    if (mission->IsRepeat) {
        mission->Finished = false;
        // Progress beyond the value is dropped: 7 of 5 starts again at 0, not at 2.
        mission->Progress = 0;
    } else {
        mission->Finished = true;
    }
    StoreMission();
}

void MissionMgr::FinishCurrentMission() {
    MissionUnit* claimed = current_;
    if (!claimed || !claimed->Completed()) return;
    // Marked finished while the next one is chosen, so a repeating mission does not choose itself.
    claimed->Finished = true;
    current_ = FirstUnfinished();
    if (claimed->IsRepeat) {
        claimed->Finished = false;
        claimed->Progress = 0;
    }
    StoreMission();
}

MissionUnit* MissionMgr::GetFirstMission(const std::vector<MissionUnit*>& list) {
    if (list.empty()) return nullptr;
    for (MissionUnit* m : list)
        if (m->Completed()) return m;
    return list.back();
}

// Goes by progress alone, so a mission already claimed counts too. With equal ids the earlier one
// in the list is kept.
MissionUnit* MissionMgr::GetAllMissionsFirstCompleted() {
    MissionUnit* first = nullptr;
    for (MissionUnit& m : missions_.Unites)
        if (m.Completed() && (!first || m.ID < first->ID)) first = &m;
    return first;
}

void MissionMgr::StoreMission() {
    SetGameMissionStr(eng::ToJsonText(missions_));
}
