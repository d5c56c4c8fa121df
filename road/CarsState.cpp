/*
 * Copies the fuel and durability shares of player cars into rows of bars. CarsState hands each row
 * a car once, and from then on the row reads the car itself every frame; when the car is gone, the
 * bars keep their last values.
 */
#include "road/CarsState.h"

#include <algorithm>
#include <cmath>

#include "core/CarsIconMgr.h"
#include "core/SpritesMgr.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

// The car is held as a Component reference, so it has to be cast back to the car interface on each
// use; the result is null for an empty reference.
GameMove::PlayerCarInfo* CarStateInfo::PlayerCarInfo() const {
    return dynamic_cast<GameMove::PlayerCarInfo*>(car_.get());
}

void CarStateInfo::Init(GameMove::PlayerCarInfo* car) {
    car_ = dynamic_cast<eng::Component*>(car);
    UpdateCar();
    // The bars are refreshed before this test, but a null car leaves both them and the icon as
    // they were.
    if (!car || !CarIcon) return;
    CarIcon->SetSprite(CarsIconMgr::Instance().GetCarIcon("H100", car->CarId(), ""));
}

void CarStateInfo::SetOilRate(float rate) {
    if (OilProgress) OilProgress->SetFillAmount(rate);
}

void CarStateInfo::SetBloodRate(float rate) {
    // No segments would mean a division by zero below, and a rate that is not a number could not
    // be shared out.
    if (BloodImgs.empty() || std::isnan(rate)) return;
    const float segment = 1.0f / static_cast<float>(BloodImgs.size());
    // Walks from the last image to the first, taking one segment's share off at each step. With
    // three images and a rate of 0.5, the last gets 1, leaving about 0.167; the middle gets 0.167
    // * 3 = 0.5 and the first gets 0. A negative rate is drawn as 0.
    float left = rate;
    for (auto it = BloodImgs.rbegin(); it != BloodImgs.rend(); ++it) {
        const float fill = left >= segment ? 1.0f : left * static_cast<float>(BloodImgs.size());
        if (*it) (*it)->SetFillAmount(std::max(fill, 0.0f));
        left = std::max(left - segment, 0.0f);
    }
}

void CarStateInfo::UpdateCar() {
    GameMove::PlayerCarInfo* car = PlayerCarInfo();
    if (!car) return;
    SetOilRate(car->OilRate());
    SetBloodRate(car->BloodRate());
}

void CarStateInfo::Update() {
    UpdateCar();
}

void CarsState::Init(const std::vector<GameMove::PlayerCarInfo*>& cars) {
    for (size_t i = 0; i < StateInfos.size(); ++i) {
        CarStateInfo* row = StateInfos[i].get();
        if (!row) continue;
        if (i < cars.size()) {
            row->Show();
            row->Init(cars[i]);
        } else {
            row->Hide();
        }
    }
}

CARLOT_REGISTER_COMPONENT(CarStateInfo, .Field("BloodImgs", &CarStateInfo::BloodImgs)
                                            .Field("OilProgress", &CarStateInfo::OilProgress)
                                            .Field("CarIcon", &CarStateInfo::CarIcon))
CARLOT_REGISTER_COMPONENT(CarsState, .Field("StateInfos", &CarsState::StateInfos))
