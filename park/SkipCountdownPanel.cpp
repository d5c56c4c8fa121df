/*
 * Runs the common part of a skip pop-up, while the derived panel supplies the time left and
 * carries out each way of skipping. Reflesh runs every frame, so buttons, time and price follow
 * the countdown, and the panel closes itself when time runs out.
 */
#include "park/SkipCountdownPanel.h"

#include <cmath>

#include "core/AnimationUtility.h"
#include "core/GameTimeMgr.h"
#include "core/MusicManager.h"
#include "core/UIManager.h"
#include "park/EconomyMath.h"
#include "park/PanelParts.h"

int SkipCountdownPanel::GemCostFor(int seconds) {
    // The division is done in float so that a started block counts: 180 s costs 1 gem, 181 s costs
    // 2. Integer division would drop the remainder before ceil saw it.
    return EconomyMath::TruncToInt(
        std::ceil(static_cast<float>(seconds) / static_cast<float>(OneGemDecSecond)));
}

void SkipCountdownPanel::OnCreate(const std::string& UITag) {
    UIBase::OnCreate(UITag);
    PanelParts::OnReward(Child("WatchAdBtn"), [this] { OnWatchedAd(); });
    PanelParts::OnClick(Child("FinishNowFree"), [this] { OnFinishFree(); });
    PanelParts::OnClick(Child("FinishNow"), [this] { OnFinishForGems(); });
    PanelParts::OnClick(Child("Close"), [this] {
        MusicManager::Instance().PlayShotMusic("click");
        Hide();
    });
}

void SkipCountdownPanel::OnFocused() {
    BeforeEntry();
    if (eng::GameObject* root = Child("Root")) PanelEntry::ScaleIn(root->transform());
    MusicManager::Instance().PlayShotMusic("show", 2.0f);
}

void SkipCountdownPanel::Update() {
    Reflesh();
}

void SkipCountdownPanel::Reflesh() {
    const int seconds = SecondsLeft();
    // The two conditions are exact opposites, so one finish button is shown at a time; at exactly
    // 10 s it is the free one.
    PanelParts::SetShown(Child("FinishNowFree"), seconds <= kFreeBelow);
    PanelParts::SetShown(Child("FinishNow"), seconds > kFreeBelow);
    PanelParts::SetShown(Child("FInishNowHandTip"), ShowHandTip());
    if (seconds <= 0) {
        Hide();
        return;
    }
    PanelParts::SetText(Child("UpgradeTimeText"), GameTimeMgr::SecondsToHourWithDot(seconds));
    // The price is kept as well as shown, so GemCost() matches the label. Once time is out this is
    // not reached, and the last price stays.
    gemCost_ = GemCostFor(seconds);
    PanelParts::SetText(Child("GemCost"), std::to_string(gemCost_));
}

void SkipCountdownPanel::Hide() {
    UIManager::HideUI(tag_);
}
