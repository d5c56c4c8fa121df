/*
 * Runs two pop-ups that hand out auto-merge time, UIBuyAutoMerge and the older UIAddAutoMergeTime.
 * Both offer a free claim and a rewarded video; the first can also sell time for gems.
 * AutoMergeMgr keeps the running time and the free claim's cool-down, and the panels read them
 * every frame and pass seconds back. The FreeAutoMergeClicked flag, set by the first panel's free
 * claim, decides which minutes and buttons its next showing offers. A successful claim hides its
 * panel.
 */
#include "park/UIBuyAutoMerge.h"

#include <cmath>

#include "core/AnimationUtility.h"
#include "core/FirebaseEventMgr.h"
#include "core/GameMode.h"
#include "core/GameTimeMgr.h"
#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "core/UIManager.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "park/AutoMergeMgr.h"
#include "park/MergeCarUpgradeMgr.h"
#include "park/PanelParts.h"
#include "park/PopupKit.h"
#include "road/MissionMgr.h"

namespace {

// The mission counting auto-merge time taken.
constexpr int kAutoMergeMissionId = 5;
// The decoration's turn per frame, in degrees.
constexpr float kRoundTurn = -1.5f;
// How far below its resting place the revealed item starts, in local units; the next constant is
// the length of the slide in seconds.
constexpr float kUnlockSlide = 76.0f;
constexpr float kUnlockSlideTime = 0.4f;

RemoteConfigMgr& Remote() {
    return RemoteConfigMgr::Instance();
}

AutoMergeMgr& Merge() {
    return AutoMergeMgr::Instance();
}

// "+5 mn": the whole minutes of a remote setting.
std::string Minutes(float minutes) {
    return "+" + std::to_string(static_cast<int>(std::trunc(minutes))) + " mn";
}

void Turn(const UIBase& ui) {
    if (eng::Transform* round = PopupKit::TransformOf(ui, "RoundTrf")) round->Rotate({0, 0, 1}, kRoundTurn);
}

void CountMission() {
    MissionMgr::Instance().UpdateMissionProgress(kAutoMergeMissionId, 1);
}

}  // namespace

int UIBuyAutoMerge::AutoMergeTime() {
    // The minutes are multiplied before truncation, so a setting of 2.5 grants 150 s, although the
    // label made by Minutes reads "+2 mn".
    return static_cast<int>(std::trunc(Remote().AutoMergeVideoTime() * 60.0f));
}

void UIBuyAutoMerge::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PopupKit::OnClick(*this, "Close", [this] { OnClose(); });
    PopupKit::OnClick(*this, "FreeBtn", [this] { OnClickFree(); });
    PopupKit::OnClick(*this, "GemBtn", [this] { OnClickGem(); });
    PanelParts::OnReward(Child("VideoBtn"), [this] { OnVideoReward(); });
}

void UIBuyAutoMerge::ShowTimes() {
    AutoMergeMgr& merge = Merge();
    PopupKit::SetText(
        *this, "TimeTipText",
        merge.EnableAutoMerge() ? GameTimeMgr::SecondToMinute(merge.AutoMergeLeftSeconds()) : "00:00");
    // The cool-down text is written only while a free claim is barred; otherwise the label keeps
    // its last value.
    if (!merge.EnableAddFreeMergeTime())
        PopupKit::SetText(*this, "FreeRefleshTime",
                          GameTimeMgr::SecondsToHour(merge.FreeMergeTimeRefleshLeftSeconds()));
}

