#pragma once
// The star-rating prompt: a high star starts the store's in-app review, any star thanks the
// player; Close and Maybe Later put it away.
#include "core/ShellPanel.h"

class UIRate : public ShellPanel {
public:
    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;

protected:
    void OnClick(const std::string& name) override;

private:
    void ShowFinish();
};
