#pragma once
// The ranking panel's loading view: counts down from 10 seconds and, at every 10-second mark,
// sends the awaited request again when the leaderboard client is idle.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class RankLoading : public eng::Behaviour {
public:
    static constexpr float kRetrySeconds = 10.0f;

    eng::Ref<eng::GameObject> LoadingText;
    eng::Ref<eng::GameObject> LoadFailedTip;
    float PassedTime = 0;
    int DotCount = 3;
    std::array<std::string, 4> DotsStr{"", ".", "..", "..."};
    std::function<void()> ReDoAct;

    void ResetLoading();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowCountdown(int seconds);
};

// One tab of the ranking panel: its selected and released looks.
class RankTapState : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> Release;
    eng::Ref<eng::GameObject> Selected;
    eng::Ref<eng::GameObject> SelectedText;
    eng::Ref<eng::GameObject> ReleaseText;

    // Shows the selected or the released look; with changeSibling a selected tab is drawn on top.
    void SetTapState(bool selected, bool changeSibling);
};
