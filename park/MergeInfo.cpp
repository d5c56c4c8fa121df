/*
 * Searches a park's level table in both directions, from a car id to its level and from a level to
 * its ids, by a linear scan in which the first match wins.
 */
#include "park/MergeInfo.h"

int MergeInfos::GetCarlv(const std::string& carId) const {
    // A row may leave a colour blank, and an empty id would match that blank.
    if (carId.empty()) return -1;
    for (const MergeInfo& row : mergeInfos) {
        for (const std::string& id : row.Colors()) {
            if (id == carId) return row.Lv;
        }
    }
    return -1;
}

const MergeInfo* MergeInfos::RowByLv(int lv) const {
    for (const MergeInfo& row : mergeInfos) {
        if (row.Lv == lv) return &row;
    }
    return nullptr;
}

std::optional<std::string> MergeInfos::GetBaseCarIDByLv(int lv) const {
    const MergeInfo* row = RowByLv(lv);
    if (!row) return std::nullopt;
    return row->car_color1;
}

std::optional<std::array<std::string, 4>> MergeInfos::GetAllCarsIdByLv(int lv) const {
    const MergeInfo* row = RowByLv(lv);
    if (!row) return std::nullopt;
    return row->Colors();
}
