#include "core/CarsPrefabMgr.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

namespace {
// Car ids become file names: letters, digits and "_" only.
bool IsPlainName(const std::string& id) {
    return !id.empty() &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}
}  // namespace

CarsPrefabMgr& CarsPrefabMgr::Instance() {
    return eng::Lazy<CarsPrefabMgr>::Get();
}

eng::GameObject* CarsPrefabMgr::LoadDragCarById(const std::string& cid, eng::Transform* parent) {
    auto it = DragCarPrefabDic.find(cid);
    if (it == DragCarPrefabDic.end()) {
        std::shared_ptr<const eng::Template> loaded;
        if (IsPlainName(cid))
            loaded = eng::Templates::Load("DragCars/" + cid);  // a missing model is logged there
        else
            eng::Log::Error("CarsPrefabMgr: no model for car \"" + cid + "\": not a plain name");
        it = DragCarPrefabDic.emplace(cid, std::move(loaded)).first;
    }
    return it->second ? it->second->Instantiate(parent) : nullptr;
}
