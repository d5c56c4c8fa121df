#pragma once
// The short vibration of road collisions, when the player's vibration switch is on.
class VibrateMgr {
public:
    // PENDING: a short vibration through the phone plug-in when "Vibrate" is on
    static void Vibrate() {}
};
