/*
 * Tracks which place picture is being uncovered and how far, and saves that after a win. Init must
 * come first: it orders the table, numbers the pictures and restores the progress.
 * UpdateInfoOnGameWin copies the current picture before advancing it, and once the last part is
 * done ChooseNextPicture moves to the next number. The CurPicture getters read that copy, not the
 * live progress, so they keep describing the level just finished.
 */
#include "monetisation/JourneyPictureMgr.h"

#include <algorithm>

#include "core/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "park/SavedText.h"

namespace {
constexpr const char* kTable = "Data/GamePicturesData";
constexpr const char* kPictureFolder = "NewSprites/GamePictures/";
constexpr int kLastPart = 3;
}  // namespace

PictureUnlockInfoUnit JourneyPictureMgr::FromPicture(const PictureUnit& picture) {
    PictureUnlockInfoUnit unit;
    unit.PictureCountry = picture.region;
    unit.PictureArea = picture.area_name;
    unit.PictureName = picture.pic_name;
    unit.GroupId = picture.group_id;
    unit.PictureId = picture.pic_id;
    unit.PictureIntro = picture.intro_text;
    unit.CurrentLockedPart = 0;
    return unit;
}

void JourneyPictureMgr::Init() {
    tableLoaded_ = SavedText::LoadTable(kTable, GamePictures);
    if (tableLoaded_) {
        // Sorted by group, then picture id: (2,1), (1,2), (1,1) become (1,1), (1,2), (2,1),
        // numbered 0, 1, 2. The numbers are not in the table's text, so they are given after the
        // sort, and ChooseNextPicture searches by them. Entries equal in both keep their table
        // order.
        std::stable_sort(GamePictures.Pictures.begin(), GamePictures.Pictures.end(),
                         [](const PictureUnit& a, const PictureUnit& b) {
                             return a.group_id != b.group_id ? a.group_id < b.group_id : a.pic_id < b.pic_id;
                         });
        for (size_t i = 0; i < GamePictures.Pictures.size(); ++i)
            GamePictures.Pictures[i].unlock_id = static_cast<int>(i);
    }

    // A picture being uncovered is always on one of its four parts; anything else is a damaged save.
    const std::function<bool(const ::UnlockedPictures&)> valid = [](const ::UnlockedPictures& record) {
        const PictureUnlockInfoUnit& now = record.UnlockingInfo;
        return now.IsNone() || (now.CurrentLockedPart >= 0 && now.CurrentLockedPart <= kLastPart);
    };
    ::UnlockedPictures loaded;
    const SavedText::RecordState state = SavedText::LoadRecord(kProgressKey, loaded, valid);
    if (state == SavedText::RecordState::Loaded) {
        UnlockedPictures = std::move(loaded);
    } else {
        // A fresh save, or a damaged one starting over (its text was kept): the first picture.
        UnlockedPictures = {};
        UnlockedPictures.UnlockingInfo = GamePictures.Pictures.empty() ? PictureUnlockInfoUnit::None()
                                                                       : FromPicture(GamePictures.Pictures.front());
        // The saved number must go back together with the progress, or the picture after the first
        // would be chosen from the old place.
        if (state == SavedText::RecordState::Damaged) eng::PlayerPrefs::SetInt(kCurIdKey, 0);
        Save();
    }
    CurUnlockingPicture.reset();
    CurPictureUnlocked = false;
}

void JourneyPictureMgr::UpdateInfoOnGameWin() {
    PictureUnlockInfoUnit& now = UnlockedPictures.UnlockingInfo;
    CurUnlockingPicture = now;
    // True when this win uncovers the last part. The step is still to come, so part 3 passes and
    // part 2 does not.
    CurPictureUnlocked = now.CurrentLockedPart > kLastPart - 1;
    if (now.IsNone()) return;
    now.UnlockCurPart();
    if (now.CurrentLockedPart > kLastPart) {
        // The finished picture is stored before the next is chosen, because ChooseNextPicture
        // overwrites the record that now refers to.
        UnlockedPictures.UnlockedInfo.push_back(now);
        ChooseNextPicture();
    }
    Save();
}

void JourneyPictureMgr::UpdateInfoOnGameFailed() {
    CurUnlockingPicture = UnlockedPictures.UnlockingInfo;
    CurPictureUnlocked = false;
}

void JourneyPictureMgr::ChooseNextPicture() {
    // The new number is saved only when a picture carries it. With ten pictures, the search for 10
    // after number 9 finds nothing, the saved number stays 9 and None() takes over.
    const int id = eng::PlayerPrefs::GetInt(kCurIdKey, 0) + 1;
    if (tableLoaded_) {
        for (const PictureUnit& picture : GamePictures.Pictures) {
            if (picture.unlock_id != id) continue;
            eng::PlayerPrefs::SetInt(kCurIdKey, id);
            UnlockedPictures.UnlockingInfo = FromPicture(picture);
            return;
        }
    }
    UnlockedPictures.UnlockingInfo = PictureUnlockInfoUnit::None();
}

void JourneyPictureMgr::Save() const {
    eng::PlayerPrefs::SetString(kProgressKey, eng::ToJsonText(UnlockedPictures));
}

bool JourneyPictureMgr::HasPictureToUnlock() const {
    return CurUnlockingPicture && !CurUnlockingPicture->IsNone();
}

std::string JourneyPictureMgr::CurPictureImg() {
    if (!CurUnlockingPicture) return {};
    const std::string& area = CurUnlockingPicture->PictureArea;
    const std::string& name = CurUnlockingPicture->PictureName;
    const std::string key = area + "/" + name;
    // A missing or rejected picture is cached as empty text too, so its lookup and warning happen
    // once per key.
    if (auto it = LoadedPicturesDic.find(key); it != LoadedPicturesDic.end()) return it->second;
    // The names come from the save, so they must stay inside the pictures' folder.
    std::string picture;
    if (AssetPaths::IsPlainName(area) && AssetPaths::IsPlainName(name))
        picture = AssetPaths::PictureAt(kPictureFolder + key);
    else
        eng::Log::Warning("JourneyPictureMgr: no picture for \"" + key + "\": not a plain name");
    return LoadedPicturesDic.emplace(key, picture).first->second;
}

int JourneyPictureMgr::CurPictureWaitingUnlockPart() const {
    // The copy was taken before the step, so after a win this is the part just uncovered. Without
    // a copy it is 0, which is also a real part; HasPictureToUnlock tells the two apart.
    return CurUnlockingPicture ? CurUnlockingPicture->CurrentLockedPart : 0;
}

std::string JourneyPictureMgr::CurPictureIntro() const {
    return CurUnlockingPicture ? CurUnlockingPicture->PictureIntro : std::string();
}

std::string JourneyPictureMgr::CurPictureName() const {
    return CurUnlockingPicture ? CurUnlockingPicture->PictureName : std::string();
}

std::string JourneyPictureMgr::CurPictureCountry() const {
    return CurUnlockingPicture ? CurUnlockingPicture->PictureCountry : std::string();
}
