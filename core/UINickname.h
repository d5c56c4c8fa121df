#pragma once
// The leaderboard nickname input: up to 10 UTF-16 units (as a phone counts them), saved and sent
// to the leaderboard on OK.
#include <string>

#include "core/ShellPanel.h"

class UINickname : public ShellPanel {
public:
    static constexpr int kMaxUnits = 10;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;

    // A name the leaderboard can show: 1 to 10 UTF-16 units, not only spaces, no control
    // characters and nothing that was not UTF-8.
    static bool IsAcceptable(const std::string& name);
    // The name without the spaces around it.
    static std::string Trimmed(const std::string& name);

protected:
    void OnClick(const std::string& name) override;

private:
    void OnValueChanged(const std::string& text);
    void Submit();
    std::string Typed() const;
};
