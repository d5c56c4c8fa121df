#pragma once
// The level controller of the Monster scene; absent while that scene is not loaded.
class MonsterPlayMgr {
public:
    // PENDING: the controller of the loaded Monster scene; none until the Monster run exists
    static MonsterPlayMgr* Instance();
};
