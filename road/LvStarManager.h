#pragma once
// The level table ("Data/LvsStarDistance"): the target distance of every numbered level and the
// star rule of record runs. The small play widgets that show these numbers live here too: the
// record-distance label, the level label, the hide button and the coin-paid fuel upgrade button.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"
#include "park/LvsStarsDistance.h"

class LvStarManager {
public:
    static LvStarManager& Instance();

    // Distance added per level past the last row (and past the nearest row below a missing one).
    static constexpr int kDistancePerLevel = 10;

    ::LvsStarsDistance LvsStarsDistance;

    void Init();
    int LvCount() const { return static_cast<int>(LvsStarsDistance.DistanceInfo.size()); }
    // A level's own row gives its target; any other level counts on from the nearest row below it
    // (level 1's row for levels of 0 and below).
    int GetLvTarget(int lv) const;
    std::optional<std::array<int, 3>> GetStarsCondition(int lv) const;
    int GetStarCount(int lv, float dis, float record) const;

private:
    const StarsDistacne* RowOf(int lv) const;
};

// The weekly record distance on the park screen.
class LvDistanceTarget : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::Text> DistanceText;

    void OnEnable() override;
    void Update() override;
};

// "Level" and the current level, in the player's language.
class LvShow : public eng::Behaviour {
public:
    eng::Ref<eng::Text> LvText;
    int CurrentLanguage = -1;

    void OnEnable() override { Draw(); }
    void Update() override;

private:
    void Draw();
};

// A button that hides and shows a group of objects, and keeps them hidden while hiding.
class PlayPanelHideTool : public eng::Behaviour, public eng::IPointerClickHandler {
public:
    std::vector<eng::Ref<eng::GameObject>> HideObjects;
    bool InHiding = true;

    void OnPointerClick(eng::PointerEventData& eventData) override;
    void LateUpdate() override;
};

// The fuel upgrade bought with coins.
class FuelUpgrade : public eng::Behaviour, public eng::IPointerClickHandler {
public:
    eng::Ref<eng::GameObject> EnableBG;
    eng::Ref<eng::GameObject> DisableBG;
    eng::Ref<eng::Text> LvText;
    eng::Ref<eng::GameObject> WatchAdObj;
    eng::Ref<eng::GameObject> CoinObj;
    eng::Ref<eng::Text> CostText;
    eng::Ref<eng::Text> MergeLvTip;
    int CurCoin = -1;

    void OnEnable() override { Draw(); }
    void Update() override;
    void OnPointerClick(eng::PointerEventData& eventData) override;

private:
    void Draw();
    bool enabled_ = false;
    bool levelOk_ = false;
};
