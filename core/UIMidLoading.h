#pragma once
// The scene-change screen of the mode switches: it passes through the empty scene "MidLoading",
// hides the old mode's panels there, loads the target scene (shown no sooner than its 2 s bar has
// filled) and then shows the new mode's panels. Callers drive it on channel "MidLoading".
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/UIBase.h"
#include "engine/ui/Image.h"

class UIMidLoading : public UIBase {
public:
    static constexpr int Monster = 1;
    static constexpr int TrafficRacing = 2;
    static constexpr float kFirstStageDelay = 0.1f;
    static constexpr float kSecondStageDelay = 0.05f;
    static constexpr float kBarTime = 2.0f;

    // The style of the screen; set by the caller before showing the panel.
    static int LoadingType;

    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::GameObject> MonsterLoading;
    eng::Ref<eng::Image> MonsterBarImg;
    eng::Ref<eng::GameObject> TRLoading;
    eng::Ref<eng::Image> TRBarImg;

    eng::Ref<eng::Image> SliderImg;
    bool EnableToTarScene = false;
    bool InLoadingTarScene = false;
    std::string NextScene;
    std::optional<std::vector<std::string>> HideUIs;
    std::optional<std::vector<std::string>> ShowUIs;
    std::function<void()> SceneLoadedAct;

    // What every mode switch does in one frame: the style, the panel, then its three messages.
    static void StartSwitch(int loadingType, const std::string& nextScene, std::vector<std::string> hideUIs,
                            std::vector<std::string> showUIs);

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnHide() override;

protected:
    void ReceiveMessage() override;

private:
    void OnMessage(const MessageKeyValue& kv);
    void FirstStage();
    void SecondStage();
    void OnTargetLoaded();
};
