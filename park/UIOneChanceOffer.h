#pragma once
// The one-chance car offer: a car for free on its first appearance ever, for a video afterwards.
// Taking it makes the car owned and shows the new-car pop-up.
#include <string>

#include "core/UIBase.h"

class UIOneChanceOffer : public UIBase {
public:
    std::string CarId;
    int CarLv = 0;
    // The buttons have risen into place; Close acts only from then on.
    bool EnableClose = false;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;

    void OnClose();
    // The free button and the video's reward.
    void UnlockCar();

protected:
    void ReceiveMessage() override;

private:
    void ShowButtons(bool seenBefore);
};
