#pragma once
// The lack-of-coins pop-ups: the coins are not enough, so they offer a level to earn some.
// UILackCoins drops in and acts at once; UILackOfMoney pops in and acts only once its buttons
// have risen into place.
#include <string>

#include "core/UIBase.h"

class UILackCoins : public UIBase {
public:
    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnHide() override;

    void OnClose();
    void OnPlay();

    // Starts the saved next level from the park (normal or Pass scene).
    static void PlayNextLevel();
};

class UILackOfMoney : public UIBase {
public:
    bool EnableClose = false;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnHide() override;

    void OnClose();
    void OnPlay();
};
