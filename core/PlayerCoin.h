#pragma once
// The coin and energy counters of the home, main and mode screens, and the switch between the
// energy counter and the unlimited-energy timer. Every counter shows its number as a plain
// integer; the last enabled coin counter is the target of flying coins.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class PlayerCoin : public eng::Behaviour {
public:
    eng::Ref<eng::Text> CoinText;
    eng::Ref<eng::GameObject> CoinBG;
    // A layout turns it off for counters that count up flying coins.
    bool UpdateSelf = true;
    int CurShowCoin = 0;

    // The most recently enabled counter, or null.
    static PlayerCoin* Instance();

    void UpdateCoin(int coin);
    eng::Vector3 CoinBGPosition() const;
    // One coin of a flight of n coins arrived.
    void GetCoinAct(int n);
    void CoinCompletedAct(int coin);

    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
};

class PlayerEnergy : public eng::Behaviour {
public:
    eng::Ref<eng::Text> EnergyText;
    eng::Ref<eng::GameObject> TimeTip;
    eng::Ref<eng::Text> TimeText;
    bool UpdateSelf = true;
    int CurShowEnergy = 0;

    static PlayerEnergy* Instance();

    void UpdateEnergy(int energy);

    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    void UpdateTimeInfo();
};

class PlayerEnergyUI : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> NorEnergy;
    eng::Ref<eng::GameObject> InfEnergy;

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};

class PlayerInfEnergy : public eng::Behaviour {
public:
    eng::Ref<eng::Text> InfTimeText;

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};
