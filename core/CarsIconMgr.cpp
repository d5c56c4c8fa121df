/*
 * Resolves car icons and shadows to resource paths and caches each answer, including the empty one
 * for a picture that was not found. Icons go through a table per size folder, shadows through one
 * map per kind keyed by level. A picture that appears after a failed lookup is therefore not
 * noticed.
 */
#include "core/CarsIconMgr.h"

#include "core/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

namespace {

constexpr const char* kIconFolder = "UISprites/CarIcons/";

std::string LoadShadow(std::map<int, std::string>& cache, const std::string& folder, int lv) {
    // The test is for the entry, not for its text, so a stored empty path also ends the search
    // here.
    if (auto it = cache.find(lv); it != cache.end()) return it->second;
    std::string picture = AssetPaths::PictureAt(folder + std::to_string(lv));
    return cache.emplace(lv, picture).first->second;
}

}  // namespace

CarsIconMgr& CarsIconMgr::Instance() {
    return eng::Lazy<CarsIconMgr>::Get();
}

CarsIconMgr::CarsIconMgr() {
    for (const char* size : {"H100", "H120", "H200", "H300"})
        CarIconDics.push_back({size, {}});
}

// The returned reference holds only until another size is added, since push_back may move the
// tables.
CarIconDic& CarsIconMgr::SizeTable(const std::string& path) {
    for (CarIconDic& table : CarIconDics)
        if (table.Path == path) return table;
    CarIconDics.push_back({path, {}});
    return CarIconDics.back();
}

std::string CarsIconMgr::GetCarIcon(const std::string& path, const std::string& carIcon,
                                    const std::string& upPath) {
    // For "H200", "7" and "MonsterCarIcons" the key is "MonsterCarIcons/H200_7" and the path ends
    // in "MonsterCarIcons/H200/H200_7".
    const std::string iconName = path + "_" + carIcon;
    // The subfolder is part of the key: a Monster car's icon and a normal car's icon of the same
    // size and id are different pictures.
    const std::string key = upPath.empty() ? iconName : upPath + "/" + iconName;
    CarIconDic& table = SizeTable(path);
    if (auto it = table.Dic.find(key); it != table.Dic.end()) return it->second;

    std::string picture;
    const bool plain = AssetPaths::IsPlainName(path) && AssetPaths::IsPlainName(carIcon) &&
                       (upPath.empty() || AssetPaths::IsPlainName(upPath));
    if (plain) {
        std::string folder = kIconFolder + (upPath.empty() ? "" : upPath + "/") + path + "/";
        picture = AssetPaths::PictureAt(folder + iconName);
    } else {
        eng::Log::Warning("CarsIconMgr: no icon for car \"" + carIcon + "\" at size \"" + path +
                          "\": not a plain name");
    }
    // A refused name is stored too, so its warning appears once per key.
    return table.Dic.emplace(key, picture).first->second;
}

std::string CarsIconMgr::GetCarShadow(int lv) {
    return LoadShadow(CarShadowDics, std::string(kIconFolder) + "CarShadow_CO/LV", lv);
}

std::string CarsIconMgr::GetMonsterCarShadow(int lv) {
    return LoadShadow(MonsterCarShadowDics, std::string(kIconFolder) + "MonsterCarIcons/CarShadow_CO/LV", lv);
}
