#pragma once
// Journey pictures: every newly won level uncovers the next of the four parts of the current
// place picture; a finished picture joins the unlocked list and the next one of the table
// becomes current. The result panels show the copy taken at the end of the last level.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/data/Json.h"

// One picture of the table "Data/GamePicturesData".
struct PictureUnit {
    std::string region;
    std::string area_name;
    std::string pic_name;
    int pic_id = 0;
    int group_id = 0;
    std::string intro_text;
    // Place in the sorted table, from 0; not part of the table's text.
    int unlock_id = 0;
};
CARLOT_JSON_RECORD(PictureUnit, region, area_name, pic_name, pic_id, group_id, intro_text)

struct GamePictures {
    std::vector<PictureUnit> Pictures;
};
CARLOT_JSON_RECORD(GamePictures, Pictures)

// A picture in the saved progress; it copies the table's texts so the save stays readable when
// the table changes.
struct PictureUnlockInfoUnit {
    std::string PictureCountry;
    std::string PictureArea;
    std::string PictureName;
    int GroupId = -1;
    int PictureId = -1;
    std::string PictureIntro;
    int CurrentLockedPart = -1;

    bool Unlocked() const { return CurrentLockedPart > 3; }
    void UnlockCurPart() { ++CurrentLockedPart; }
    // The stand-in once no picture is left to uncover.
    static PictureUnlockInfoUnit None() { return {}; }
    bool IsNone() const { return GroupId == -1 || PictureId == -1; }
};
CARLOT_JSON_RECORD(PictureUnlockInfoUnit, PictureCountry, PictureArea, PictureName, GroupId, PictureId,
                   PictureIntro, CurrentLockedPart)

struct UnlockedPictures {
    std::vector<PictureUnlockInfoUnit> UnlockedInfo;
    PictureUnlockInfoUnit UnlockingInfo;
};
CARLOT_JSON_RECORD(UnlockedPictures, UnlockedInfo, UnlockingInfo)

class JourneyPictureMgr {
public:
    static JourneyPictureMgr& Instance() { return eng::Lazy<JourneyPictureMgr>::Get(); }

    static constexpr const char* kProgressKey = "UnlockedPicturesInfoStr";
    static constexpr const char* kCurIdKey = "CurPictureUnlockId";

    ::GamePictures GamePictures;
    ::UnlockedPictures UnlockedPictures;
    std::optional<PictureUnlockInfoUnit> CurUnlockingPicture;
    bool CurPictureUnlocked = false;
    // Picture resource path by "area/name"; a missing picture is kept as empty text.
    std::map<std::string, std::string> LoadedPicturesDic;

    // Loads and sorts the table, then reads the saved progress or starts it on a fresh save.
    void Init();
    // A newly won level: copies the current picture for the result panels, then uncovers its next part.
    void UpdateInfoOnGameWin();
    // A lost level: copies the current picture; the progress stays as it is.
    void UpdateInfoOnGameFailed();

    bool HasPictureToUnlock() const;
    // The copied picture's sprite (resource path), empty when there is none.
    std::string CurPictureImg();
    int CurPictureWaitingUnlockPart() const;
    std::string CurPictureIntro() const;
    std::string CurPictureName() const;
    std::string CurPictureCountry() const;

private:
    bool tableLoaded_ = false;
    static PictureUnlockInfoUnit FromPicture(const PictureUnit& picture);
    void ChooseNextPicture();
    void Save() const;
};
