#pragma once
// The auto-merge shop "UIBuyAutoMerge": the budget's time left, a free claim that comes back after
// its cool-down, a video and, once the free claims are used up, a gem purchase; the Monster scene
// shows it over its own background. It also keeps the saved flag of the first free claim, which
// the budget and the old auto-merge button read. "UIAddAutoMergeTime" is the older variant with a
// free claim and a video, gated by a car level.
#include <functional>
#include <string>

#include "core/UIBase.h"
#include "engine/data/PlayerPrefs.h"

class UIBuyAutoMerge : public UIBase {
public:
    // Gems of one gem purchase and the seconds it adds.
    static constexpr int GemCost = 15;
    static constexpr int GemSeconds = 900;
    // Seconds a video adds: whole seconds of "cfg_autoMergeV3_adsTime" minutes.
    static int AutoMergeTime();

    // 1 once the first free claim was taken in this panel (saved "FreeAutoMergeClicked").
    static int FreeAutoMergeClicked() { return eng::PlayerPrefs::GetInt("FreeAutoMergeClicked", 0); }
    static void SetFreeAutoMergeClicked(int value) {
        eng::PlayerPrefs::SetInt("FreeAutoMergeClicked", value);
    }

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;

    void OnClose();
    void OnClickFree();
    void OnClickGem();
    void OnVideoReward();

private:
    void ShowTimes();
};

class UIAddAutoMergeTime : public UIBase {
public:
    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;

    void OnClickFree();
    void OnVideoReward();

    // Puts the object distance units below its place and slides it back in time seconds.
    static void ShowDownUpAnimation(eng::Transform* trf, float distance, float time,
                                    std::function<void()> completedAct);

private:
    void ShowFreeClaim();
};
