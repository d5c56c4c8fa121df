#pragma once
// The piggy bank's panel (what the bank holds, its value, and the purchase button of the current
// bank) and its home-screen button with the fill percentage.
#include <string>

#include "core/UIBase.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class UIPiggyBank : public UIBase {
public:
    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
    void OnClose();
};

class PiggyBankBtn : public eng::Behaviour {
public:
    eng::Ref<eng::Text> BankRateText;

    void Awake() override;
    void OnEnable() override { Reflesh(); }
    void Update() override { Reflesh(); }

private:
    void Reflesh();
};

// The percentage the bank shows: the share times 100, rounded up.
int PiggyPercent(float share);
