/*
 * Counts finishes toward one car at a time, in level order. LoadConfig has to run first: it fills
 * the table and the sorted progress list that UpdateRewardProgress walks. Each counted finish is
 * saved, and the one that completes a unit also reveals its car through CarsDisplayMgr. Shadow
 * pictures are a separate lookup with their own cache.
 */
#include "park/FinishRewardMgr.h"

#include <algorithm>

#include "core/SpritesMgr.h"
#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "park/CarsDisplayMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/MergeInfoMgr.h"
#include "park/SavedText.h"

namespace {
const char* const kProgressKey = "CarRewardProgress";
}  // namespace

FinishRewardMgr& FinishRewardMgr::Instance() {
    return eng::Lazy<FinishRewardMgr>::Get();
}

void FinishRewardMgr::LoadConfig() {
    SavedText::LoadTable("Data/CarRewardOnFinish", table_);
    progress_ = {};
    // Each table row gets a unit at zero. When a saved record loads, it is used as it is, and rows
    // added to the table since are not merged in.
    if (SavedText::LoadRecord(kProgressKey, progress_) != SavedText::RecordState::Loaded) {
        for (const FinishRewardUnit& row : table_.Units)
            progress_.Units.push_back({row.Car_lv, 0, 0});
        SaveProgress();
    }
    // The order matters because the first incomplete unit is the one advanced; sorting makes that
    // the lowest level. Units of equal level keep their saved order.
    std::stable_sort(progress_.Units.begin(), progress_.Units.end(),
                     [](const auto& a, const auto& b) { return a.Car_Lv < b.Car_Lv; });
}

FinishRewardInfo FinishRewardMgr::UpdateRewardProgress() {
    FinishRewardInfo info;
    // Progress below 1 means incomplete, so completed units are passed over for good.
    auto unit = std::find_if(progress_.Units.begin(), progress_.Units.end(),
                             [](const FinishRewardProgressUnit& u) { return u.Progress < 1; });
    if (unit == progress_.Units.end()) return info;

    info.CarLv = unit->Car_Lv;
    const std::string carId = MergeInfoMgr::Instance().GetCarIdByLv(unit->Car_Lv, 3);
    // The caller still learns which level is pending, but EnableUpdateProgress stays false and the
    // car id stays empty.
    if (MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv() < unit->Car_Lv) return info;

    // A unit whose level the table no longer lists (or lists without a count) completes now,
    // rather than dividing by nothing and holding every later unit back.
    int finishTime = 1;
    for (const FinishRewardUnit& row : table_.Units) {
        if (row.Car_lv == unit->Car_Lv && row.Finish_Time > 0) {
            finishTime = row.Finish_Time;
            break;
        }
    }
    info.EnableUpdateProgress = true;
    info.CarId = carId;
    info.PreProgress = unit->Progress;
    unit->FinishedTimes += 1;
    // Both sides are converted because integer division would give 0 until the last finish. With 3
    // finishes needed, progress goes 0.33, 0.67, then exactly 1, which reveals the car.
    unit->Progress = static_cast<float>(unit->FinishedTimes) / static_cast<float>(finishTime);
    info.CurProgress = unit->Progress;
    if (unit->Progress >= 1) CarsDisplayMgr::Instance().DisplayCar(carId);
    SaveProgress();
    return info;
}

std::string FinishRewardMgr::GetShadowIcon(int clv) {
    auto cached = ShadowIconDic.find(clv);
    if (cached != ShadowIconDic.end()) return cached->second;
    // Level 7 gives a path ending in car7_color3.
    const std::string path = "UISprites/CarIcons/CarShadow_FR/car" + std::to_string(clv) + "_color3";
    std::string sprite = SpritesMgr::Instance().LoadSprite(path);
    ShadowIconDic[clv] = sprite;
    return sprite;
}

void FinishRewardMgr::SaveProgress() {
    eng::PlayerPrefs::SetString(kProgressKey, eng::ToJsonText(progress_));
}
