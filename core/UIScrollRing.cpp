/*
 * Shows a long list with a fixed ring of n items, where row r belongs to item r % n and the window
 * covers rows CurItemID to CurItemID + n - 1. Scrolling calls SetItemsPosition, which walks
 * CurItemID to the scrolled row one step at a time, re-binding one item and changing the content
 * length by one step each time. RestartAtFirstRow sets the length and binding those steps build
 * on.
 */
#include "core/UIScrollRing.h"

#include <algorithm>
#include <cmath>

#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

eng::Vector3 UIScrollRing::RowPosition(int row) const {
    float at = Step() * static_cast<float>(row);
    // Vertical rows run down into negative y: with a step of 110, row 3 sits at (0, -330), or at
    // (330, 0) in a horizontal list.
    return axis_ == Axis::Vertical ? eng::Vector3{0, -at, 0} : eng::Vector3{at, 0, 0};
}

float UIScrollRing::ScrolledBy() const {
    if (!Content) return 0;
    eng::Vector2 p = Content->anchoredPosition();
    // Content moves up (y grows) or left (x falls) towards later rows; the sign change makes both
    // axes count upwards.
    return axis_ == Axis::Vertical ? p.y : -p.x;
}

void UIScrollRing::SetScrolledBy(float offset) {
    if (!Content) return;
    eng::Vector2 p = Content->anchoredPosition();
    if (axis_ == Axis::Vertical)
        p.y = offset;
    else
        p.x = -offset;
    Content->SetAnchoredPosition(p);
}

float UIScrollRing::ContentLength() const {
    if (!Content) return 0;
    return axis_ == Axis::Vertical ? Content->rect().height : Content->rect().width;
}

void UIScrollRing::SetContentLength(float length) {
    if (!Content) return;
    Content->SetSizeWithCurrentAnchors(
        axis_ == Axis::Vertical ? eng::RectTransform::Axis::Vertical : eng::RectTransform::Axis::Horizontal,
        length);
}

void UIScrollRing::StopScroll() {
    if (scroll_) scroll_->StopMovement();
}

bool UIScrollRing::AttachToScrollView() {
    scroll_ = GetComponent<eng::ScrollRect>();
    Content = scroll_ ? scroll_->content() : nullptr;
    if (!Content) {
        eng::Log::Error("list " + transform()->Path() + " is not on a scroll view with a content");
        return false;
    }
    eng::Ref<UIScrollRing> self(this);
    scroll_->onValueChanged.AddListener([self](eng::Vector2) {
        UIScrollRing* list = self.get();
        // When there are at least as many items as rows, each row has its own item and nothing
        // needs to move.
        if (list && list->loadedCount_ < list->showCount_) list->SetItemsPosition(true);
    });
    return true;
}

void UIScrollRing::CreateItems(int count, bool rebind) {
    try {
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<UIScrollComponent> item = UIScrollComponent::CreateItem(ClassName);
            // Load comes first because it provides the rectangle that placing needs.
            item->Load(Content.get());
            if (rebind)
                item->RefleshItem(i, RowPosition(i), true);
            else
                item->InitPosition(RowPosition(i));
            Items.push_back(std::move(item));
        }
    } catch (const BuildFault& fault) {
        // Called while the scene wakes, where a fault cannot travel up; the list stays empty.
        eng::Log::Error("list " + transform()->Path() + ": " + fault.what());
        // Drops the items already made as well, so SetItemsPosition sees n as 0 and returns.
        Items.clear();
    }
}

void UIScrollRing::ShowFirstRows(int rows) {
    for (int i = 0; i < static_cast<int>(Items.size()); ++i) {
        UIScrollComponent& item = *Items[i];
        if (i < rows) {
            item.Show();
            item.RefleshItem(i, RowPosition(i), true);
        } else {
            item.Hide();
        }
    }
}

void UIScrollRing::SetItemsPosition(bool refresh) {
    int n = static_cast<int>(Items.size());
    float step = Step();
    if (n == 0 || step <= 0) return;
    // Pulling the list back past its start gives a negative row, held at 0. At 560 with a step of
    // 110, first is 5.
    int first = std::max(0, static_cast<int>(std::floor(ScrolledBy() / step)));
    // The window stops at the last n rows: 50 rows on 8 items give at most 42, so no item is bound
    // past the end.
    int target = std::min(first, std::max(0, showCount_ - n));
    // With 8 items, going from 0 to 2 gives item 0 row 8 and item 1 row 9, and the content grows
    // by two steps.
    while (CurItemID < target) {
        SetContentLength(ContentLength() + step);
        int row = CurItemID + n;
        Items[CurItemID % n]->RefleshItem(row, RowPosition(row), refresh);
        CurItemID += 1;
    }
    while (CurItemID > target) {
        SetContentLength(ContentLength() - step);
        // Undoes the forward step: at CurItemID 2 with 8 items this is item 1, which goes from row
        // 9 back to row 1.
        UIScrollComponent& item = *Items[(CurItemID + n - 1) % n];
        // The last item of the window goes back one whole ring, in front of the first.
        float back = step * static_cast<float>(n);
        eng::Vector3 at = axis_ == Axis::Vertical
                              ? eng::Vector3{item.XPosition(), item.YPosition() + back, 0}
                              : eng::Vector3{item.XPosition() - back, item.YPosition(), 0};
        item.RefleshItem(CurItemID - 1, at, refresh);
        CurItemID -= 1;
    }
}

float UIScrollRing::CheckedStep() const {
    const float step = Step();
    if (step > 0) return step;
    eng::Log::Error("list " + transform()->Path() + " has no room per item");
    return 0;
}

void UIScrollRing::RestartAtFirstRow(int showCount) {
    showCount_ = showCount;
    CurItemID = 0;
    // Leftover scroll speed would carry the new list away from its first row.
    StopScroll();
    // With 8 items, 3 rows give 3 steps of content and 50 rows give 8; SetItemsPosition adds the
    // others as they are reached.
    SetContentLength(Step() * static_cast<float>(std::max(0, std::min(loadedCount_, showCount_))));
    if (Content) Content->SetAnchoredPosition({0, 0});
    ShowFirstRows(showCount_);
}
