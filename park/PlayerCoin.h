#pragma once
// The coin counter widget on every screen that spends or flies coins; flying coins land on its
// icon.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class PlayerCoin : public eng::Behaviour {
public:
    // PENDING: the most recently enabled coin counter; none until the counter exists
    static PlayerCoin* Instance() { return nullptr; }
    // PENDING: the counter shows that many coins
    void UpdateCoin(int /*coins*/) {}
    // PENDING: the world position of the coin icon that flying coins land on
    eng::Vector3 CoinBGPosition() const { return {}; }
    // PENDING: one flying coin arrived: the icon pulses and the shown coins count up
    void GetCoinAct(int /*flightCoins*/) {}
    // PENDING: the flight ended: the counter shows the stored coins
    void CoinCompletedAct(int /*coins*/) {}
};
