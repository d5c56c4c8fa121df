/*
 * Sizes a horizontal ring to its own view and rewinds it to row 0 on focus. Awake makes the items,
 * and OnFocused shows as many as showCount_ allows, so that count must be set beforehand.
 */
#include "core/UIScrollViewX.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/data/ComponentRegistry.h"

void UIScrollViewX::Awake() {
    if (!AttachToScrollView()) return;
    const float step = CheckedStep();
    if (step <= 0) return;
    auto* view = dynamic_cast<eng::RectTransform*>(transform());
    ScrollViewWidth = view ? view->rect().width : 0.0f;
    // A 600 wide view with a step of 110 needs 6 items to cover it, plus one for a part-scrolled
    // edge.
    loadedCount_ = static_cast<int>(std::ceil(ScrollViewWidth / step)) + 1;
    CreateItems(loadedCount_, true);
}

void UIScrollViewX::OnFocused() {
    FixTargetItem(0);
    for (int i = 0; i < static_cast<int>(Items.size()); ++i) {
        if (i < showCount_)
            Items[i]->Show();
        else
            Items[i]->Hide();
    }
    // Set after the rewind, which itself shortens the content step by step as it walks back.
    SetContentLength(Step() * static_cast<float>(std::max(0, std::min(loadedCount_, showCount_))));
}

void UIScrollViewX::FixTargetItem(int Index) {
    // Index counts from 0 here, and a negative one means the first row.
    SetScrolledBy(Step() * static_cast<float>(std::max(Index, 0)));
    SetItemsPosition(true);
    for (auto& item : Items)
        item->RefleshSelf();
    StopScroll();
}

void UIScrollViewX::FixScrollLength() {
    auto* view = dynamic_cast<eng::RectTransform*>(transform());
    if (!view || eng::Screen::width() <= 0) return;
    // Compares the screen with a 5:3 portrait shape. At 1080 by 2400, r is about 1.33, so a third
    // of the width measured in Awake is added.
    float r =
        (static_cast<float>(eng::Screen::height()) / static_cast<float>(eng::Screen::width())) / 1.6666666f;
    if (r <= 1) return;
    view->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal,
                                    view->rect().width + (r - 1) * ScrollViewWidth);
}

CARLOT_REGISTER_COMPONENT(UIScrollViewX, .Field("ItemSpace", &UIScrollViewX::ItemSpace)
                                             .Field("ItemWidth", &UIScrollViewX::ItemWidth)
                                             .Field("ClassName", &UIScrollViewX::ClassName))
