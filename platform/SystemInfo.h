#pragma once
// What the game asks of the device itself.
class SystemInfo {
public:
    // PENDING: the desktop's language setting as the game's language number; Unknown (42) until then
    static int SystemLanguage();
};
