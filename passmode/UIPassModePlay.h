#pragma once
// The Pass driving screen: distance and record (record run) or level and time left (challenge),
// the fuel bar with its boost look, the durability bar, the rating pop-ups of passed oncoming cars,
// the time tips, the slow-down hint and a Home button that ends the run. PlayRate is the rating
// pop-up; SlowDownGuide points the hand of the slow-down hint while the game is paused.
#include <string>
#include <vector>

#include "core/UIBase.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class PlayRate : public eng::Behaviour {
public:
    static constexpr float kRiseSeconds = 0.35f;
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr float kLeaveSeconds = 0.5f;

    eng::Ref<eng::Transform> RateRoot;
    std::vector<eng::Ref<eng::GameObject>> RateTrfs;  // 0 pass, 1 near miss
    eng::Ref<eng::GameObject> ComboText;
    eng::Ref<eng::GameObject> ScoreText;
    eng::Ref<eng::GameObject> OilTip;
    eng::Ref<eng::GameObject> OilRateText;
    eng::Vector3 RootPosition;
    eng::Ref<eng::GameObject> PreTrf;

    void ShowRate(int rate);
    void ShowOilInfo(float oilRate);
    void ShowScoreText(int score);
    void ShowComboText(int combo);

    void Start() override;

private:
    void HideTexts();
    bool started_ = false;
};

class SlowDownGuide : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> HandTip;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Loop();
};

class UIPassModePlay : public UIBase {
public:
    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnHide() override;
    // The back key ends the run as Home does.
    void Update() override;

    void UpdateLeftTime(float seconds);
    void UpdateMovedDistance(int distance);
    void UpdateOilSlider(float rate);
    void UpdateBloodRate(float rate);
    void OnSpeedUp();
    void OnSlowDown();
    void OnStartPlay();
    void SetSlowDownTipActive(bool active);
    void OnTimeOver();
    void OnGetTime();
    void ShowRate(int rate, int score, int combo, float oilRate);

private:
    void OnClickHome();
    void HideTip(const char* name);
};
