#pragma once
// Car pictures by size folder: icons of every car id and the dark silhouettes of every car level,
// each looked for once and kept (a missing picture is remembered as none).
#include <map>
#include <string>
#include <vector>

// One size folder ("H100") and the icons found in it, by icon key.
struct CarIconDic {
    std::string Path;
    std::map<std::string, std::string> Dic;
};

class CarsIconMgr {
public:
    // Created with the size folders "H100", "H120", "H200" and "H300"; others are added on first use.
    static CarsIconMgr& Instance();
    CarsIconMgr();

    std::vector<CarIconDic> CarIconDics;
    std::map<int, std::string> CarShadowDics;
    std::map<int, std::string> MonsterCarShadowDics;

    // The icon of a car at a size ("H200"); upPath names a subfolder ("MonsterCarIcons") or is empty.
    // A picture is its resource path; empty text when there is none.
    std::string GetCarIcon(const std::string& path, const std::string& carIcon,
                           const std::string& upPath = "");
    std::string GetCarShadow(int lv);
    std::string GetMonsterCarShadow(int lv);

private:
    CarIconDic& SizeTable(const std::string& path);
};