void UIBuyAutoMerge::OnFocused() {
    const bool monster = GameMode::IsMonster();
    PopupKit::SetShown(*this, "MonsterBG", monster);
    PopupKit::SetShown(*this, "FCBG", !monster);
    ShowTimes();
    // Read once for this showing, the flag selects both the free minutes on the label and the
    // buttons below.
    const bool claimed = FreeAutoMergeClicked() != 0;
    PopupKit::SetText(*this, "VideoTimeText", Minutes(Remote().AutoMergeVideoTime()));
    PopupKit::SetText(
        *this, "FreeTimeText",
        Minutes(claimed ? Remote().cfg_autoMerge_v4_2ndFreeTime_mn() : Remote().AutoMergeFreeTime()));
    PopupKit::Sound("show");
    // The buttons are chosen here only: the second free claim is either on (free claim or its
    // cool-down) or off, where the gem purchase takes the free button's place after the first claim.
    const bool secondFree = Remote().cfg_autoMerge_v4_2ndFreeTime_enable() == 1;
    const bool available = Merge().EnableAddFreeMergeTime();
    PopupKit::SetShown(*this, "FreeTimeTip", !available && secondFree);
    // Once claimed, with the second claim off (0) and no cool-down running, the free button is
    // hidden and the gem button shown. With the second claim on (1) and a cool-down running, only
    // the tip is shown.
    PopupKit::SetShown(*this, "FreeBtn", available && !(claimed && !secondFree));
    PopupKit::SetShown(*this, "GemBtn", claimed && Remote().cfg_autoMerge_v4_2ndFreeTime_enable() == 0);
    if (eng::Transform* root = PopupKit::TransformOf(*this, "Root")) {
        // An entry animation still running from an earlier showing is stopped, so that two tweens
        // do not move the root at once.
        eng::Tweens::Kill(root);
        PanelEntry::SlideUp(root);
    }
}

void UIBuyAutoMerge::Update() {
    ShowTimes();
    Turn(*this);
    PopupKit::SetShown(*this, "HandTip", FreeAutoMergeClicked() == 0);
}

void UIBuyAutoMerge::OnClose() {
    UIManager::HideUI(tag_);
    PopupKit::Sound("click");
}

void UIBuyAutoMerge::OnClickFree() {
    // The budget picks the first-claim minutes from the flag as it stands before this claim.
    Merge().OnClickFreeMergeTime();
    UIManager::HideUI(tag_);
    CountMission();
    // From the next showing on, OnFocused takes the panel as claimed, and the hand tip stays
    // hidden.
    SetFreeAutoMergeClicked(1);
}

void UIBuyAutoMerge::OnClickGem() {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // A balance equal to the price is enough. When it is short, nothing is spent and the gem shop
    // opens in place of both this panel and the home panel.
    if (prefs.PlayerDiamond() < GemCost) {
        PopupKit::Sound("NoMoney");
        UIManager::HideUI(tag_);
        PopupKit::HideMainUI();
        UIManager::ShowUI(UITagType::UIGemShop);
        return;
    }
    PopupKit::Sound("costCoin");
    prefs.SetPlayerDiamond(prefs.PlayerDiamond() - GemCost);
    // Bought time does not count towards the auto-merge mission, unlike the free claim and the
    // video.
    Merge().AddAutoMergeTime(GemSeconds);
    UIManager::HideUI(tag_);
}

void UIBuyAutoMerge::OnVideoReward() {
    Merge().AddAutoMergeTime(AutoMergeTime());
    UIManager::HideUI(tag_);
    CountMission();
    FirebaseEventMgr::Instance().LogFirebaseAnalytics("ev_rew_autoMerge");
}

// ---- the older variant

void UIAddAutoMergeTime::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    auto close = [this] { UIManager::HideUI(tag_); };
    PopupKit::OnClick(*this, "Close", close);
    PopupKit::OnClick(*this, "FreeTimeTip", close);
    PopupKit::OnClick(*this, "FreeTimeMerge", [this] { OnClickFree(); });
    PanelParts::OnReward(Child("AddTimeByVideo"), [this] { OnVideoReward(); });
}

