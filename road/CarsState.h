#pragma once
// Per-car status rows of the old main screen and the Monster play screen: the car's icon, its fuel
// bar and its durability segments, followed every frame while the car lives.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "road/FillAmountBaseRect.h"
#include "road/PlayerCarMove.h"

class CarStateInfo : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::Image>> BloodImgs;
    eng::Ref<FillAmountBaseRect> OilProgress;
    eng::Ref<eng::Image> CarIcon;

    // The car shown (a car on the road), or null.
    GameMove::PlayerCarInfo* PlayerCarInfo() const;

    void Init(GameMove::PlayerCarInfo* car);
    void Show() { gameObject()->SetActive(true); }
    void Hide() { gameObject()->SetActive(false); }
    void SetOilRate(float rate);
    // The last segment fills first; each segment is one n-th of the durability.
    void SetBloodRate(float rate);
    void SetCarIcon() {}
    void Update() override;

private:
    void UpdateCar();
    eng::Ref<eng::Component> car_;
};

class CarsState : public eng::Behaviour {
public:
    std::vector<eng::Ref<CarStateInfo>> StateInfos;

    // Row i shows car i; rows past the list are hidden.
    void Init(const std::vector<GameMove::PlayerCarInfo*>& cars);
};
