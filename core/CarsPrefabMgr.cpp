/*
 * Builds car objects from templates cached by car id. Both public loaders share LoadFrom and
 * differ only in cache and folder, which keeps the drag and driving models of one id apart.
 */
#include "core/CarsPrefabMgr.h"

#include "core/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

eng::GameObject* CarsPrefabMgr::LoadFrom(TemplateCache& cache, const std::string& folder,
                                         const std::string& cid, eng::Transform* parent) {
    auto it = cache.find(cid);
    if (it == cache.end()) {
        std::shared_ptr<const eng::Template> loaded;
        // The id becomes part of a path, so one that could leave the folder is never loaded.
        if (AssetPaths::IsPlainName(cid))
            loaded = eng::Templates::Load(folder + cid);  // a missing model is logged there
        else
            eng::Log::Error("CarsPrefabMgr: no model for car \"" + cid + "\": not a plain name");
        // A null result is cached as well, which stops repeated loads and repeated error lines.
        it = cache.emplace(cid, std::move(loaded)).first;
    }
    return it->second ? it->second->Instantiate(parent) : nullptr;
}

CarsPrefabMgr& CarsPrefabMgr::Instance() {
    return eng::Lazy<CarsPrefabMgr>::Get();
}

eng::GameObject* CarsPrefabMgr::LoadDragCarById(const std::string& cid, eng::Transform* parent) {
    return LoadFrom(DragCarPrefabDic, "DragCars/", cid, parent);
}

eng::GameObject* CarsPrefabMgr::LoadPlayCarById(const std::string& cid, eng::Transform* parent) {
    return LoadFrom(PlayCarPrefabDic, "PlayerCars/", cid, parent);
}
