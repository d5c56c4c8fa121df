/*
 * Shows one coin label per payment: the manager takes a free label from the pool and hands it the
 * payment, and Show turns it on and plays its rise. While InUsing is set, Update projects the
 * stored world point to the screen again each frame.
 */
#include "road/ParkingCarCoinTip.h"

#include "core/TipPool.h"
#include "core/ToolManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

void PCarCoinTip::FollowCar() {
    eng::Vector2 p = ToolManager::Instance().WorldPosToRectPosition(WorldPos);
    transform()->SetLocalPosition({p.x, p.y, 0});
}

void PCarCoinTip::Show(const ParkingCarCoinInfo& info) {
    WorldPos = info.WorldPos;
    gameObject()->SetActive(true);
    FollowCar();
    InUsing = true;
    if (CoinText) CoinText->SetText("+" + std::to_string(info.CoinCount));
    eng::Transform* content = RootTrf ? RootTrf.get() : transform();
    eng::Tweens::Kill(content);
    content->SetLocalPosition({0, -kRise, 0});
    // A checked reference, because the label may be gone when the callback runs.
    eng::Ref<PCarCoinTip> self(this);
    eng::Tweens::NewSequence()
        .Append(eng::Tweens::DOLocalMove(content, eng::Vector3::zero(), kRiseTime))
        .AppendInterval(kStayTime)
        .AppendCallback([self] {
            if (!self) return;
            // The label becomes free here, 0.5 + 0.3 = 0.8 seconds after Show; until then the pool
            // passes it over.
            self->InUsing = false;
            self->gameObject()->SetActive(false);
        });
}

void PCarCoinTip::Update() {
    if (InUsing) FollowCar();
}

void ParkingCarCoinTip::ShowParkingCarCoinTip(const ParkingCarCoinInfo& cif) {
    PCarCoinTip* tip = TipPool::Take(Tips, CoinTipPrefab, transform(), [](const PCarCoinTip& t) { return !t.InUsing; });
    tip->Show(cif);
}

CARLOT_REGISTER_COMPONENT(PCarCoinTip, .Field("RootTrf", &PCarCoinTip::RootTrf).Field("CoinText", &PCarCoinTip::CoinText))
CARLOT_REGISTER_COMPONENT(ParkingCarCoinTip, .Field("CoinTipPrefab", &ParkingCarCoinTip::CoinTipPrefab))
