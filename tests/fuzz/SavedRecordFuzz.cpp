// Fuzz target: a saved text as the store hands it back, read as each JSON record the game saves
// (the park, chests, energy days, finish rewards, cars being built, equipped skins, the car
// collection, challenge stars) and as the "&"-joined lists and whole numbers saved beside them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/ChestStore.h"
#include "core/WholeNumberText.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "park/CarCollectionMgr.h"
#include "park/CarsEquipMgr.h"
#include "park/CarsPrice.h"
#include "park/EnergyDaysMgr.h"
#include "park/FinishRewardMgr.h"
#include "park/ParkUnit.h"
#include "park/SavedText.h"
#include "road/ChallengePlayStarRecord.h"

namespace {
template <class T>
void Load(const std::string& text) {
    eng::PlayerPrefs::SetString("FuzzRecord", text);
    T record{};
    SavedText::LoadRecord("FuzzRecord", record);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Load<ParkUnits>(text);
    Load<Chests>(text);
    Load<PlayerEnergyDays>(text);
    Load<FinishRewardProgress>(text);
    Load<DevelopingInfos>(text);
    Load<CarsEquipInfo>(text);
    Load<CarsCollection>(text);
    Load<HighestStar>(text);
    for (const std::string& item : SavedText::Split(text)) SavedText::ParseInt(item);
    ParseWholeNumber(text);
    eng::PlayerPrefs::DeleteAll();
    return 0;
}
