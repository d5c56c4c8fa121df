#pragma once
// The Monster event's button on the normal mode's screens: locked with the unlock level before the
// first window, the time left while a window runs, hidden while the event rests; a red dot while
// a Monster chest waits. A tap hides the screen it sits on and opens the entry pop-up. Its work
// goes on while its Root is hidden, so it comes back by itself when a rest ends.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class SpecialEventBtn : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::GameObject> DotTip;
    eng::Ref<eng::Text> TimeTip;
    eng::Ref<eng::Text> LevelTip;
    int EventState = -2;

    void OnEnable() override { UpdateState(); }
    void Start() override;
    void Update() override;
    // The look of the saved state.
    void UpdateState();

private:
    // The tag of the panel whose template holds the button.
    std::string OwnerPanel() const;
};
