#pragma once
// The level gifts: levels 6, 11, 16, ... each carry a gift of 1 to 4 gems, taken once from the
// level list. Taking a later gift makes the earlier untaken ones go away. LevelGiftStore is written
// once; the main mode and the Pass mode each keep their highest taken level under their own key.
#include <string>
#include <utility>

#include "engine/core/Singleton.h"

class LevelGiftStore {
public:
    static constexpr int GiftLvSpace = 5;
    static constexpr int FirstGiftLv = 6;
    // The gift is drawn from GiftMinV up to, not including, GiftMaxV.
    static constexpr int GiftMinV = 1;
    static constexpr int GiftMaxV = 5;

    explicit LevelGiftStore(std::string key) : key_(std::move(key)) {}

    // The highest level whose gift was taken (-1 before any).
    int GetedGiftMaxLv() const;
    void SetGetedGiftMaxLv(int lv);

    // Pays the level's gift once: the gems are saved, then the gem reward panel shows them.
    void GetGift(int lv);
    bool EnableShowGift(int lv) const;
    // The gift rule the level list's rows apply: a gift level above the last one taken.
    static bool HasGift(int lv, int getedGiftMaxLv);

private:
    std::string key_;
};

class ChallengeLvGiftMgr : public LevelGiftStore {
public:
    static ChallengeLvGiftMgr& Instance() { return eng::Lazy<ChallengeLvGiftMgr>::Get(); }
    ChallengeLvGiftMgr() : LevelGiftStore("ChallengePlayGetedGiftMaxLv") {}

    int ChallengePlayGetedGiftMaxLv() const { return GetedGiftMaxLv(); }
    void SetChallengePlayGetedGiftMaxLv(int lv) { SetGetedGiftMaxLv(lv); }
};
