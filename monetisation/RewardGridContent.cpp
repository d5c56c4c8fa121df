/*
 * Builds a reward ladder once: it takes the item count from the subclass, sizes the content for
 * the rows, then clones, fills, places and switches on each item. The static helpers hold the
 * serpentine geometry and need no instance.
 */
#include "monetisation/RewardGridContent.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

// Index 0 has no arrow, 1 and 2 get right, 3 gets down as the first of its row, and 4 and 5 get
// left.
RewardGridContent::Arrows RewardGridContent::ArrowsOf(int index) {
    Arrows a;
    if (index <= 0) return a;
    const bool oddRow = (index / PerRow) % 2 == 1;
    const bool inRow = index % PerRow > 0;
    a.upDown = index % PerRow == 0 && index > PerRow - 1;
    a.left = oddRow && inRow;
    a.right = !oddRow && inRow;
    return a;
}

int RewardGridContent::Column(int index) {
    const int col = index % PerRow;
    return (index / PerRow) % 2 == 0 ? col : PerRow - 1 - col;
}

// Rounds up to whole rows: 7 items make 3 rows with 2 gaps.
float RewardGridContent::ContentHeight(int count, eng::Vector2 itemSize, eng::Vector2 itemSpace) {
    const int rows = (count + PerRow - 1) / PerRow;
    if (rows <= 0) return 0;
    return itemSize.y * static_cast<float>(rows) + itemSpace.y * static_cast<float>(rows - 1);
}

// Measured from the content's centre. With 100 by 100 items, no spacing and a 300 by 200 content,
// index 3 is in column 2, row 1, and lands at (100, -50).
eng::Vector2 RewardGridContent::Place(int index, eng::Vector2 itemSize, eng::Vector2 itemSpace,
                                      eng::Vector2 contentRect) {
    const auto row = static_cast<float>(index / PerRow);
    const auto column = static_cast<float>(Column(index));
    return {itemSize.x / 2 - contentRect.x / 2 + (itemSpace.x + itemSize.x) * column,
            contentRect.y / 2 - itemSize.y / 2 - (itemSpace.y + itemSize.y) * row};
}

void RewardGridContent::ScrollToTop(eng::GameObject* view) {
    auto* scroll = view ? view->GetComponent<eng::ScrollRect>() : nullptr;
    if (!scroll) return;
    scroll->StopMovement();
    if (eng::RectTransform* content = scroll->content()) content->SetAnchoredPosition({0, 0});
}

void RewardGridContent::Awake() {
    ItemCount = Count();
}

void RewardGridContent::Start() {
    Build();
}

void RewardGridContent::Build() {
    if (built_ || !ItemPrefab) return;
    built_ = true;
    auto* rect = dynamic_cast<eng::RectTransform*>(transform());
    if (!rect) return;
    rect->SetSizeDelta({rect->sizeDelta().x, ContentHeight(ItemCount, ItemSize, ItemSpace)});
    ContentRect = rect->sizeDelta();
    for (int i = 0; i < ItemCount; ++i) {
        eng::GameObject* item = eng::Instantiate(ItemPrefab.get(), transform());
        if (!item) return;  // the clone failed loudly
        item->SetName("Item_" + std::to_string(i + 1));
        // Filled before it is switched on, so the item's OnEnable already finds its data.
        InitItem(i, item);
        if (auto* itemRect = dynamic_cast<eng::RectTransform*>(item->transform()))
            itemRect->SetAnchoredPosition(Place(i, ItemSize, ItemSpace, ContentRect));
        item->SetActive(true);
    }
}
