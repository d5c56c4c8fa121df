#pragma once
// Monster truck models by truck id: the park model "MonsterDragCars/<id>" and the driving model
// "MonsterPlayerCars/<id>", each read once and kept.
#include <string>

#include "core/CarsPrefabMgr.h"

class MonsterCarsPrefabMgr {
public:
    static MonsterCarsPrefabMgr& Instance();

    CarsPrefabMgr::TemplateCache DragCarPrefabDic;
    CarsPrefabMgr::TemplateCache PlayCarPrefabDic;

    // A new truck under parent, or null when the id has no model.
    eng::GameObject* LoadDragCarById(const std::string& cid, eng::Transform* parent);
    eng::GameObject* LoadPlayCarById(const std::string& cid, eng::Transform* parent);
};
