/*
 * Places a key on the road, lets the player's car collect it and plays a short rising effect.
 * SetKeyPosition readies both objects; GameKey's trigger then hides the key, shows the effect
 * through the manager and saves the new count. FlyKey starts its rise whenever it is enabled and
 * switches its holder off at the end, ready for another pick-up.
 */
#include "monetisation/GameKeyMgr.h"

#include <algorithm>

#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "road/PlayerCarMove.h"

namespace {
constexpr int kPlayerCarLayer = 10;
constexpr int kMaxKeys = 3;
constexpr float kRiseHeight = 4;
constexpr float kRiseTime = 1;
constexpr float kSpinPerStep = 20;

bool IsPlayerCar(eng::Collider* other) {
    if (!other || other->gameObject()->layer() != kPlayerCarLayer) return false;
    // The body is tried first, since it may sit on another object than the collider; when it
    // carries no PlayerCarMove, the collider's parents are still searched.
    if (eng::Rigidbody* body = other->attachedRigidbody())
        if (body->GetComponent<GameMove::PlayerCarMove>()) return true;
    return other->GetComponentInParent<GameMove::PlayerCarMove>() != nullptr;
}
}  // namespace

void GameKeyMgr::Awake() {
    instance_ = this;
}

void GameKeyMgr::OnDestroy() {
    // Another manager may have taken the slot in its Awake before this one is destroyed, and its
    // entry must survive.
    if (instance_.get() == this) instance_.reset();
}

void GameKeyMgr::SetKeyPosition() {
    if (KeyTrf) KeyTrf->gameObject()->SetActive(true);
    if (FlyKeyTrf) FlyKeyTrf->gameObject()->SetActive(false);
    if (!KeyTrf) return;
    const float z = eng::Random::Range(120.0f, 300.0f);
    const float x = eng::Random::Range(-5.0f, 5.0f);
    KeyTrf->SetLocalPosition({x, KeyTrf->localPosition().y, z});
}

void GameKeyMgr::ShowFlyKey() {
    if (!FlyKeyTrf) return;
    if (RKeyTrf) FlyKeyTrf->SetPosition(RKeyTrf->position());
    FlyKeyTrf->gameObject()->SetActive(true);
}

void GameKey::OnTriggerEnter(eng::Collider* other) {
    if (GetedKey || !IsPlayerCar(other)) return;
    GetedKey = true;
    gameObject()->SetActive(false);
    if (GameKeyMgr* keys = GameKeyMgr::Instance()) keys->ShowFlyKey();
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // A negative saved count is treated as 0 and a full one stays put: -2 gives 1, 2 gives 3, 3
    // gives 3.
    prefs.SetPlayerKey(std::min(kMaxKeys, std::max(0, prefs.PlayerKey()) + 1));
    MusicManager::Instance().PlayShotMusic("HitKey");
}

void FlyKey::OnEnable() {
    Angle = 0;
    eng::Transform* trf = transform();
    // A rise still running on this transform would fight the new one over its height.
    eng::Tweens::Kill(trf);
    trf->SetLocalRotation(eng::Quaternion::identity());
    trf->SetLocalPosition(eng::Vector3::zero());
    eng::Ref<eng::Transform> holder(trf->parent());
    eng::Tweens::DOLocalMoveY(trf, kRiseHeight, kRiseTime).OnComplete([holder] {
        if (holder) holder->gameObject()->SetActive(false);
    });
}

void FlyKey::FixedUpdate() {
    Angle += kSpinPerStep;
    transform()->SetLocalEulerAngles({0, Angle, 0});
}

CARLOT_REGISTER_COMPONENT(GameKeyMgr, .Field("KeyTrf", &GameKeyMgr::KeyTrf)
                                          .Field("FlyKeyTrf", &GameKeyMgr::FlyKeyTrf)
                                          .Field("RKeyTrf", &GameKeyMgr::RKeyTrf))
CARLOT_REGISTER_COMPONENT(GameKey)
CARLOT_REGISTER_COMPONENT(FlyKey)
