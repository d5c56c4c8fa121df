#pragma once
// Stand-in until its feature is built: the calls the rest of the game makes already go here.
#include "engine/core/Singleton.h"

class CarOfferMgr {
public:
    static CarOfferMgr& Instance() { return eng::Lazy<CarOfferMgr>::Get(); }
    // PENDING: the four timed car offers' start stamps
    void Init() {}
    // PENDING: the car offers' countdowns and chain
    void Update() {}
    // PENDING: a car offer is on show
    bool HasOfferToShow() const { return false; }
};
