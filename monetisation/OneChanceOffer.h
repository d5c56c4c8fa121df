#pragma once
// Opens the one-chance car offer for a car the collection has not shown yet; nothing in the game
// calls it.
#include <string>

#include "engine/core/Singleton.h"

class OneChanceOffer {
public:
    static OneChanceOffer& Instance() { return eng::Lazy<OneChanceOffer>::Get(); }
    void ShowOneChanceOffer(const std::string& cid, int carLv, bool fromMerge);
};
