#pragma once
// Monster truck models by truck id: the park model "MonsterDragCars/<id>", read once and kept.
#include <string>

#include "core/CarsPrefabMgr.h"

class MonsterCarsPrefabMgr {
public:
    static MonsterCarsPrefabMgr& Instance();

    CarsPrefabMgr::TemplateCache DragCarPrefabDic;

    // A new truck under parent, or null when the id has no model.
    eng::GameObject* LoadDragCarById(const std::string& cid, eng::Transform* parent);
};
