/*
 * Gathers crashed cars under one Content object, so that a reset can destroy them together by
 * destroying their parent.
 */
#include "road/BrokenCarsMgr.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

void BrokenCarsMgr::Awake() {
    instance_ = this;
    if (!Content) {
        Content = eng::GameObject::Create("Content", transform());
        Content->transform()->SetLocalPosition(eng::Vector3::zero());
    }
}

void BrokenCarsMgr::OnDestroy() {
    // Clears the pointer only if it is still this manager, so a newer one that registered in Awake
    // stays reachable.
    if (instance_.get() == this) instance_.reset();
}

void BrokenCarsMgr::BrokenCar(eng::GameObject* car) {
    if (!car) return;
    if (Content) car->transform()->SetParent(Content->transform(), true);
    BrokenCars.emplace_back(car);
}

void BrokenCarsMgr::Init() {
    if (Content) eng::Destroy(Content.get());
    // The entries refer to cars that go with the old container, so the list is emptied along with
    // it.
    BrokenCars.clear();
    Content = eng::GameObject::Create("Content", transform());
    Content->transform()->SetLocalPosition(eng::Vector3::zero());
}

CARLOT_REGISTER_COMPONENT(BrokenCarsMgr, .Field("Content", &BrokenCarsMgr::Content))
