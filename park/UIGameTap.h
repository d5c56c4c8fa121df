#pragma once
// The bottom tab bar of the main screens (normal, Monster, Pass): merge, road, model grid, ranking
// and gem shop tabs. A tap on another tab selects it (its icon rises, its label shows, the marker
// jumps under it) and tells the screen which tab it is. The bar rises above the bottom banner
// while one may show.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

enum class GameTapType { None = -1, Collection = 0, MergeCar = 1, TrelmRoad = 2, Rank = 3, Shop = 4 };

struct GameTapInfo {
    int TapIndex = 0;
    GameTapType TapType = GameTapType::None;
    float TapXPosition = 0;
};

class GameTapItem : public eng::Behaviour {
public:
    static constexpr float kSelectedIconY = 45;
    static constexpr float kRiseTime = 0.35f;

    int TapIndex = 0;
    int TapType = -1;  // a GameTapType number, as the layout gives it
    eng::Ref<eng::Transform> TapIconTrf;
    eng::Ref<eng::GameObject> TapTextObj;
    std::function<void(const GameTapInfo&)> OnClickedAct;
    bool Selected = false;
    GameTapInfo TapInfo;

    // Selected or not at once, without the rise.
    void Init(bool selected);
    void OnSelected();
    void OnRelease();
    float TapXPosition() const { return TapInfo.TapXPosition; }

    void Awake() override;
    void Start() override;
};

class UIGameTap : public eng::Behaviour {
public:
    static constexpr float kBannerLift = 168.75f;

    eng::Ref<eng::Transform> Root;
    std::vector<eng::Ref<GameTapItem>> TapItems;
    eng::Ref<eng::Transform> SelectedTipTrf;
    eng::Ref<eng::Transform> TapLineContent;
    eng::Ref<eng::GameObject> PlayTapHandTip;
    GameTapType CurTapType = GameTapType::None;
    std::function<void(GameTapType)> OnTapClickAct;

    // Selects the tab of that type at once and tells the screen, also when it was selected.
    void Init(GameTapType type);
    void OnTapClicked(const GameTapInfo& info);
    void Show();
    void Hide();
    // The bar and all its parents are active.
    bool InShowing() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void MarkerTo(float x);
    void Separators(int selectedIndex);
    void Lift();
};
