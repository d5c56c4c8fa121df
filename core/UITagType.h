/*
 * Gives panel tags named constants and declares the lookup from a tag to its folder and layer.
 * Code passes the constants around as plain text, while All and Find supply the rest of a tag's
 * data. The constants carry nothing but their text, so folder and layer have to be provided where
 * the table is defined.
 */
#pragma once
// The panel tags: each names its panel class and its template. With each tag goes the folder its
// template is loaded from and the layer it is stacked in.
#include <string>
#include <vector>

// The values are explicit and rise from Lowest to Highest with uneven gaps, so use the names and
// never count on neighbouring layers being one apart.
enum class UILayer { Lowest = 0, Low = 1, Middle = 50, High = 500, Highest = 1000 };

// One row of the tag table. The struct owns neither text, so both pointers must refer to strings
// that outlive the row, as string literals do.
struct UITagInfo {
    const char* tag;
    const char* folder;  // "" for the pre-placed missions panel
    UILayer layer;
};

namespace UITagType {
// The # operator turns the identifier into its own text: CARLOT_UI_TAG(UIShop) yields a constant
// UIShop equal to "UIShop", so the two cannot drift apart, and renaming one changes the text that
// is looked up. Compare tags as std::string, since == on two const char* compares addresses.
#define CARLOT_UI_TAG(name) inline constexpr const char* name = #name;
CARLOT_UI_TAG(UIPlay)
CARLOT_UI_TAG(UICollection)
CARLOT_UI_TAG(UIInformation)
CARLOT_UI_TAG(UIOneChanceOffer)
CARLOT_UI_TAG(UINewCarUnlock)
CARLOT_UI_TAG(UIFinished)
CARLOT_UI_TAG(UILoading)
CARLOT_UI_TAG(UIGuide)
CARLOT_UI_TAG(UIOffline)
CARLOT_UI_TAG(UILackOfMoney)
CARLOT_UI_TAG(UIUnlockPark)
CARLOT_UI_TAG(UISetting)
CARLOT_UI_TAG(UIRate)
CARLOT_UI_TAG(UIAddAutoMergeTime)
CARLOT_UI_TAG(UINoads)
CARLOT_UI_TAG(UINoadsFailed)
CARLOT_UI_TAG(UIShop)
CARLOT_UI_TAG(UIRank)
CARLOT_UI_TAG(UINickname)
CARLOT_UI_TAG(UIRandomRoll)
CARLOT_UI_TAG(UIRolledCoin)
CARLOT_UI_TAG(UIRolledCar)
CARLOT_UI_TAG(UIPrivateTip)
CARLOT_UI_TAG(UIGameMission)
CARLOT_UI_TAG(UILuckyUpgrade)
CARLOT_UI_TAG(UICarMarket)
CARLOT_UI_TAG(UIGemShop)
CARLOT_UI_TAG(UIUnlockParkTip)
CARLOT_UI_TAG(UIBuyAutoMerge)
CARLOT_UI_TAG(UILanguage)
CARLOT_UI_TAG(UISelectView)
CARLOT_UI_TAG(UIBonusRoad)
CARLOT_UI_TAG(UIStartLoading)
CARLOT_UI_TAG(UIMidLoading)
CARLOT_UI_TAG(UIMonsterPlay)
CARLOT_UI_TAG(UIMonsterSelectView)
CARLOT_UI_TAG(UIMonsterNewCarUnlock)
CARLOT_UI_TAG(UIMonsterUnlockParkTip)
CARLOT_UI_TAG(UIMonsterCollection)
CARLOT_UI_TAG(UIMonsterCarMarket)
CARLOT_UI_TAG(UIMonsterFinished)
CARLOT_UI_TAG(UIGemRewardTip)
CARLOT_UI_TAG(UISpecialEvent)
CARLOT_UI_TAG(UIEnergyShop)
CARLOT_UI_TAG(UIMonsterLuckyUpgrade)
CARLOT_UI_TAG(UIMonsterLackOfMoney)
CARLOT_UI_TAG(UIExitGame)
CARLOT_UI_TAG(UIDailyReward)
CARLOT_UI_TAG(UICarsOffer)
CARLOT_UI_TAG(UIFinishTop)
CARLOT_UI_TAG(UIDistanceRecord)
CARLOT_UI_TAG(UIFailTip)
CARLOT_UI_TAG(UIGetMoreGems)
CARLOT_UI_TAG(UIChallengePlayFinish)
CARLOT_UI_TAG(UISkipDeveloping)
CARLOT_UI_TAG(UIMonsterSkipDeveloping)
CARLOT_UI_TAG(UIGameSkipTime)
CARLOT_UI_TAG(UIPassModeStart)
CARLOT_UI_TAG(UIPassModePlay)
CARLOT_UI_TAG(UIPMScoreRecord)
CARLOT_UI_TAG(UIPMSelectView)
CARLOT_UI_TAG(UIPMDistanceRecord)
CARLOT_UI_TAG(UIPMChallengePlayFinish)
CARLOT_UI_TAG(UIDailyDeal)
CARLOT_UI_TAG(UILimitedOffer)
CARLOT_UI_TAG(UITrelmFinished)
CARLOT_UI_TAG(UIAdsShowTip)
CARLOT_UI_TAG(UILimitedNoads)
CARLOT_UI_TAG(UISixRandomChest)
CARLOT_UI_TAG(UIMonsterUnlockPark)
CARLOT_UI_TAG(UINoNetwork)
CARLOT_UI_TAG(UILackCoins)
CARLOT_UI_TAG(UIMonsterLackCoins)
CARLOT_UI_TAG(UIStart)
CARLOT_UI_TAG(UIGamePlay)
CARLOT_UI_TAG(UIGameFinish)
CARLOT_UI_TAG(UIGameFailed)
CARLOT_UI_TAG(UIGameGuide)
CARLOT_UI_TAG(UIGameOffline)
CARLOT_UI_TAG(UICarCollection)
CARLOT_UI_TAG(UIPiggyBank)
CARLOT_UI_TAG(UIPurchaseSuccess)
CARLOT_UI_TAG(UILimitedTimeOffer)
CARLOT_UI_TAG(UICoolDown)
CARLOT_UI_TAG(UIPlayView)
CARLOT_UI_TAG(UIGamePrivacy)
#undef CARLOT_UI_TAG

// All 86 tags in declaration order, with folder and layer.
const std::vector<UITagInfo>& All();
// nullptr for a text that is no tag.
const UITagInfo* Find(const std::string& tag);
}  // namespace UITagType
