#pragma once
// The level table of a park: one row per car level with the model ids of its four colour
// variants (colour 1 is the base car). The normal park and the Pass copy read "Data/MergeInfo",
// the Monster park its own table.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Json.h"

struct MergeInfo {
    int Lv = 0;
    std::string car_color1;
    std::string car_color2;
    std::string car_color3;
    std::string car_color4;

    // [colour 1, colour 2, colour 3, colour 4].
    std::array<std::string, 4> Colors() const { return {car_color1, car_color2, car_color3, car_color4}; }
};
CARLOT_JSON_RECORD(MergeInfo, Lv, car_color1, car_color2, car_color3, car_color4)

struct MergeInfos {
    std::vector<MergeInfo> mergeInfos;

    // Lv of the first row holding the id in any colour; -1 when none does.
    int GetCarlv(const std::string& carId) const;
    // Colour 1 of the first row of that level.
    std::optional<std::string> GetBaseCarIDByLv(int lv) const;
    // The four ids of the first row of that level.
    std::optional<std::array<std::string, 4>> GetAllCarsIdByLv(int lv) const;
    // The first row of that level, null when none.
    const MergeInfo* RowByLv(int lv) const;
};
CARLOT_JSON_RECORD(MergeInfos, mergeInfos)
