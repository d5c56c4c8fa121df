#pragma once
// The pools behind the pop-up managers: a free pop-up is reused, and a new one is made from the
// template (a resource path) only while every one is busy. Pools grow to the most pop-ups shown at
// once and never shrink.
#include <string>
#include <vector>

#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Templates.h"

namespace TipPool {

// A new pop-up of the template under parent, at its local origin. A missing template, or one
// without the pop-up's component, is a fault of the build.
template <class Item>
Item* Make(const std::string& prefab, eng::Transform* parent) {
    eng::GameObject* go = eng::Templates::Instantiate(prefab, parent);
    if (!go) throw BuildFault("pop-up template \"" + prefab + "\" could not be loaded");
    Item* item = go->GetComponent<Item>();
    if (!item) {
        eng::DestroyImmediate(go);
        throw BuildFault("pop-up template \"" + prefab + "\" has no pop-up component at its root");
    }
    go->transform()->SetLocalPosition(eng::Vector3::zero());
    return item;
}

// The first pop-up free by isFree, or a new one appended to the pool.
template <class Item, class IsFree>
Item* Take(std::vector<eng::Ref<Item>>& pool, const std::string& prefab, eng::Transform* parent,
           IsFree isFree) {
    for (const auto& tip : pool)
        if (tip && isFree(*tip)) return tip.get();
    Item* item = Make<Item>(prefab, parent);
    pool.emplace_back(item);
    return item;
}

}  // namespace TipPool
