#pragma once
// What a car level brings on the road: its share of the fuel total, its durability and its share
// of the level reward bonus. One table for the normal and Monster cars, one for the Pass cars.
#include <optional>
#include <vector>

#include "engine/data/Json.h"

struct LvBuff {
    int Merge_Lv = 0;
    float Fuel = 0;
    float Durability = 0;
    float Offline = 0;
};
CARLOT_JSON_RECORD(LvBuff, Merge_Lv, Fuel, Durability, Offline)

struct LvsBuff {
    std::vector<LvBuff> LvBuffs;
};
CARLOT_JSON_RECORD(LvsBuff, LvBuffs)

class LvsBuffMgr {
public:
    static LvsBuffMgr& Instance();

    // "Data/LvsBuff" and "Data/PMLvsBuff".
    void LoadConfig();
    std::optional<LvBuff> GetBuffByLv(int lv) const;
    std::optional<LvBuff> GetPMBuffByLv(int lv) const;

    const ::LvsBuff& LvsBuff() const { return lvsBuff_; }
    const ::LvsBuff& PMLvsBuff() const { return pmLvsBuff_; }

private:
    ::LvsBuff lvsBuff_;
    ::LvsBuff pmLvsBuff_;
};
