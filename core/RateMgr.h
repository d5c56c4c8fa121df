#pragma once
// Paces the store-review prompt. A scene component of the first scene.
class RateMgr {
public:
    // PENDING: the rate manager of the first scene; none until the rate prompt is built
    static RateMgr* Instance() { return nullptr; }
    // PENDING: the prompt may open (time since the last one, never once rated)
    bool EnableRate() const { return false; }
    // PENDING: opens the rate prompt and restarts its clock
    void Rate() {}
};
