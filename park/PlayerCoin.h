#pragma once
// The coin counter widget of the screens that spend or fly coins.
class PlayerCoin {
public:
    // PENDING: the most recently enabled coin counter; none until the counter exists
    static PlayerCoin* Instance() { return nullptr; }
    // PENDING: the counter shows the saved coins
    void UpdateCoin() {}
};
