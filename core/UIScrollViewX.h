#pragma once
// A horizontal recycling list as wide as its own view, redrawing every item it moves. Layouts may
// place it; no screen of the game uses one.
#include "core/UIScrollRing.h"

class UIScrollViewX : public UIScrollRing {
public:
    UIScrollViewX() : UIScrollRing(Axis::Horizontal) {}

    int ItemWidth = 100;
    // The view's width when the list was made.
    float ScrollViewWidth = 0;

    // Rows of the list, and item objects made.
    int ShowNumber() const { return showCount_; }
    void SetShowNumber(int count) { showCount_ = count; }
    int BaseNumber() const { return loadedCount_; }
    void SetBaseNumber(int count) { loadedCount_ = count; }

    // Back to the first row, showing as many items as there are rows.
    void OnFocused();
    void FixTargetItem(int Index);
    // Taller screens than 5:3 get a wider list.
    void FixScrollLength();

    void Awake() override;

protected:
    float ItemLength() const override { return static_cast<float>(ItemWidth); }
};
