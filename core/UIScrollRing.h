#pragma once
// What the recycling lists share: a ring of item objects in a scroll view's content. The item that
// scrolls off one end moves to the other and shows the next row, and the content grows one row per
// row scrolled past, so it always reaches exactly as far as the list's rows.
#include <memory>
#include <string>
#include <vector>

#include "core/UIScrollComponent.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class UIScrollRing : public eng::Behaviour {
public:
    float ItemSpace = 10;
    // The item class each list object is made of.
    std::string ClassName;
    std::vector<std::unique_ptr<UIScrollComponent>> Items;
    eng::Ref<eng::RectTransform> Content;
    // The data row of the first item object in the window.
    int CurItemID = 0;

    // Moves the window to where the content has scrolled, re-binding the items that change rows.
    void SetItemsPosition(bool refresh);

protected:
    enum class Axis { Vertical, Horizontal };
    explicit UIScrollRing(Axis axis) : axis_(axis) {}

    // Item height (vertical) or width (horizontal).
    virtual float ItemLength() const = 0;
    float Step() const { return ItemSpace + ItemLength(); }
    // Where row `row` sits in the content.
    eng::Vector3 RowPosition(int row) const;
    // How far the content has scrolled from its first row, in content units.
    float ScrolledBy() const;
    void SetScrolledBy(float offset);
    float ContentLength() const;
    void SetContentLength(float length);
    eng::ScrollRect* Scroll() const { return scroll_.get(); }
    void StopScroll();

    // Takes the scroll view's content and follows its scrolling; false (logged) when the object is
    // not a scroll view with a content.
    bool AttachToScrollView();
    // Makes `count` items of ClassName in the content; rebind re-binds each to its row at once
    // instead of only placing it. A missing class or template is logged and leaves the list empty.
    void CreateItems(int count, bool rebind);
    // Shows the first `rows` items bound to rows 0.. and hides the rest.
    void ShowFirstRows(int rows);
    // Room per item, or 0 (logged) when the list has none to lay its items out with.
    float CheckedStep() const;
    // A list of `showCount` rows seen from its first row: content as long as the loaded items
    // reach, scrolled back to the start, the first rows shown.
    void RestartAtFirstRow(int showCount);

    int showCount_ = 0;
    int loadedCount_ = 0;

private:
    Axis axis_;
    eng::Ref<eng::ScrollRect> scroll_;
};
