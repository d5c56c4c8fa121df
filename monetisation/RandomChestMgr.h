#pragma once
// The six random chests: each set of six closed chests holds exactly two grand prizes (a car the
// player does not own yet, or a coin sum when no such car is left) among ordinary coin prizes;
// every chest takes one road key. The set lives in memory; keys and lifetime counters are saved.
#include <map>
#include <string>

#include "engine/core/Singleton.h"

struct ChestGrandPrize {
    std::string car_1_id;
    int car_1_lv = -1;
    std::string car_2_id;
    int car_2_lv = -1;
    int coin_1_count = -1;
    int coin_2_count = -1;
};

class RandomChestMgr {
public:
    enum class PrizeType { GemPrize = 0, GrandPrize = 1 };

    static RandomChestMgr& Instance() { return eng::Lazy<RandomChestMgr>::Get(); }

    std::map<int, std::string> ShadowIcons;
    int OpenedChestCount = 0;
    int GetedGrandPrizeCount = 0;
    ChestGrandPrize GrandPrize;

    // Chests opened in this save ("SixRandomChest_ClickedChestCount").
    static int ClickedChestCount();
    static void SetClickedChestCount(int value);
    // Gem prizes paid in this save ("SixRandomChest_GetedGem").
    static int GetedGemChestCount();
    static void SetGetedGemChestCount(int value);

    // Starts a set: counters back to 0 and the two grand prizes chosen.
    void init();
    // The kind of the next chest opened.
    PrizeType GetRandomPrize() const;
    // Pays an ordinary prize of 100 to 899 coins and returns it.
    int OnGetRandomCoin();
    // Pays 1 to 5 gems (5 the first time) with the gem pop-up and returns them.
    int OnGetRandomGem();
    // Counts an opened chest of that kind and spends its key.
    void OnClickChest(PrizeType type);
    // The silhouette picture of a car level, loaded once per level.
    std::string GetCarShadow(int lv);
};
