/*
 * Both loaders go through the same shared routine but pass their own cache and folder, so one id
 * can have a park model and a driving model without the two mixing.
 */
#include "monster/MonsterCarsPrefabMgr.h"

#include "engine/core/Singleton.h"

MonsterCarsPrefabMgr& MonsterCarsPrefabMgr::Instance() {
    return eng::Lazy<MonsterCarsPrefabMgr>::Get();
}

eng::GameObject* MonsterCarsPrefabMgr::LoadDragCarById(const std::string& cid, eng::Transform* parent) {
    return CarsPrefabMgr::LoadFrom(DragCarPrefabDic, "MonsterDragCars/", cid, parent);
}

eng::GameObject* MonsterCarsPrefabMgr::LoadPlayCarById(const std::string& cid, eng::Transform* parent) {
    return CarsPrefabMgr::LoadFrom(PlayCarPrefabDic, "MonsterPlayerCars/", cid, parent);
}
