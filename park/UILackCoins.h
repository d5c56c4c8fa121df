#pragma once
// The lack-of-coins pop-ups: the coins are not enough, so they offer a level to earn some.
// UILackCoins drops in and acts at once; UILackOfMoney pops in and acts only once its buttons
// have risen into place. The Monster twins differ only in what "play" does (LackCoinsPlay).
#include <functional>
#include <string>
#include <utility>

#include "core/UIBase.h"

// What the panel's play button starts after the panel hid itself.
using LackCoinsPlay = std::function<void()>;

class UILackCoins : public UIBase {
public:
    explicit UILackCoins(LackCoinsPlay play = &UILackCoins::PlayNextLevel) : play_(std::move(play)) {}

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnHide() override;

    void OnClose();
    void OnPlay();

    // Starts the saved next level from the park (normal or Pass scene).
    static void PlayNextLevel();

private:
    LackCoinsPlay play_;
};

class UILackOfMoney : public UIBase {
public:
    explicit UILackOfMoney(LackCoinsPlay play = &UILackCoins::PlayNextLevel) : play_(std::move(play)) {}

    bool EnableClose = false;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnHide() override;

    void OnClose();
    void OnPlay();

private:
    LackCoinsPlay play_;
};