// Called on every frame as well as on focus, so the free button replaces the tip as soon as the
// cool-down ends, even while the panel is open.
void UIAddAutoMergeTime::ShowFreeClaim() {
    AutoMergeMgr& merge = Merge();
    const bool available = merge.EnableAddFreeMergeTime();
    PopupKit::SetShown(*this, "FreeTimeTip", !available);
    PopupKit::SetShown(*this, "FreeTimeMerge", available);
    if (!available)
        PopupKit::SetText(*this, "TimeTipText",
                          GameTimeMgr::SecondsToHour(merge.FreeMergeTimeRefleshLeftSeconds()));
}

void UIAddAutoMergeTime::OnFocused() {
    // These three stay hidden until the entry animation ends; reveal then shows Close and one of
    // the other two.
    PopupKit::SetShown(*this, "BtnContent", false);
    PopupKit::SetShown(*this, "Close", false);
    PopupKit::SetShown(*this, "UnlockTipText", false);
    const int startLv = Remote().AutoMergeStartLv();
    const bool unlocked = MergeCarUpgradeMgr::Instance().MergedOutCarMaxLv() >= startLv;
    PopupKit::SetText(*this, "UnlockTipText",
                      "Need Car <color=#FFF046>Lv" + std::to_string(startLv) + "</color> to Unlock");
    PopupKit::SetText(*this, "MergeTimeByVideo",
                      "+" + std::to_string(Remote().MergeTimeByVideo()) + " Minutes");
    ShowFreeClaim();
    // The unlocked state is captured by value, because the lambda may run after OnFocused has
    // returned.
    auto reveal = [this, unlocked] {
        PopupKit::SetShown(*this, "Close", true);
        const char* shown = unlocked ? "BtnContent" : "UnlockTipText";
        PopupKit::SetShown(*this, shown, true);
        ShowDownUpAnimation(PopupKit::TransformOf(*this, shown), kUnlockSlide, kUnlockSlideTime, {});
    };
    if (eng::Transform* root = PopupKit::TransformOf(*this, "Root")) {
        eng::Tweens::Kill(root);
        PanelEntry::PopIn(root, reveal);
    } else {
        // Without a root there is no animation to wait for, and unless reveal ran here the panel
        // would stay without its Close button.
        reveal();
    }
    PopupKit::Sound("PopUp_1");
    FirebaseEventMgr::Instance().LogFirebaseAnalytics("ev_click_autoMerge");
}

void UIAddAutoMergeTime::Update() {
    ShowFreeClaim();
    Turn(*this);
}

void UIAddAutoMergeTime::OnClickFree() {
    Merge().OnClickFreeMergeTime();
    UIManager::HideUI(tag_);
    CountMission();
}

void UIAddAutoMergeTime::OnVideoReward() {
    // This remote setting is in whole minutes, while AddAutoMergeTime is given seconds.
    Merge().AddAutoMergeTime(Remote().MergeTimeByVideo() * 60);
    UIManager::HideUI(tag_);
    CountMission();
}

void UIAddAutoMergeTime::ShowDownUpAnimation(eng::Transform* trf, float distance, float time,
                                             std::function<void()> completedAct) {
    if (!trf) {
        // The callback runs even with nothing to slide, so a caller waiting for it is not left
        // hanging.
        if (completedAct) completedAct();
        return;
    }
    // A slide still running is finished first, so the object's place is where it rests.
    eng::Tweens::Kill(trf, true);
    eng::Vector3 place = trf->localPosition();
    // The object jumps down first and then slides back to its place: resting at y 100 with a
    // distance of 76, it starts at 24 and ends at 100.
    trf->SetLocalPosition({place.x, place.y - distance, place.z});
    eng::Tween slide = eng::Tweens::DOLocalMoveY(trf, place.y, time);
    if (completedAct) slide.OnComplete(std::move(completedAct));
}

// Registration ties both panel classes to the UI system from this one source file.
CARLOT_REGISTER_PANEL(UIBuyAutoMerge)
CARLOT_REGISTER_PANEL(UIAddAutoMergeTime)
