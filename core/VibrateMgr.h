#pragma once
// The short vibration of road collisions, when the player's vibration switch ("Vibrate") is on.
// A scene component of the first scene. Vibrations asked for within two frames of one another
// (several cars hitting at once) give one.
#include "engine/core/Component.h"

class VibrateMgr : public eng::Behaviour {
public:
    // The scene's one vibration manager, or nullptr while none exists.
    static VibrateMgr* Instance();

    int FrameIndex = 0;
    bool Locked = false;
    int Space() const { return 2; }

    void Vibrate();
    // Vibrates through the lock.
    void ForceVibrate();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool SwitchedOn();
};
