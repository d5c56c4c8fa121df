#pragma once
// The purchase result panel: one row per thing a purchase granted (coins, no-ads, skip-ad tickets,
// days of unlimited energy); OK returns to the mode's main panel.
#include <string>

#include "core/UIBase.h"

class UIPurchaseSuccess : public UIBase {
public:
    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void Update() override;
    void OnOk();

protected:
    void ReceiveMessage() override;

private:
    void ShowRow(const std::string& row, const std::string& count);
};
