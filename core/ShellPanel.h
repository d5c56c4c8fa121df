#pragma once
// What the app's small shell panels (settings, language, nickname, exit, rate, privacy) share: one
// click handler that tells the buttons apart by name, switch and choice marks on buttons, the
// root's entrances, one-shot sounds.
#include <initializer_list>
#include <string>

#include "core/UIBase.h"

class ShellPanel : public UIBase {
protected:
    // Wires each named child's click relay to OnClick with the pressed object's name.
    void BindClicks(std::initializer_list<const char*> names);
    virtual void OnClick(const std::string& /*name*/) {}

    eng::Transform* Root() const;
    void SetShown(const std::string& name, bool shown) const;
    bool IsShown(const std::string& name) const;
    // A switch button shows its child "On" exactly while the switch is on.
    void ShowSwitch(const std::string& button, bool on) const;
    // A choice button shows "Selected" and hides "Release" while chosen, the reverse otherwise.
    void ShowChoice(const std::string& button, bool chosen) const;

    // The root grows from scale `from` to 1 in 0.35 s of game time; `killFirst` stops what it was doing.
    void ScaleRootIn(float from, bool killFirst) const;
    static void Sound(const std::string& clip);
};
