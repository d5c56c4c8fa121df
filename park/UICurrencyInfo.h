#pragma once
// Stand-in for the top currency bar: only the calls the pop-up panels make.
class UICurrencyInfo {
public:
    // PENDING: show the bar in front of its siblings with its gem and coin parts (and energy unless the key
    // chests show)
    static void Show() {}
    // PENDING: hide the bar
    static void Hide() {}
    // PENDING: show or hide the gem, coin and energy parts (1 = shown)
    static void SetState(int gem, int coin, int energy) {
        (void)gem;
        (void)coin;
        (void)energy;
    }
};
