#include "core/RoadTree.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Templates.h"
#include "road/BuildingMgr.h"

void RoadTree::LoadTrees() {
    BuildingMgr* builder = BuildingMgr::Instance();
    for (const auto& slot : TreeContents) {
        if (!slot) continue;
        std::shared_ptr<const eng::Template> tree = builder ? builder->GetTreePrefab() : nullptr;
        if (slot->childCount() > 0) eng::Destroy(slot->GetChild(0)->gameObject());
        if (!tree) continue;
        if (eng::GameObject* made = tree->Instantiate(slot.get()))
            made->transform()->SetLocalPosition(eng::Vector3::zero());
    }
}

CARLOT_REGISTRATION {
    eng::ComponentRegistry::Type<RoadTree>("RoadTree").Field("TreeContents", &RoadTree::TreeContents);
    eng::ComponentRegistry::Type<EndCollider>("EndCollider");
}
