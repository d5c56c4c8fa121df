/*
 * Runs a round of six chests that hides two grand prizes. init clears the round and settles what
 * the grand prizes are, GetRandomPrize draws the type of the next chest, and OnClickChest records
 * the result. The draw depends on the recorded counts, so each opened chest must be recorded
 * before the next is drawn. The round's counts live in the object, while the totals of clicked
 * chests and gem chests are saved across rounds.
 */
#include "monetisation/RandomChestMgr.h"

#include "core/AssetPaths.h"
#include "core/MessageMgr.h"
#include "core/PlayerCoin.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Random.h"
#include "engine/data/PlayerPrefs.h"
#include "park/EconomyMath.h"
#include "park/MergeInfoMgr.h"

namespace {
constexpr int kChests = 6;
constexpr int kGrandPrizes = 2;
constexpr int kCoinPrizeMin = 2000;
constexpr int kCoinPrizeTop = 4000;  // excluded

PlayerPrefsManager& Prefs() {
    return PlayerPrefsManager::Instance();
}

// The top of an ordinary prize's range: small sums often, large ones now and then.
float Top(float r, float a, float b, float c, float d) {
    // With r even over 0 to 1, the four tops come up in 50, 25, 15 and 10 % of draws.
    if (r < 0.5f) return a;
    if (r < 0.75f) return b;
    if (r < 0.9f) return c;
    return d;
}
}  // namespace

int RandomChestMgr::ClickedChestCount() {
    return eng::PlayerPrefs::GetInt("SixRandomChest_ClickedChestCount", 0);
}

void RandomChestMgr::SetClickedChestCount(int value) {
    eng::PlayerPrefs::SetInt("SixRandomChest_ClickedChestCount", value);
}

int RandomChestMgr::GetedGemChestCount() {
    return eng::PlayerPrefs::GetInt("SixRandomChest_GetedGem", 0);
}

void RandomChestMgr::SetGetedGemChestCount(int value) {
    eng::PlayerPrefs::SetInt("SixRandomChest_GetedGem", value);
}

void RandomChestMgr::init() {
    OpenedChestCount = 0;
    GetedGrandPrizeCount = 0;
    GrandPrize = {};
    std::array<int, 2> lvs{0, 0};
    const std::array<std::optional<std::string>, 2> ids = MergeInfoMgr::Instance().GetCarIdForRandomChest(lvs);
    // Fills one grand prize as either a car or coins and marks the other half unused: a car has
    // coins -1, and coins have an empty id and level -1. With no car to offer, the prize is 2000
    // to 3999 coins.
    auto choose = [&](int i, std::string& id, int& lv, int& coins) {
        if (!ids[i] || ids[i]->empty()) {
            id.clear();
            lv = -1;
            coins = eng::Random::Range(kCoinPrizeMin, kCoinPrizeTop);
            return;
        }
        id = *ids[i];
        lv = lvs[i];
        coins = -1;
    };
    choose(0, GrandPrize.car_1_id, GrandPrize.car_1_lv, GrandPrize.coin_1_count);
    choose(1, GrandPrize.car_2_id, GrandPrize.car_2_lv, GrandPrize.coin_2_count);
}

RandomChestMgr::PrizeType RandomChestMgr::GetRandomPrize() const {
    const int g = GetedGrandPrizeCount;
    const int n = OpenedChestCount;
    // Both grand prizes are out, so the chests left hold gems.
    if (g > 1) return PrizeType::GemPrize;
    const float r = eng::Random::Range(0.0f, 1.0f);
    // Grand prizes left over chests left: it reaches 1 when every chest left must be one.
    const float p = n < kChests ? static_cast<float>(kGrandPrizes - g) / static_cast<float>(kChests - n) : 1.0f;
    // The first chest has 2/6, about 33 %. If four chests gave none, the chance is 2/2, so both
    // remaining chests are grand prizes.
    if (r > p) return PrizeType::GemPrize;
    // The second grand prize comes from the fourth chest on.
    return (g < 1 || n > 2) ? PrizeType::GrandPrize : PrizeType::GemPrize;
}

int RandomChestMgr::OnGetRandomCoin() {
    const float top = Top(eng::Random::Range(0.0f, 1.0f), 300, 500, 700, 900);
    // The cast drops the fraction. A first draw of 0.8, for example, sets the top at 700, and the
    // prize then lies between 100 and 700.
    const int amount = static_cast<int>(eng::Random::Range(100.0f, top));
    Prefs().SetPlayerCoin(EconomyMath::Add(Prefs().PlayerCoin(), amount));
    if (PlayerCoin* counter = PlayerCoin::Instance()) counter->UpdateCoin(Prefs().PlayerCoin());
    return amount;
}

int RandomChestMgr::OnGetRandomGem() {
    // The tops end in .99 because the cast below cuts the fraction: 2.99 gives 1 or 2 gems, and
    // 5.99 gives up to 5.
    const float top = Top(eng::Random::Range(0.0f, 1.0f), 2.99f, 3.99f, 4.99f, 5.99f);
    int gems = static_cast<int>(eng::Random::Range(1.0f, top));
    // The first gem chest ever opened pays 5 whatever was drawn. The saved count is raised only at
    // the end, since raising it earlier would skip this case.
    if (GetedGemChestCount() == 0) gems = 5;
    Prefs().SetPlayerDiamond(EconomyMath::Add(Prefs().PlayerDiamond(), gems));
    UIManager::ShowUI("UIGemRewardTip");
    MessageMgr::SendMessage("GemRewardTip", MessageKeyValue("Count", gems));
    SetGetedGemChestCount(GetedGemChestCount() + 1);
    return gems;
}

void RandomChestMgr::OnClickChest(PrizeType type) {
    if (type == PrizeType::GrandPrize) ++GetedGrandPrizeCount;
    ++OpenedChestCount;
    SetClickedChestCount(EconomyMath::Add(ClickedChestCount(), 1));
    // Each chest costs one key, and the count stops at 0 instead of going negative.
    Prefs().SetPlayerKey(std::max(0, Prefs().PlayerKey() - 1));
}

std::string RandomChestMgr::GetCarShadow(int lv) {
    // The picture path is worked out once per level and then served from the map.
    if (auto it = ShadowIcons.find(lv); it != ShadowIcons.end()) return it->second;
    std::string picture = AssetPaths::PictureAt("UISprites/random_chest/carshadow/LV" + std::to_string(lv));
    return ShadowIcons.emplace(lv, picture).first->second;
}
