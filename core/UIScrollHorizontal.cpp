/*
 * Sizes a horizontal ring to the canvas and jumps it to a chosen row. Awake measures the canvas
 * and makes the items; FixToFirstItem then sets the row count, which FixTargetItem needs to find
 * the last page.
 */
#include "core/UIScrollHorizontal.h"

#include <algorithm>
#include <cmath>

#include "core/UIManager.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Canvas.h"

namespace {
// The width of the panels' canvas, or of the canvas the list stands in when there is none.
float CanvasWidth(const eng::Component& list) {
    if (eng::RectTransform* canvas = UIManager::CanvasRect()) return canvas->rect().width;
    eng::Canvas* own = list.GetComponentInParent<eng::Canvas>();
    eng::Canvas* root = own ? own->rootCanvas() : nullptr;
    return root && root->rectTransform() ? root->rectTransform()->rect().width : 0.0f;
}
}  // namespace

void UIScrollHorizontal::Awake() {
    if (!AttachToScrollView()) return;
    const float step = CheckedStep();
    if (step <= 0) return;
    Width = CanvasWidth(*this);
    // For a width of 1080 and a step of 110, 9 whole items fit and 10 + 1 = 11 are made, the extra
    // one covering the edge of a part-scrolled view. A larger LoadCount wins.
    ViewCount = static_cast<int>(std::floor(Width / step));
    loadedCount_ = std::max(LoadCount, static_cast<int>(std::ceil(Width / step)) + 1);
    CreateItems(loadedCount_, true);
    SetContentLength(step * static_cast<float>(loadedCount_));
}

void UIScrollHorizontal::FixToFirstItem(int showCount) {
    RestartAtFirstRow(showCount);
}

void UIScrollHorizontal::FixTargetItem(int index) {
    // With 20 rows and 9 in view the last first row is 11: index 5 scrolls to row 4, index 15
    // stops at row 11.
    int lastFirst = std::max(showCount_ - ViewCount, 0);
    SetScrolledBy(Step() * static_cast<float>(std::min(lastFirst, index - 1)));
    // Passes false because the loop below redraws every item once, including those that kept their
    // row.
    SetItemsPosition(false);
    for (auto& item : Items)
        item->RefleshSelf();
    StopScroll();
}

CARLOT_REGISTER_COMPONENT(UIScrollHorizontal, .Field("ItemSpace", &UIScrollHorizontal::ItemSpace)
                                                  .Field("ItemWidth", &UIScrollHorizontal::ItemWidth)
                                                  .Field("LoadCount", &UIScrollHorizontal::LoadCount)
                                                  .Field("ClassName", &UIScrollHorizontal::ClassName))
