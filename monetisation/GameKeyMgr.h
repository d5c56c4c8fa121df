#pragma once
// The road key of the main scene, laid anew at every park reset.
class GameKeyMgr {
public:
    // PENDING: the key on the road of the loaded main scene; none until the road keys exist
    static GameKeyMgr* Instance() { return nullptr; }
    // PENDING: the key at a random place of the road, its fly-away effect hidden
    void SetKeyPosition() {}
};
