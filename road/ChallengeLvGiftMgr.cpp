#include "road/ChallengeLvGiftMgr.h"

#include "core/MessageMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Random.h"
#include "engine/data/PlayerPrefs.h"
#include "park/EconomyMath.h"

namespace {
constexpr const char* kGetedGiftKey = "ChallengePlayGetedGiftMaxLv";
}

int ChallengeLvGiftMgr::ChallengePlayGetedGiftMaxLv() const {
    return eng::PlayerPrefs::GetInt(kGetedGiftKey, -1);
}

void ChallengeLvGiftMgr::SetChallengePlayGetedGiftMaxLv(int lv) {
    eng::PlayerPrefs::SetInt(kGetedGiftKey, lv);
}

bool ChallengeLvGiftMgr::HasGift(int lv, int getedGiftMaxLv) {
    return lv >= FirstGiftLv && (lv - FirstGiftLv) % GiftLvSpace == 0 && lv > getedGiftMaxLv;
}

bool ChallengeLvGiftMgr::EnableShowGift(int lv) const {
    return HasGift(lv, ChallengePlayGetedGiftMaxLv());
}

void ChallengeLvGiftMgr::GetGift(int lv) {
    if (lv <= ChallengePlayGetedGiftMaxLv()) return;
    SetChallengePlayGetedGiftMaxLv(lv);
    const int gems = eng::Random::Range(GiftMinV, GiftMaxV);
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetPlayerDiamond(EconomyMath::Add(prefs.PlayerDiamond(), gems));
    UIManager::ShowUI("UIGemRewardTip");
    MessageMgr::SendMessage("GemRewardTip", {"Count", gems});
    MessageMgr::SendMessage("GemRewardTip", {"HideCurrencyWithSelf", true});
}
