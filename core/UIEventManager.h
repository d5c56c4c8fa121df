#pragma once
// The click relay every button of the game is wired through: one handler per event, set by the
// button's owner; assigning a new one replaces the old.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

using VoidDelegate = std::function<void(eng::GameObject* Go)>;

class UIEventManager : public eng::Behaviour {
public:
    // PENDING: the relay that raises these on a click, press, release or the pointer coming over
    VoidDelegate OnClick;
    VoidDelegate OnEnter;
    VoidDelegate OnUp;
    VoidDelegate OnDown;

    // The relay of Go, added when Go has none.
    static UIEventManager* Get(eng::GameObject* Go);
};
