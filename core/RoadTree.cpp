#include "core/RoadTree.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Templates.h"
#include "road/BuildingMgr.h"

void RoadTree::LoadTrees() {
    BuildingMgr* builder = BuildingMgr::Instance();
    if (!builder) return;
    for (const auto& slot : TreeContents) {
        if (!slot) continue;
        // Without a tree model to put there the slot keeps the tree it has.
        std::shared_ptr<const eng::Template> tree = builder->GetTreePrefab();
        if (!tree) continue;
        if (slot->childCount() > 0) eng::Destroy(slot->GetChild(0)->gameObject());
        if (eng::GameObject* made = tree->Instantiate(slot.get()))
            made->transform()->SetLocalPosition(eng::Vector3::zero());
    }
}

CARLOT_REGISTRATION {
    eng::ComponentRegistry::Type<RoadTree>("RoadTree").Field("TreeContents", &RoadTree::TreeContents);
    eng::ComponentRegistry::Type<EndCollider>("EndCollider");
}
