#pragma once
// One row object of a recycling list (the missions list, the leaderboard): made once from its
// template, then re-bound to whichever data row scrolls into its place. Lists create their items
// by class name, so each item class registers itself: CARLOT_REGISTER_SCROLL_ITEM(UIMissionItem).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

class UIScrollComponent {
public:
    virtual ~UIScrollComponent() = default;

    std::map<std::string, eng::Ref<eng::GameObject>> UIObjects;
    std::string ItemPath;
    eng::Ref<eng::RectTransform> ThisRect;
    bool IsShow = false;
    int ItemID = 0;

    // Makes the item's object from its template under Content and binds its children.
    virtual void Load(eng::RectTransform* Content) = 0;
    // Places the item at Position, binds data row ID, and redraws when refleshItem is set.
    virtual void RefleshItem(int ID, eng::Vector3 Position, bool refleshItem) = 0;
    // Redraws the item from the row it is bound to.
    virtual void RefleshSelf() = 0;
    virtual void Update() {}

    // For Load: the template at path under content, its rectangle and its named children.
    void LoadItem(const std::string& path, eng::RectTransform* content);
    void Show();
    void Hide();
    void InitPosition(eng::Vector3 Position);
    float XPosition() const;
    float YPosition() const;

    // Item classes by name.
    using Factory = std::function<std::unique_ptr<UIScrollComponent>()>;
    static void RegisterItemClass(const std::string& className, Factory factory);
    static bool HasItemClass(const std::string& className);
    // A new item of the named class; a name no item class has is a fault of the build (BuildFault).
    static std::unique_ptr<UIScrollComponent> CreateItem(const std::string& className);

private:
    void SetShown(bool shown);
};

// Registers a list item class under its own name.
#define CARLOT_REGISTER_SCROLL_ITEM(Class)                                                          \
    namespace {                                                                                     \
    const bool kScrollItem##Class =                                                                 \
        (UIScrollComponent::RegisterItemClass(                                                      \
             #Class, [] { return std::unique_ptr<UIScrollComponent>(std::make_unique<Class>()); }), \
         true);                                                                                     \
    }
