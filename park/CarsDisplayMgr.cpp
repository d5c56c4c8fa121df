/*
 * Keeps revealed car ids both in memory, for lookups, and as one saved text under the store's key.
 * DisplayCar extends both copies in step. LoadConfig has to come first, or ids saved earlier would
 * count as new.
 */
#include "park/CarsDisplayMgr.h"

#include <algorithm>
#include <utility>

#include "engine/core/Singleton.h"
#include "engine/data/PlayerPrefs.h"
#include "park/SavedText.h"

CarsDisplayStore::CarsDisplayStore(std::string key) : key_(std::move(key)) {}

void CarsDisplayStore::LoadConfig() {
    // Expects an empty list, since nothing is cleared before appending.
    for (std::string& id : SavedText::Split(eng::PlayerPrefs::GetString(key_, "")))
        displayedIds_.push_back(std::move(id));
}

void CarsDisplayStore::DisplayCar(const std::string& cid) {
    if (cid.empty() || CarDisplay(cid)) return;
    displayedIds_.push_back(cid);
    eng::PlayerPrefs::SetString(key_, SavedText::Append(eng::PlayerPrefs::GetString(key_, ""), cid));
}

bool CarsDisplayStore::CarDisplay(const std::string& cid) const {
    return std::find(displayedIds_.begin(), displayedIds_.end(), cid) != displayedIds_.end();
}

CarsDisplayMgr& CarsDisplayMgr::Instance() {
    return eng::Lazy<CarsDisplayMgr>::Get();
}

CarsDisplayMgr::CarsDisplayMgr() : CarsDisplayStore("DisplayedCarIds") {}
