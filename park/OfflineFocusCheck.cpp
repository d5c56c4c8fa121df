/*
 * Turns a focus loss and the gain after it into at most one opening of the offline panel.
 */
#include "park/OfflineFocusCheck.h"

#include "core/UIManager.h"
#include "park/OfflineMgr.h"
#include "park/SavedStamp.h"

bool OfflineFocusCheck::OnApplicationFocus(bool focus) {
    if (!focus) {
        LostFocusTime = GameTime();
        return false;
    }
    if (!LostFocusTime) return false;
    const int away = SavedStamp::ElapsedSeconds(*LostFocusTime);
    // Cleared before the remaining tests, so a second gain without a new loss stops at the check
    // above.
    LostFocusTime.reset();
    if (away < kMinSecondsAway) return false;
    if (UIManager::IsUIActiveByTag(UITagType::UIGameOffline)) return false;
    if (OfflineMgr::Instance().GetOfflineReward() < OfflineMgr::MinCoin) return false;
    UIManager::ShowUI(UITagType::UIGameOffline);
    return true;
}
