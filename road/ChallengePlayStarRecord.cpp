/*
 * Holds the levels and their best star counts in memory, read once at construction and written
 * back whole after a change.
 */
#include "road/ChallengePlayStarRecord.h"

#include "engine/data/PlayerPrefs.h"
#include "park/EconomyMath.h"
#include "park/SavedText.h"

LevelStarRecord::LevelStarRecord(std::string key) : key_(std::move(key)) {
    Init();
}

void LevelStarRecord::Init() {
    // A damaged text is kept aside by the loader (one warning); the record starts empty.
    if (SavedText::LoadRecord(key_, record_) != SavedText::RecordState::Loaded) record_ = HighestStar{};
}

// Searches the list for the level. With 2 stars stored, a new 2 or 1 returns without a write,
// while 3 replaces it and saves. An unlisted level is appended, even with 0 stars.
void LevelStarRecord::UpdateStar(int lv, int starCount) {
    for (HighestRecord& r : record_.StarRecords) {
        if (r.Level != lv) continue;
        if (EconomyMath::TruncToInt(r.Record) >= starCount) return;
        r.Record = static_cast<float>(starCount);
        Save();
        return;
    }
    record_.StarRecords.push_back({lv, static_cast<float>(starCount)});
    Save();
}

int LevelStarRecord::GetLvStar(int lv) const {
    for (const HighestRecord& r : record_.StarRecords)
        if (r.Level == lv) return EconomyMath::TruncToInt(r.Record);
    return 0;
}

void LevelStarRecord::Save() const {
    eng::PlayerPrefs::SetString(key_, eng::DumpJson(eng::ToJson(record_)));
}
