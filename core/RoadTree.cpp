/*
 * Redresses the tree slots of a road segment in a single pass, in which each live slot loses its
 * old tree and then gets a freshly picked one, so slots can differ within a segment.
 */
#include "core/RoadTree.h"

#include "core/EndCollider.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Templates.h"
#include "road/BuildingMgr.h"

void RoadTree::LoadTrees() {
    BuildingMgr* buildings = BuildingMgr::Instance();
    for (const auto& slotRef : TreeContents) {
        eng::GameObject* slot = slotRef.get();
        if (!slot) continue;
        std::string pick = buildings ? buildings->GetTreePrefab() : std::string();
        // The first child that is not already on its way out is the slot's old tree.
        for (eng::Transform* child : slot->transform()->children()) {
            // A tree destroyed earlier may still be listed as a child, so a repeated call skips it
            // and removes the newer one.
            if (child->gameObject()->isDestroying()) continue;
            eng::Destroy(child->gameObject());
            break;
        }
        // With no pick the slot stays bare, since its old tree has already gone.
        if (pick.empty()) continue;
        if (eng::GameObject* tree = eng::Templates::Instantiate(pick, slot->transform()))
            tree->transform()->SetLocalPosition(eng::Vector3::zero());
    }
}

CARLOT_REGISTER_COMPONENT(RoadTree, .Field("TreeContents", &RoadTree::TreeContents))
CARLOT_REGISTER_COMPONENT(EndCollider)
