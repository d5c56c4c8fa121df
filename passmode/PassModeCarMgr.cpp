/*
 * Takes one car through the states of a run: Reset puts it at WaitingToStart, Init at PreMove, the
 * end of the drive-out at Playing, and Update at Finish once the car no longer moves. Boost and
 * stop requests are handed to PassCarMove, while passes, time-over and the final stop go to
 * PMPlayMgr. Without a car the fuel and durability getters report full values. PMBoostListener
 * reaches all this through the singleton.
 */
#include "passmode/PassModeCarMgr.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "passmode/PMCamera.h"
#include "passmode/PMPlayMgr.h"
#include "road/StartQTE.h"

void PassModeCarMgr::Awake() {
    instance_ = this;
}

void PassModeCarMgr::OnDestroy() {
    // A manager destroyed after another one has registered must not clear its successor.
    if (instance_.get() == this) instance_.reset();
}

eng::Vector3 PassModeCarMgr::PlayerCarPosition() const {
    return PlayerControlCar ? PlayerControlCar->transform()->position() : eng::Vector3::zero();
}

float PassModeCarMgr::LeftOil() const {
    return CarMoveInfo ? CarMoveInfo->LeftOil : kFullOil;
}

float PassModeCarMgr::CarOilRate() const {
    return CarMoveInfo ? CarMoveInfo->OilRate() : 1.0f;
}

float PassModeCarMgr::CarBloodRate() const {
    return CarMoveInfo ? CarMoveInfo->BloodRate() : 1.0f;
}

bool PassModeCarMgr::CarInSpeedUp() const {
    return CarMoveInfo && CarMoveInfo->InSpeedUp && CarMoveInfo->InMoving && CarMoveInfo->LeftOil > 0;
}

void PassModeCarMgr::Reset() {
    PlayerControlCar.reset();
    CarMoveInfo.reset();
    CarState = PMCarState::WaitingToStart;
    ComboNoCollideTimes = 0;
}

// PlayerControlCar and CarMoveInfo are set before the drive-out begins, because the completion
// callback may run at once, inside this call. A null car leaves the state as it was.
void PassModeCarMgr::Init(eng::GameObject* car, std::function<void()> onStartPlay) {
    if (!car) return;
    PlayerControlCar = car;
    if (PMCamera* camera = GameCamera ? GameCamera.get() : PMCamera::Instance()) camera->InitTarget(car->transform());
    CarState = PMCarState::PreMove;
    CarMoveInfo = car->GetComponent<PassCarMove>();
    eng::Ref<PassModeCarMgr> self(this);
    if (CarMoveInfo) {
        CarMoveInfo->OnCollideAct = [self] {
            if (self) self->OnCarCollide();
        };
        CarMoveInfo->InitPreMove();
    }
    auto completed = [self, onStartPlay = std::move(onStartPlay)](eng::Transform*) {
        // The drive-out can outlast this manager, so nothing is touched once self is gone.
        if (!self) return;
        if (self->CarMoveInfo) self->CarMoveInfo->InitPlay();
        self->CarState = PMCarState::Playing;
        if (onStartPlay) onStartPlay();
        if (GameEventMgr* events = GameEventMgr::Instance()) events->ShowEvent("PMBoostListener");
    };
    if (PreMoveControl)
        PreMoveControl->Init(car->transform(), completed);
    else
        completed(car->transform());  // a scene without a drive-out path starts on the road
}

void PassModeCarMgr::OnSpeedUp() {
    if (CarMoveInfo) CarMoveInfo->OnSpeedUp();
}

void PassModeCarMgr::OnSpeedDown() {
    if (CarMoveInfo) CarMoveInfo->OnSpeedDown();
}

bool PassModeCarMgr::StopCar() {
    return CarMoveInfo ? CarMoveInfo->SetStop() : false;
}

void PassModeCarMgr::OnTimeOver() {
    if (PMPlayMgr* play = PMPlayMgr::Instance()) play->OnTimeOver();
}

void PassModeCarMgr::OnCheckSlowDown() {
    if (!CarInSpeedUp()) return;
    if (PMPlayMgr* play = PMPlayMgr::Instance()) play->ShowSlowDownGuide();
}

// From combo 2 on, ten points per combo step are added to the base: a near miss at combo 3 gives
// 30 + 20 = 50, a plain pass at combo 1 just 10.
int PassModeCarMgr::PassPoints(bool nearMiss, int combo) {
    const int base = nearMiss ? 20 : 10;
    return combo >= 2 ? 10 * combo + base : base;
}

void PassModeCarMgr::OnCarNearlyCollide(float distance) {
    // Counted before PMPlayMgr is called, so the combo it can read already includes this car.
    ++ComboNoCollideTimes;
    PMPlayMgr* play = PMPlayMgr::Instance();
    if (!play) return;
    if (distance <= kNearMissDistance)
        play->OnNearlyCollide(distance);
    else
        play->OnPerfectNoCollide(distance);
}

void PassModeCarMgr::Update() {
    if (!CarMoveInfo || CarState != PMCarState::Playing || CarMoveInfo->InMoving) return;
    // Leaving Playing first makes the next frame return early, so the stop is reported once. A car
    // standing still during PreMove is not taken for a finished run.
    CarState = PMCarState::Finish;
    if (PMPlayMgr* play = PMPlayMgr::Instance()) play->OnCarStoped();
}

void PMBoostListener::OnPointerDown(eng::PointerEventData&) {
    if (PassModeCarMgr* mgr = PassModeCarMgr::Instance()) mgr->OnSpeedUp();
}

void PMBoostListener::OnPointerUp(eng::PointerEventData&) {
    if (PassModeCarMgr* mgr = PassModeCarMgr::Instance()) mgr->OnSpeedDown();
    if (PMPlayMgr* play = PMPlayMgr::Instance()) play->CloseSlowDownGuide();
}

CARLOT_REGISTRATION {
    eng::ComponentRegistry::Type<PassModeCarMgr>("PassModeCarMgr")
        .Field("PreMoveControl", &PassModeCarMgr::PreMoveControl)
        .Field("GameCamera", &PassModeCarMgr::GameCamera);
    eng::ComponentRegistry::Type<PMBoostListener>("PMBoostListener");
}
