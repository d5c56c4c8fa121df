#pragma once
// The extra gifts beside the daily calendar: milestone boxes that open after a number of claimed
// daily rewards and pay 5 to 9 gems each; once every box is open the count starts a new round.
#include <string>
#include <vector>

#include "core/UIButtonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class DailyExtraGift;

class DailyExtraGiftMgr {
public:
    static constexpr int ExtraRewardTotalDay = 14;

    static DailyExtraGiftMgr& Instance();

    // The boxes that registered themselves, in the order they were made.
    std::vector<eng::Ref<DailyExtraGift>> ExtraGifts;

    void RegiestDailyExtraGift(DailyExtraGift* gift);
    // After a box was opened: a new round once every box is open.
    void OnClickExtraGift();
    void ResetToNewRound();

    // Daily rewards claimed in this round; before the first round was counted, the claimed day.
    static int PlayerClaimedDailyRewardTimes();
    static void SetPlayerClaimedDailyRewardTimes(int value);
    static int PlayerExtraRewardRound();
    static void SetPlayerExtraRewardRound(int value);
    // The box of that threshold was opened in this round.
    static bool GiftClaimed(int rewardDay);
    static void SetGiftClaimed(int rewardDay, bool claimed);
};

// One milestone box: opens once RewardDay daily rewards were claimed in the round.
class DailyExtraGift : public eng::Behaviour {
public:
    int RewardDay = 0;
    eng::Ref<eng::Text> DayText;
    eng::Ref<eng::GameObject> Geted;
    eng::Ref<eng::GameObject> ClaimTip;
    eng::Ref<UIButtonAnimation> ButtonAni;

    bool CanOpen() const;
    void OnClick();
    // Back to closed for a new round.
    void ResetGift();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void WriteDay();
};

// The round's progress bar: claimed rewards out of 14.
class DailyExtraRewards : public eng::Behaviour {
public:
    eng::Ref<eng::Image> DailyExtraRewardsBarImg;
    eng::Ref<eng::Text> DailyExtraRewardsProgress;

    void Update() override;
};
