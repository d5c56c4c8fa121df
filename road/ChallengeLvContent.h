#pragma once
// The level list of the old main screen: one row per level up to five levels past the next one to
// play, each with its lock, best stars and gift. A tap on an open row takes its gift or asks the
// main screen to start that level. Rows are made only when the list needs more and never dropped.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"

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
};
