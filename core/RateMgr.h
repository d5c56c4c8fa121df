#pragma once
// Paces the rate prompt: it opens "UIRate" at most once per RateSpace seconds of play (counted
// from this object's creation) and never once the player has rated. A scene component of the
// first scene.
#include "engine/core/Component.h"

class RateMgr : public eng::Behaviour {
public:
    static RateMgr* Instance();

    float PassedTime = 0;
    // Seconds between prompts, saved as "RateMgr_RateSpace" (90 unless set).
    static int RateSpace();
    static void SetRateSpace(int seconds);

    bool EnableRate() const;
    // Opens the prompt when EnableRate, restarting the clock.
    void Rate();
    // Opens the prompt unless rated, whatever the clock says.
    void ShowRate();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
