/*
 * Lays fuel pickups along the road and reuses them. PMBuffMgr::Init places the first batch, and
 * Update adds one per frame whenever fewer than the base count are out. A pickup that is taken or
 * passed calls Hide, which hands it back through RecycleOilBuff; PlaceNext then takes from that
 * pool before it makes a new one. The running index and the latest position carry over from one
 * placement to the next, so gaps grow with the pickups laid since Init.
 */
#include "passmode/PMBuffMgr.h"

#include <algorithm>
#include <cmath>

#include "core/MusicManager.h"
#include "core/RemoteConfigMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Templates.h"
#include "engine/physics/Collider.h"
#include "passmode/PMCarMove.h"
#include "passmode/PassModeCarMgr.h"
#include "road/MissionMgr.h"

// ---- one pickup

void PMOilBuff::Start() {
    MoveSpeed = RemoteConfigMgr::Instance().BuffMoveSpeed();
}

// MovedDistance is the sideways offset from the given position. It starts at random within the
// bound, and the direction is an even draw: five of the numbers 0 to 9 are odd.
void PMOilBuff::Init(const eng::Vector3& position) {
    gameObject()->SetActive(true);
    transform()->SetPosition(position);
    MovedDistance = eng::Random::Range(-MoveBound, MoveBound);
    BuffMoveDir = eng::Random::Range(0, 10) % 2 == 1 ? -1 : 1;
    transform()->Translate({0, 0, MovedDistance}, eng::Space::World);
}

void PMOilBuff::Hide() {
    gameObject()->SetActive(false);
    if (PMBuffMgr* mgr = PMBuffMgr::Instance()) mgr->RecycleOilBuff(this);
}

void PMOilBuff::FixedUpdate() {
    PassModeCarMgr* mgr = PassModeCarMgr::Instance();
    const float carX = mgr ? mgr->PlayerCarPosition().x : 0.0f;
    const float x = transform()->position().x;
    if (carX < x && x - carX > kPassedDistance) {
        Hide();
        // The pickup is back in the pool by now and must not sway on.
        return;
    }
    // The step is per physics tick and not scaled by time, so a different tick rate changes the
    // speed of the sway.
    const float step = MoveSpeed * static_cast<float>(BuffMoveDir);
    transform()->Translate({0, 0, step}, eng::Space::World);
    MovedDistance += step;
    // The direction is set, not flipped, so a pickup slightly past the bound turns back once and
    // does not jitter there.
    if (MovedDistance > MoveBound) BuffMoveDir = -1;
    if (MovedDistance < -MoveBound) BuffMoveDir = 1;
}

void PMOilBuff::OnTriggerEnter(eng::Collider* other) {
    if (!other || other->gameObject()->layer() != PMLayers::PlayerCar) return;
    auto* car = other->gameObject()->GetComponent<PassCarMove>();
    if (!car) return;
    car->AddOilOnTiggerOilBuff();
    Hide();
    MissionMgr::Instance().UpdateMissionProgress(MissionType::touchFuel, 1);
    MusicManager::Instance().PlayShotMusic("upgrading", 0.5f);
}

// ---- the pickups of the road

void PMBuffMgr::Awake() {
    instance_ = this;
}

void PMBuffMgr::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

float PMBuffMgr::cfg_fuel_A() const {
    return RemoteConfigMgr::Instance().cfg_fuel_A();
}

float PMBuffMgr::cfg_fuel_B() const {
    return RemoteConfigMgr::Instance().cfg_fuel_B();
}

float PMBuffMgr::GetDistance(int n) {
    const RemoteConfigMgr& cfg = RemoteConfigMgr::Instance();
    const int each = cfg.cfg_nextTime_eachZone();
    const int zones = cfg.cfg_nextTime_maxZone();
    // With 5 pickups to a zone, n = 5 gives 4 / 5 = zone 0 and n = 6 gives zone 1. A zone size of
    // 0 keeps everything in zone 0.
    int zone = each != 0 ? (n - 1) / each : 0;
    // A maximum of no zones (or fewer) plays zone 0 rather than a zone below it.
    if (zone >= zones) zone = std::max(zones - 1, 0);
    // Each zone shifts both bounds equally: with 100 to 200 and an upgrade of 50, zone 2 draws
    // from 200 to 300.
    int low = cfg.cfg_nextTime_min_m() + zone * cfg.cfg_nextTime_upgrade_m();
    int high = cfg.cfg_nextTime_max_m() + zone * cfg.cfg_nextTime_upgrade_m();
    // Bounds given the wrong way round still give a gap between the two.
    if (low > high) std::swap(low, high);
    return static_cast<float>(eng::Random::Range(low, high));
}

void PMBuffMgr::Init(bool enable) {
    // Walks a copy, because Hide leads to RecycleOilBuff, which erases from OilBuffs.
    for (auto buffs = OilBuffs; auto& buff : buffs)
        if (buff) buff->Hide();
    OilBuffs.clear();
    LatestOilIndex = 0;
    OilBuffsEnable = enable;
    if (!enable) return;
    LatestOilPosition = transform()->position();
    for (int i = 0; i < OilBuffBaseCount; ++i) PlaceNext();
}

void PMBuffMgr::PlaceNext() {
    eng::Vector3 position = LatestOilPosition + transform()->forward() * GetDistance(LatestOilIndex + 1);
    PMOilBuff* buff = nullptr;
    // Pooled references may have died, so the loop goes on until it finds a live one or the pool
    // is empty.
    while (!buff && !RecycledOilBuffs.empty()) {
        buff = RecycledOilBuffs.front().get();
        RecycledOilBuffs.erase(RecycledOilBuffs.begin());
    }
    if (!buff) {
        eng::GameObject* go = eng::Templates::Instantiate(OilBuffPrefab, transform());
        buff = go ? go->GetComponent<PMOilBuff>() : nullptr;
        if (!buff) {
            // No pickup can be made: the road goes on without them.
            if (go) eng::DestroyImmediate(go);
            // Stops Update from trying again each frame; the next Init sets the flag anew.
            OilBuffsEnable = false;
            return;
        }
    }
    OilBuffs.emplace_back(buff);
    buff->Init(position);
    // The position before the sway offset is kept, so the offsets do not add up along the road.
    LatestOilPosition = position;
    ++LatestOilIndex;
}

void PMBuffMgr::RecycleOilBuff(PMOilBuff* buff) {
    std::erase_if(OilBuffs, [buff](const eng::Ref<PMOilBuff>& b) { return !b || b.get() == buff; });
    // A pickup pooled twice could be handed out for two places at once.
    if (std::none_of(RecycledOilBuffs.begin(), RecycledOilBuffs.end(),
                     [buff](const eng::Ref<PMOilBuff>& b) { return b.get() == buff; }))
        RecycledOilBuffs.emplace_back(buff);
}

void PMBuffMgr::Update() {
    if (OilBuffsEnable && static_cast<int>(OilBuffs.size()) < OilBuffBaseCount) PlaceNext();
}

CARLOT_REGISTRATION {
    eng::ComponentRegistry::Type<PMOilBuff>("PMOilBuff").Field("MoveBound", &PMOilBuff::MoveBound);
    eng::ComponentRegistry::Type<PMBuffMgr>("PMBuffMgr").Field("OilBuffPrefab", &PMBuffMgr::OilBuffPrefab);
}
