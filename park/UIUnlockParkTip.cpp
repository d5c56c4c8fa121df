/*
 * Offers to unlock a park slot by waiting or by watching a video, and passes either choice to the
 * timer it was given. A video reward only raises a flag; the next Update clears it, unlocks and
 * closes the panel. The waiting time is read once, on focus.
 */
#include "park/UIUnlockParkTip.h"

#include <utility>

#include "core/AnimationUtility.h"
#include "core/MusicManager.h"
#include "core/UIManager.h"
#include "park/PanelParts.h"
#include "park/ParksUnlockMgr.h"

UIUnlockParkTip::UIUnlockParkTip()
    : UIUnlockParkTip([]() -> ParkUnlockTimer& { return ParksUnlockMgr::Instance(); }) {}

UIUnlockParkTip::UIUnlockParkTip(std::function<ParkUnlockTimer&()> timer) : timer_(std::move(timer)) {}

void UIUnlockParkTip::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PanelParts::OnClick(Child("UnlockByTime"), [this] {
        timer_().StartUnlock();
        UIManager::HideUI(tag_);
        MusicManager::Instance().PlayShotMusic("click");
    });
    PanelParts::OnClick(Child("Close"), [this] {
        UIManager::HideUI(tag_);
        MusicManager::Instance().PlayShotMusic("click");
    });
    PanelParts::OnReward(Child("UnlockByVideo"), [this] { UnlockedByVideo = true; });
}

void UIUnlockParkTip::OnFocused() {
    if (eng::GameObject* root = Child("Root")) PanelEntry::SlideUp(root->transform());
    // A reward flag left over from an earlier showing must not unlock a slot this time.
    UnlockedByVideo = false;
    PanelParts::SetText(Child("TimeTip"), "in " + timer_().UnlockTimeTip());
    MusicManager::Instance().PlayShotMusic("show");
}

void UIUnlockParkTip::Update() {
    if (!UnlockedByVideo) return;
    // Cleared first, so one reward leads to one unlock.
    UnlockedByVideo = false;
    timer_().UnlockNowInLock();
    UIManager::HideUI(tag_);
}

CARLOT_REGISTER_PANEL(UIUnlockParkTip)
