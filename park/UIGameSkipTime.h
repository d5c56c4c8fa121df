#pragma once
// The pop-up that cuts a slot-unlock countdown short. It knows nothing of the countdown: its
// opener shows it and then sends, on its channel, what a video does ("OnClickSkipTimeAct"), what
// finishing does ("OnClickSkipNowAct"), what to do when gems are short ("SkipFailAct"), the seconds
// left ("UpdateTimeAct") and whether the finish-now hint shows ("ShowFinishNowHandTipAct"). Every
// show forgets the previous opener's callbacks.
#include <functional>

#include "park/SkipCountdownPanel.h"

class UIGameSkipTime : public SkipCountdownPanel {
public:
    std::function<void()> OnClickSkipTime;
    std::function<void()> OnClickSkipNow;
    std::function<void()> SkipFailAct;
    std::function<int()> UpdateTimeAct;
    std::function<bool()> ShowFinishNowHandTipAct;

protected:
    void ReceiveMessage() override;
    void BeforeEntry() override;
    int SecondsLeft() override;
    bool ShowHandTip() override;
    // Charges the gems only when there is a finish to pay for.
    void OnFinishForGems() override;
    void OnFinishFree() override;
    void OnWatchedAd() override;
};
