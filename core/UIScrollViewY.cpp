/*
 * Builds the pool of row items when the list wakes, passes each frame on to them, and moves the
 * list to a chosen row. The pool is sized once, in Awake, from the view's height at that moment.
 */
#include "core/UIScrollViewY.h"

#include <algorithm>
#include <cmath>

#include "engine/data/ComponentRegistry.h"

void UIScrollViewY::Awake() {
    if (!AttachToScrollView()) return;
    const float step = CheckedStep();
    if (step <= 0) return;
    auto* view = dynamic_cast<eng::RectTransform*>(transform());
    float height = view ? view->rect().height : 0.0f;
    // The extra item covers the row that is partly scrolled in: a view 450 high with a step of 100
    // gives 5 + 1 = 6 items.
    loadedCount_ = std::max(LoadCount, static_cast<int>(std::ceil(height / step)) + 1);
    CreateItems(loadedCount_, false);
    SetContentLength(step * static_cast<float>(loadedCount_));
}

void UIScrollViewY::Update() {
    for (auto& item : Items)
        item->Update();
}

void UIScrollViewY::FixToFirstItem(int showCount) {
    RestartAtFirstRow(showCount);
}

void UIScrollViewY::FixTargetItem(int Index) {
    // A negative Index counts as row 0; no upper limit is applied here.
    SetScrolledBy(Step() * static_cast<float>(std::max(Index, 0)));
    SetItemsPosition(false);
    for (auto& item : Items)
        item->RefleshSelf();
    StopScroll();
}

CARLOT_REGISTER_COMPONENT(UIScrollViewY, .Field("ItemSpace", &UIScrollViewY::ItemSpace)
                                             .Field("ItemHegiht", &UIScrollViewY::ItemHegiht)
                                             .Field("LoadCount", &UIScrollViewY::LoadCount)
                                             .Field("ClassName", &UIScrollViewY::ClassName))
