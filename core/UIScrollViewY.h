#pragma once
// The game's vertical recycling list (missions, leaderboard): only as many item objects as fit
// in the view plus one, re-bound to the rows as the player scrolls. Item i sits at (0, -step * i)
// with step = ItemSpace + ItemHegiht.
#include "core/UIScrollRing.h"

class UIScrollViewY : public UIScrollRing {
public:
    UIScrollViewY() : UIScrollRing(Axis::Vertical) {}

    int ItemHegiht = 100;
    // The fewest item objects the list makes.
    int LoadCount = 1;

    int ShowCount() const { return showCount_; }
    void SetShowCount(int count) { showCount_ = count; }
    int LoadedCount() const { return loadedCount_; }
    void SetLoadedCount(int count) { loadedCount_ = count; }

    // Sets the list to showCount rows and scrolls it back to the top (each time a panel shows it).
    void FixToFirstItem(int showCount);
    // Scrolls so that row Index is at the top.
    void FixTargetItem(int Index);

    void Awake() override;
    void Update() override;

protected:
    float ItemLength() const override { return static_cast<float>(ItemHegiht); }
};
