#pragma once
// The level gifts: levels 6, 11, 16, ... each carry a gift of 1 to 4 gems, taken once from the
// level list. Taking a later gift makes the earlier untaken ones go away.
#include "engine/core/Singleton.h"

class ChallengeLvGiftMgr {
public:
    static constexpr int GiftLvSpace = 5;
    static constexpr int FirstGiftLv = 6;
    // The gift is drawn from GiftMinV up to, not including, GiftMaxV.
    static constexpr int GiftMinV = 1;
    static constexpr int GiftMaxV = 5;

    static ChallengeLvGiftMgr& Instance() { return eng::Lazy<ChallengeLvGiftMgr>::Get(); }

    // The highest level whose gift was taken (-1 before any).
    int ChallengePlayGetedGiftMaxLv() const;
    void SetChallengePlayGetedGiftMaxLv(int lv);

    // Pays the level's gift once: the gems are saved, then the gem reward panel shows them.
    void GetGift(int lv);
    bool EnableShowGift(int lv) const;
    // The gift rule the level list's rows apply: a gift level above the last one taken.
    static bool HasGift(int lv, int getedGiftMaxLv);
};
