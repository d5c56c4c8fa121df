#pragma once
// The scroll content the reward ladders share (the gem bonus road, the daily calendar): three items
// a row, the rows running left to right, then right to left, and so on, each item made from the
// switched-off item template of the panel and linked by arrows to the one before.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/data/ComponentRegistry.h"

class RewardGridContent : public eng::Behaviour {
public:
    static constexpr int PerRow = 3;

    eng::Vector3 StartPosition;  // kept for the layout files; the place is worked out from the sizes
    eng::Vector2 ItemSize;
    eng::Vector2 ItemSpace;
    eng::Ref<eng::GameObject> ItemPrefab;
    int ItemCount = 0;
    eng::Vector2 ContentRect;

    // Which arrows lead into the item at index: down from the row above, or along its row.
    struct Arrows {
        bool upDown = false, left = false, right = false;
    };
    static Arrows ArrowsOf(int index);
    // The column of the item at index in the serpentine order.
    static int Column(int index);
    // The content height for count items; the width is kept.
    static float ContentHeight(int count, eng::Vector2 itemSize, eng::Vector2 itemSpace);
    // The anchored position of the item at index in content of size contentRect.
    static eng::Vector2 Place(int index, eng::Vector2 itemSize, eng::Vector2 itemSpace, eng::Vector2 contentRect);

    // Stops the ladder's scroll view and brings its content back to the top.
    static void ScrollToTop(eng::GameObject* view);

    void Awake() override;
    void Start() override;

    template <class Content>
    static void RegisterContent(const char* name);

protected:
    // How many items the content holds when it is made.
    virtual int Count() const = 0;
    // Fills a new item (still switched off) for its index.
    virtual void InitItem(int index, eng::GameObject* item) = 0;

private:
    void Build();
    bool built_ = false;
};

template <class Content>
void RewardGridContent::RegisterContent(const char* name) {
    eng::ComponentRegistry::Type<Content>(name)
        .Field("StartPosition", &Content::StartPosition)
        .Field("ItemSize", &Content::ItemSize)
        .Field("ItemSpace", &Content::ItemSpace)
        .Field("ItemPrefab", &Content::ItemPrefab)
        .Field("ItemCount", &Content::ItemCount)
        .Field("ContentRect", &Content::ContentRect);
}
