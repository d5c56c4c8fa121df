#pragma once
// The loading panel over the freshly loaded main scene: a 5 s bar, then the music, purchases and
// the home screen, and the game counts as entered.
#include "core/UIBase.h"
#include "engine/ui/Image.h"

class UILoading : public UIBase {
public:
    static constexpr float LoadingTime = 5.0f;
    static constexpr float kOpenAdDelay = 4.5f;

    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::Image> BarRate;
    eng::Ref<eng::GameObject> CompanyLogo;
    eng::Ref<eng::GameObject> BlackMask;

    // Saved "PM_PlayerFirstEnter" (default 1), cleared at the end of the first loading.
    static int PlayerFirstEnter();
    static void SetPlayerFirstEnter(int value);
    // Saved "OpenAdEnableInLoading" (default 0): 1 once a loading has run, so from the second launch on.
    static int OpenAdEnableInLoading();
    static void SetOpenAdEnableInLoading(int value);

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;

private:
    void OnLoaded();
};
