#pragma once
// The level list of the old main screen: one row per level up to five levels past the next one to
// play, each with its lock, best stars and gift. A tap on an open row takes its gift or asks the
// main screen to start that level. Rows are made only when the list needs more and never dropped.
// The Pass home screen's list is the same list over the Pass mode's own counter, stars and gifts.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"

class LevelStarRecord;
class LevelGiftStore;

// What one mode's level list reads and says: the next level to beat, the best stars, the gifts and
// the channel a tap that starts a level is sent on.
struct LevelListMode {
    int currentLv;
    const LevelStarRecord* stars;
    LevelGiftStore* gifts;
    const char* playChannel;
};

class ChallengeLvItem : public eng::Behaviour, public eng::IPointerClickHandler {
public:
    eng::Ref<eng::GameObject> BgLock;
    eng::Ref<eng::GameObject> BgUnlock;
    eng::Ref<eng::GameObject> LockImg;
    eng::Ref<eng::GameObject> PlayText;
    eng::Ref<eng::GameObject> GiftIcon;
    eng::Ref<eng::GameObject> HandTip;
    // Three grey and three lit stars, in star order.
    eng::Ref<eng::Transform> StarsBgContent;
    eng::Ref<eng::Transform> StarsContent;
    eng::Ref<eng::Text> LvText;

    int Lv = 0;
    bool LvUnlocked = false;
    bool HasGift = false;
    bool IsPlayingLv = false;
    int StarCount = 0;

    // Draws the row for level lv against the next level to play.
    void Init(int lv);
    void OnPointerClick(eng::PointerEventData& eventData) override;

protected:
    virtual LevelListMode Mode() const;

private:
    void DrawStars();
};

class ChallengeLvContent : public eng::Behaviour {
public:
    static constexpr int kLevelsAhead = 5;
    static constexpr float kRowHeight = 180;
    static constexpr int kMaxRows = 200;

    std::string LvItemPrefab = "UIPrefab/ChallengeLvItem";
    std::vector<eng::Ref<ChallengeLvItem>> LvItems;

    void OnEnable() override;
    // Rows 1 .. next level + 5, reusing the rows made by earlier fills.
    void Fill();

protected:
    virtual int CurrentLv() const;
    // A mode without levels to offer shows no rows.
    virtual bool HasLevels() const { return true; }
};

// The template fields of a level row, shared by every mode's row class.
#define CARLOT_LEVEL_ROW_FIELDS(Row)                                                                           \
    .Field("BgLock", &Row::BgLock)                                                                             \
        .Field("BgUnlock", &Row::BgUnlock)                                                                     \
        .Field("LockImg", &Row::LockImg)                                                                       \
        .Field("PlayText", &Row::PlayText)                                                                     \
        .Field("GiftIcon", &Row::GiftIcon)                                                                     \
        .Field("HandTip", &Row::HandTip)                                                                       \
        .Field("StarsBgContent", &Row::StarsBgContent)                                                         \
        .Field("StarsContent", &Row::StarsContent)                                                             \
        .Field("LvText", &Row::LvText)
