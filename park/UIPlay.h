#pragma once
// The normal mode's main panel over the park: the bottom tab bar (merge, road, model grid,
// ranking, gem shop), the play button with its level list, the drive's widgets, the currency and
// menu buttons, and on focus the chain of automatic pop-ups (daily reward, special event, no-ads
// offer, six chests). It is the one listener of "ChallengePlay", which starts a numbered level.
#include <string>

#include "core/UIBase.h"
#include "engine/core/Math.h"
#include "park/UIGameTap.h"

class UIPlay : public UIBase {
public:
    bool IsFirstInit = true;
    // Each automatic pop-up once per panel object.
    bool ShowedDaily = false;
    bool ShowedOffer = false;
    bool ShowedMonsterEvent = false;
    // Holds the back key off for one frame.
    bool LockPanel = false;
    // A level was started here and the screen was not focused since.
    bool InPreTrelm = false;
    float AdListenerPassedTime = 0;
    int GetedCoinCount = 0;
    int PlayerEnterMergeTimes = 0;
    eng::Vector3 PerfectTipOriPos;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnRefocused() override;
    void Update() override;
    void OnHide() override;

    void Init();
    // The tab bar's selection.
    void TapClickResult(GameTapType type);
    void OnSelectedMergeCar();
    void OnSelectedTrelmRaod();
    void OnClickPlay();
    // Starts level n from this screen (channel "ChallengePlay", key "Level").
    void StartLevel(int lv);
    void FlyCoinAni();

    // Pass-throughs to the screen's widgets.
    void UpdateParkCarLvTip();
    void ShowLvUpTip(int clv, const eng::Vector3& uiPos);
    void ShowTapBoostTip();
    void HideTapBoostTip();
    void OnStartBoost();
    void OnEndBoost();
    void ShowPerfectTip();
    void OnPlay();

    UIGameTap* GameTap() const;

protected:
    void ReceiveMessage() override;

private:
    void OnClick(eng::GameObject* go);
    void ShowMergeTab(bool merge);
    void ShowThemeWidgets();
    void HideThemeWidgets();
    void VisibilityRules();
    void PlaceHolders();
    void ShowLimitedNoadsLater(bool unlessMissions);
    void Shown(const char* name, bool shown) const;
    bool MergeTab() const;
    int NextLevel() const;
};
