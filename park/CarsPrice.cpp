/*
 * Looks up build times and counts down the cars being built. Time left is worked out afresh from
 * the start stamp on each Update, so it also passes between updates. Skips only add to a total
 * that the next Update subtracts, while SkipNow finishes a record directly. The list functions act
 * on a level's first record, and all changes stay in memory until the owner saves them.
 */
#include "park/CarsPrice.h"

#include <cmath>
#include <cstdint>

#include "park/EconomyMath.h"
#include "park/SavedStamp.h"

namespace {
// What a finished-now record keeps as skipped seconds.
constexpr int kSkippedForGood = 9999999;
}  // namespace

const CarPriceUnit* CarsPrice::Row(int carlv) const {
    for (const CarPriceUnit& unit : Units) {
        if (unit.lv == carlv) return &unit;
    }
    return nullptr;
}

std::optional<int> CarsPrice::GetDevelopingTime(int carlv) const {
    const CarPriceUnit* row = Row(carlv);
    if (!row) return std::nullopt;
    // In float, as the table holds it: 0.5 gives 30 s and 0.51 gives 31 s.
    return EconomyMath::TruncToInt(std::ceil(row->devTime * 60.0f));
}

const GameTime& DevelopingInfo::Start() {
    // The text is parsed once; later updates reuse the cached stamp.
    if (Developing_ST) return *Developing_ST;
    Developing_ST =
        SavedStamp::Parse(DevelopingStartTimeString, "a car build of level " + std::to_string(CarLv));
    // Records are made with a stamp; one that is missing or damaged builds from now on.
    if (!Developing_ST) {
        Developing_ST = SavedStamp::Now();
        // The new stamp goes back into the saved field too, so a later save keeps this start
        // instead of the unreadable one.
        DevelopingStartTimeString = Developing_ST->GetGameTimeFull();
    }
    return *Developing_ST;
}

void DevelopingInfo::Update(int) {
    if (Ready) return;
    // Computed in 64 bits so a long absence or a large skip cannot wrap. With 90 s to build, 50 s
    // elapsed and 30 s skipped, 10 s are left.
    const int64_t left =
        static_cast<int64_t>(DevelopSeconds) - SavedStamp::ElapsedSeconds(Start()) - SkipSeconds;
    DevelopingLeftTime = EconomyMath::ClampToInt(left);
    if (left > 0) return;
    Ready = true;
    DevelopingLeftTime = 0;
}

void DevelopingInfo::SkipTime(int seconds) {
    SkipSeconds = EconomyMath::Add(SkipSeconds, seconds);
}

void DevelopingInfo::SkipNow() {
    DevelopingLeftTime = 0;
    Ready = true;
    SkipSeconds = kSkippedForGood;
}

void DevelopingInfos::Update(int listenerGuide) {
    // Rebuilt on each pass, so the flag drops again once the last ready record has been removed.
    HasCarReady = false;
    for (DevelopingInfo& info : Infos) {
        info.Update(listenerGuide);
        if (info.Ready) HasCarReady = true;
    }
}

DevelopingInfo* DevelopingInfos::GetInfo(int clv) {
    for (DevelopingInfo& info : Infos) {
        if (info.CarLv == clv) return &info;
    }
    return nullptr;
}

void DevelopingInfos::OnEndDeveloping(int clv) {
    for (auto it = Infos.begin(); it != Infos.end(); ++it) {
        if (it->CarLv != clv) continue;
        Infos.erase(it);
        // Must leave here: the erase has invalidated the iterator the loop would advance.
        return;
    }
}

void DevelopingInfos::SkipTime(int clv, int seconds) {
    if (DevelopingInfo* info = GetInfo(clv)) info->SkipTime(seconds);
}

void DevelopingInfos::SkipNow(int clv) {
    if (DevelopingInfo* info = GetInfo(clv)) info->SkipNow();
}
