#pragma once
// The best star count reached on each numbered level, saved as JSON. The Pass mode keeps the same
// record under its own key, so the store is written once and each mode names its key.
#include <string>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/data/Json.h"

struct HighestRecord {
    int Level = 0;
    // Written as the count reached; read back as a whole number by truncation.
    float Record = 0;
};
CARLOT_JSON_RECORD(HighestRecord, Level, Record)

struct HighestStar {
    std::vector<HighestRecord> StarRecords;
};
CARLOT_JSON_RECORD(HighestStar, StarRecords)

class LevelStarRecord {
public:
    explicit LevelStarRecord(std::string key);

    // Keeps the higher of the saved and the new count; saves only when it rose (or is new).
    void UpdateStar(int lv, int starCount);
    // The best count of the level, 0 for a level never finished.
    int GetLvStar(int lv) const;
    const HighestStar& Record() const { return record_; }
    const std::string& Key() const { return key_; }

private:
    void Init();
    void Save() const;

    std::string key_;
    HighestStar record_;
};

class ChallengePlayStarRecord : public LevelStarRecord {
public:
    static constexpr const char* kKey = "ChallengePlay_HighestStarJson";
    static ChallengePlayStarRecord& Instance() { return eng::Lazy<ChallengePlayStarRecord>::Get(); }
    ChallengePlayStarRecord() : LevelStarRecord(kKey) {}
};
