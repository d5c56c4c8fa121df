#pragma once
// A horizontal recycling list as wide as the canvas: item i sits at (step * i, 0) with
// step = ItemSpace + ItemWidth. Layouts may place it; no screen of the game uses one.
#include "core/UIScrollRing.h"

class UIScrollHorizontal : public UIScrollRing {
public:
    UIScrollHorizontal() : UIScrollRing(Axis::Horizontal) {}

    int ItemWidth = 100;
    int LoadCount = 1;
    // The window: the canvas's width, and the whole items it holds.
    float Width = 0;
    int ViewCount = 0;

    int ShowCount() const { return showCount_; }
    void SetShowCount(int count) { showCount_ = count; }
    int LoadedCount() const { return loadedCount_; }
    void SetLoadedCount(int count) { loadedCount_ = count; }

    void FixToFirstItem(int showCount);
    // index counts from 1; the last page is never scrolled past.
    void FixTargetItem(int index);

    void Awake() override;

protected:
    float ItemLength() const override { return static_cast<float>(ItemWidth); }
};
