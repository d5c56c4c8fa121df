/*
 * Keeps five callbacks that the opener sends as messages and runs them when the base panel asks
 * for the time, the hint or one of the three ways to skip. BeforeEntry empties them, so the opener
 * has to send its set after that point. Each callback may be missing, and each use checks for
 * that. The ones that act are copied to a local first, because running them or hiding the panel
 * may replace the members.
 */
#include "park/UIGameSkipTime.h"

#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "park/EconomyMath.h"

namespace {
// A message value that is a callback of that kind; anything else (or none) clears it.
template <class Fn>
Fn CallbackOf(const MessageKeyValue& kv) {
    const Fn* fn = kv.Get<Fn>();
    return fn ? *fn : Fn();
}
}  // namespace

void UIGameSkipTime::ReceiveMessage() {
    // Keys outside this list are ignored, and sending a known key again replaces its callback.
    ReceiveMsg(tag_, [this](const MessageKeyValue& kv) {
        if (kv.key == "OnClickSkipTimeAct") {
            OnClickSkipTime = CallbackOf<std::function<void()>>(kv);
        } else if (kv.key == "OnClickSkipNowAct") {
            OnClickSkipNow = CallbackOf<std::function<void()>>(kv);
        } else if (kv.key == "SkipFailAct") {
            SkipFailAct = CallbackOf<std::function<void()>>(kv);
        } else if (kv.key == "UpdateTimeAct") {
            UpdateTimeAct = CallbackOf<std::function<int()>>(kv);
        } else if (kv.key == "ShowFinishNowHandTipAct") {
            ShowFinishNowHandTipAct = CallbackOf<std::function<bool()>>(kv);
        }
    });
}

void UIGameSkipTime::BeforeEntry() {
    OnClickSkipTime = nullptr;
    OnClickSkipNow = nullptr;
    SkipFailAct = nullptr;
    UpdateTimeAct = nullptr;
    ShowFinishNowHandTipAct = nullptr;
}

int UIGameSkipTime::SecondsLeft() {
    // With no countdown callback the time left reads as zero.
    return UpdateTimeAct ? UpdateTimeAct() : 0;
}

bool UIGameSkipTime::ShowHandTip() {
    return ShowFinishNowHandTipAct && ShowFinishNowHandTipAct();
}

void UIGameSkipTime::OnFinishForGems() {
    // Gems buy a finish; with no finish to run the player keeps them.
    if (!OnClickSkipNow) {
        eng::Log::Warning("The skip panel has no finish to sell; nothing is charged");
        Hide();
        return;
    }
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // A balance equal to the cost is enough: the purchase leaves zero gems.
    if (prefs.PlayerDiamond() >= GemCost()) {
        // The cost is widened to 64 bits before it is negated, and the gems are gone from the
        // balance before the finish runs.
        prefs.SetPlayerDiamond(EconomyMath::Add(prefs.PlayerDiamond(), -int64_t{GemCost()}));
        const std::function<void()> finish = OnClickSkipNow;  // a callback may reconfigure the panel
        finish();
        MusicManager::Instance().PlayShotMusic("costCoin");
        Hide();
        return;
    }
    MusicManager::Instance().PlayShotMusic("NoMoney");
    // Copied before Hide and called after it, so whatever the callback opens comes up once this
    // panel has been told to hide.
    const std::function<void()> fail = SkipFailAct;
    Hide();
    if (fail) fail();
}

void UIGameSkipTime::OnFinishFree() {
    // No gems are touched on this path, and the panel hides even when there is no finish to run.
    const std::function<void()> finish = OnClickSkipNow;
    if (finish) finish();
    Hide();
    MusicManager::Instance().PlayShotMusic("click");
}

// Unlike the two finishes, this does not hide the panel; it only runs the opener's skip.
void UIGameSkipTime::OnWatchedAd() {
    const std::function<void()> skip = OnClickSkipTime;
    if (skip) skip();
}

CARLOT_REGISTER_PANEL(UIGameSkipTime)
