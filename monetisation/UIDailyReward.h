#pragma once
// The daily calendar's panel: the reward days three to a row, each claimable on its day, with the
// extra-gift boxes and their progress bar beside it.
#include <string>

#include "core/UIBase.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "monetisation/DailyRewardsMgr.h"
#include "monetisation/RewardGridContent.h"

class DailyRewardItem : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> GemRewardContent;
    eng::Ref<eng::Text> GemCount;
    eng::Ref<eng::GameObject> CarIconRewardContent;
    eng::Ref<eng::Image> CarShodowImg;
    eng::Ref<eng::Image> CarIconImg;
    eng::Ref<eng::GameObject> CarLock;
    eng::Ref<eng::Text> CarLockText;
    eng::Ref<eng::GameObject> DayLock;
    eng::Ref<eng::Text> DayText;
    eng::Ref<eng::GameObject> ClaimBtn;
    eng::Ref<eng::GameObject> Geted;
    eng::Ref<eng::GameObject> RightArrow;
    eng::Ref<eng::GameObject> LeftArrow;
    eng::Ref<eng::GameObject> UpDownArrow;
    eng::Ref<eng::GameObject> DailyClickHandTip;
    int RewardDay = 0;
    DailyRewardUnit RewardInfo;

    void Init(int index);
    void Reflesh();
    // A car colour day whose level has not been merged yet.
    bool Locked() const;
    void OnClaim();

    void Awake() override;
    void OnEnable() override { Reflesh(); }
};

class DailyRewardsContent : public RewardGridContent {
protected:
    int Count() const override;
    void InitItem(int index, eng::GameObject* item) override;
};

class UIDailyReward : public UIBase {
public:
    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnRefocused() override;
    void Update() override;
    void OnClose();
};
