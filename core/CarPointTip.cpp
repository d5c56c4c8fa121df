/*
 * Spins and bobs a child transform by a fixed amount per physics step, so its speed follows the
 * fixed time step.
 */
#include "core/CarPointTip.h"

#include "engine/data/ComponentRegistry.h"

void CarPointTip::Start() {
    if (PointContent) PointContent->SetLocalPosition({0, LowY, 0});
}

void CarPointTip::FixedUpdate() {
    if (!PointContent) return;
    PointContent->Rotate({0, 3, 0}, eng::Space::Self);
    eng::Vector3 p = PointContent->localPosition();
    // The direction turns only once a limit is passed, so the height can overshoot it by up to one
    // MoveStep.
    if (p.y > HighY)
        MoveDir = -1;
    else if (p.y < LowY)
        MoveDir = 1;
    p.y += static_cast<float>(MoveDir) * MoveStep;
    PointContent->SetLocalPosition(p);
}

CARLOT_REGISTER_COMPONENT(CarPointTip, .Field("PointContent", &CarPointTip::PointContent)
                                           .Field("HighY", &CarPointTip::HighY)
                                           .Field("LowY", &CarPointTip::LowY))
