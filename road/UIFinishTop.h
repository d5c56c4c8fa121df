#pragma once
// The top bar over a run's result: the settings button, the coin counter (showing the balance
// before the run's reward until the coins fly), the gem count, the road-theme unlock view and the
// finish effect of a starred run; its bottom strip makes room for the banner.
#include "core/UIBase.h"

class UIFinishTop : public UIBase {
public:
    static constexpr float kStripWithBanner = 230;
    static constexpr float kStripWithoutBanner = 60;

    int GetedCoinCount = 0;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;

protected:
    void ReceiveMessage() override;

private:
    void OnFinishInfo(int reward, int stars);
};
