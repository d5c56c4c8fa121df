#pragma once
// Car models by car id: the park model the player drags and the driving model of the road. Each
// template is read once and kept; every request makes a new object from it for the caller.
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/Templates.h"

class CarsPrefabMgr {
public:
    static CarsPrefabMgr& Instance();

    // Car id -> template; a car without a model keeps a null entry, so it is looked for only once.
    std::map<std::string, std::shared_ptr<const eng::Template>> DragCarPrefabDic;
    std::map<std::string, std::shared_ptr<const eng::Template>> PlayCarPrefabDic;

    // A new object made from "DragCars/<cid>" under parent, or null when the car has no model.
    eng::GameObject* LoadDragCarById(const std::string& cid, eng::Transform* parent);
    // The same from "PlayerCars/<cid>".
    eng::GameObject* LoadPlayCarById(const std::string& cid, eng::Transform* parent);

    using TemplateCache = std::map<std::string, std::shared_ptr<const eng::Template>>;
    // A new object from folder + cid through the cache; null (logged once) when there is no model.
    // The other modes' model caches (the Monster trucks) load the same way.
    static eng::GameObject* LoadFrom(TemplateCache& cache, const std::string& folder, const std::string& cid,
                                     eng::Transform* parent);
};
