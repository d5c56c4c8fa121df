/*
 * Turns the unlock timer's state into a floating widget and passes the player's clicks back to
 * that timer. State is polled: each Update copies lock state, position and time text from the
 * timer, so the clicks change only the timer or the saved guide step and the next pass redraws.
 * The skip panel gets its actions as messages holding callbacks, which run later against the same
 * timer.
 */
#include "park/ParkUnlockListener.h"

#include <functional>
#include <utility>

#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "park/PanelParts.h"
#include "park/ParksUnlockMgr.h"

namespace {
// Saved "UnlockParkGuideStep": -1 not started, then 0..3 as the player learns the unlock.
constexpr int kGuideStarted = 1;
constexpr int kGuideSkipShown = 2;
constexpr int kGuideFinished = 3;

// Steps 0 and 1 show the hand; -1, 2 and 3 do not. It therefore stays after the unlock click saves
// 1 and goes once the skip panel saves 2.
bool GuideHandShows(int step) {
    return step == 0 || step == 1;
}
}  // namespace

ParkUnlockListener::ParkUnlockListener()
    : ParkUnlockListener({[]() -> ParkUnlockTimer& { return ParksUnlockMgr::Instance(); }, true}) {}

ParkUnlockListener::ParkUnlockListener(ParkUnlockListenerConfig config) : config_(std::move(config)) {}

void ParkUnlockListener::Start() {
    PanelParts::OnClick(UnlockBtn.get(), [this] { OnClickUnlock(); });
    PanelParts::OnClick(SkipBtn.get(), [this] { OnClickSkip(); });
}

void ParkUnlockListener::OnEnable() {
    Listen();
}

void ParkUnlockListener::Update() {
    Listen();
}

void ParkUnlockListener::Listen() {
    const ParkUnlockTimer& timer = Timer();
    const bool someLocked = !timer.AllParkUnlocked();
    if (someLocked) {
        const bool counting = timer.LockingParkState() == LockingParkState::OnCountdown;
        PanelParts::SetShown(UnlockBtn.get(), !counting);
        PanelParts::SetShown(SkipBtn.get(), counting);
        transform()->SetLocalPosition(timer.CurrentParkPositionInUI());
        if (UnlockTimeText) UnlockTimeText->SetText(timer.UnlockTimeTip());
        if (LeftTimeText) LeftTimeText->SetText(timer.UnlockTimeTip());
    }
    // Outside the branch above, so the hand is also switched off when no locked slot remains.
    PanelParts::SetShown(
        UnlockParkHandTip.get(),
        someLocked && config_.withGuide && GuideHandShows(PlayerPrefsManager::Instance().UnlockParkGuide()));
    PanelParts::SetShown(gameObject(), someLocked);
}

void ParkUnlockListener::SetShowState(bool show) {
    PanelParts::SetShown(Root.get(), show);
}

void ParkUnlockListener::OnClickUnlock() {
    Timer().StartUnlock();
    MusicManager::Instance().PlayShotMusic("upgrading");
    if (!config_.withGuide) return;
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // Covers both -1 and 0, while a step of 1 or more is kept, so later unlocks do not set the
    // guide back.
    if (prefs.UnlockParkGuide() <= 0) prefs.SetUnlockParkGuide(kGuideStarted);
}

void ParkUnlockListener::OnClickSkip() {
    MusicManager::Instance().PlayShotMusic("click");
    // Shown first: showing the panel clears the acts it holds.
    UIManager::ShowUI(UITagType::UIGameSkipTime);
    const std::string channel = UITagType::UIGameSkipTime;
    // The callbacks hold copies instead of this widget, so they do not depend on it still existing
    // when the panel calls them.
    const std::function<ParkUnlockTimer&()> timer = config_.timer;
    const bool guide = config_.withGuide;
    // Only adds skipped seconds; the slot opens in a later UpdateTime. With 1200 seconds left, one
    // skip of 900 leaves 300 and a second gives -600, which opens it.
    MessageMgr::SendMessage(channel, MessageKeyValue("OnClickSkipTimeAct", std::function<void()>([timer] {
                                                         timer().SkipTime(kVideoSkipSeconds);
                                                     })));
    MessageMgr::SendMessage(
        channel, MessageKeyValue("OnClickSkipNowAct", std::function<void()>([timer, guide] {
                                     // Checked at click time, since the last slot may have opened
                                     // while the panel was up. The guide finishes either way.
                                     if (!timer().AllParkUnlocked()) timer().UnlockTimeOverInUpdate();
                                     if (guide)
                                         PlayerPrefsManager::Instance().SetUnlockParkGuide(kGuideFinished);
                                 })));
    MessageMgr::SendMessage(channel, MessageKeyValue("SkipFailAct", std::function<void()>([] {
                                                         UIManager::HideUI(UIManager::MainUI());
                                                         UIManager::ShowUI(UITagType::UIGemShop);
                                                     })));
    MessageMgr::SendMessage(
        channel,
        MessageKeyValue("UpdateTimeAct", std::function<int()>([timer] { return timer().UnlockLeftTime(); })));
    if (!guide) return;
    MessageMgr::SendMessage(
        channel, MessageKeyValue("ShowFinishNowHandTipAct", std::function<bool()>([] {
                                     return PlayerPrefsManager::Instance().UnlockParkGuide() < kGuideFinished;
                                 })));
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // Only raises the step, so a finished guide stays at 3.
    if (prefs.UnlockParkGuide() < kGuideSkipShown) prefs.SetUnlockParkGuide(kGuideSkipShown);
}

CARLOT_REGISTRATION {
    ParkUnlockListener::Register<ParkUnlockListener>("ParkUnlockListener");
}
