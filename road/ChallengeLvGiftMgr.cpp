/*
 * Whether a level offers a gift follows from its number and one saved value, the highest level
 * taken.
 */
#include "road/ChallengeLvGiftMgr.h"

#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Random.h"
#include "engine/data/PlayerPrefs.h"
#include "park/EconomyMath.h"

int LevelGiftStore::GetedGiftMaxLv() const {
    return eng::PlayerPrefs::GetInt(key_, -1);
}

void LevelGiftStore::SetGetedGiftMaxLv(int lv) {
    eng::PlayerPrefs::SetInt(key_, lv);
}

bool LevelGiftStore::HasGift(int lv, int getedGiftMaxLv) {
    // Level 11 passes as (11 - 6) % 5 is 0. The lower bound is needed because level 1 also divides
    // evenly: -5 % 5 is 0.
    return lv >= FirstGiftLv && (lv - FirstGiftLv) % GiftLvSpace == 0 && lv > getedGiftMaxLv;
}

bool LevelGiftStore::EnableShowGift(int lv) const {
    return HasGift(lv, GetedGiftMaxLv());
}

void LevelGiftStore::GetGift(int lv) {
    if (lv <= GetedGiftMaxLv()) return;
    // Marked before the gems are added, so a repeated call for this level returns above.
    SetGetedGiftMaxLv(lv);
    const int gems = eng::Random::Range(GiftMinV, GiftMaxV);
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetPlayerDiamond(EconomyMath::Add(prefs.PlayerDiamond(), gems));
    UIManager::ShowUI("UIGemRewardTip");
    MessageMgr::SendMessage("GemRewardTip", {"Count", gems});
    MessageMgr::SendMessage("GemRewardTip", {"HideCurrencyWithSelf", true});
}
