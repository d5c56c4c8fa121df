#pragma once
// One row of a shown ranking list.
#include <string>

namespace GameStruct {

struct HighestLevel {
    std::string UserId;
    int Level = 0;
    std::string County;  // three-letter country code
    std::string Nickname;
    float MaxDistance = 0;  // a whole number of metres
    int PlayerRank = 0;     // position in the shown list, from 1
    bool IsPlayerSelf = false;
};

}  // namespace GameStruct
