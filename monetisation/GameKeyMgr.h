#pragma once
// The road key of the main scene: laid at a random place of every level's road, picked up by the
// first player car through it (one key a level, at most 3 kept), with a small spinning key rising
// where the player sees it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class GameKeyMgr : public eng::Behaviour {
public:
    // The key lying on the road, the holder of the pick-up effect, and where the effect shows.
    eng::Ref<eng::Transform> KeyTrf;
    eng::Ref<eng::Transform> FlyKeyTrf;
    eng::Ref<eng::Transform> RKeyTrf;

    // The manager of the loaded main scene; nullptr when none is loaded.
    static GameKeyMgr* Instance() { return instance_.get(); }

    // Lays the key anew: shown, 120 to 300 along the road and -5 to 5 across, its effect hidden.
    void SetKeyPosition();
    // Shows the pick-up effect at its place.
    void ShowFlyKey();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<GameKeyMgr> instance_;
};

// The key on the road, with its trigger.
class GameKey : public eng::Behaviour {
public:
    bool GetedKey = false;

    void OnEnable() override { GetedKey = false; }
    void OnTriggerEnter(eng::Collider* other) override;
};

// The pick-up effect: rises 4 units in 1 s while spinning 20 degrees a physics step, then hides
// its holder.
class FlyKey : public eng::Behaviour {
public:
    float Angle = 0;

    void OnEnable() override;
    void FixedUpdate() override;
};
