/*
 * Places pickups on the road, swings them from side to side and passes their effect to the
 * player's cars on contact; the road sign's texts are drawn here too. BuffsMgr maps types to
 * templates in Awake, which must come before any pickup is requested. LoadBuffRandom decides
 * whether a place gets a pickup, and LoadBuff picks the type and takes an idle one from the cache
 * or makes one. InUsing ties this together: Init sets it, Hide clears it, and only a pickup with
 * it cleared is reused.
 */
#include "road/BuffsMgr.h"

#include "core/MusicManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/RemoteConfigMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "road/CarBoostMgr.h"
#include "road/MissionMgr.h"
#include "road/PlayerCarMove.h"
#include "road/PlayerCarsManager.h"

namespace {

// Looks on the collider's rigidbody first and then up through its parents, so a hit by a child
// collider of a player car counts too.
bool FromPlayerCar(eng::Collider* other) {
    if (!other) return false;
    if (eng::Rigidbody* body = other->attachedRigidbody())
        if (body->GetComponent<GameMove::PlayerCarMove>()) return true;
    return other->GetComponentInParent<GameMove::PlayerCarMove>() != nullptr;
}

// The pickup type a template names in its GameBuff, or none (with a log line) for a template that
// names no known type.
std::optional<int> TemplateBuffType(const std::string& path) {
    auto tpl = eng::Templates::Load(path);
    if (!tpl) return std::nullopt;  // logged by the loader
    const eng::Json& comps = tpl->json().contains("components") ? tpl->json()["components"] : eng::Json();
    for (const eng::Json& c : comps) {
        if (!c.is_object() || c.value("type", std::string()) != "GameBuff") continue;
        const eng::Json* fields = c.contains("fields") && c["fields"].is_object() ? &c["fields"] : nullptr;
        // A GameBuff that does not name Buff counts as type 0.
        int type = 0;
        if (fields && fields->contains("Buff")) {
            const eng::Json& b = (*fields)["Buff"];
            // Leaves the loop rather than the function, so a type that is no integer reaches the
            // log line at the end.
            if (!b.is_number_integer()) break;
            type = b.get<int>();
        }
        if (GameBuff::IsKnown(type)) return type;
        eng::Log::Error("pickup \"" + path + "\" left out: unknown pickup type " + std::to_string(type));
        return std::nullopt;
    }
    eng::Log::Error("pickup \"" + path + "\" left out: its template has no GameBuff with a known type");
    return std::nullopt;
}

}  // namespace

// ---- one pickup

void GameBuff::Start() {
    MoveSpeed = RemoteConfigMgr::Instance().BuffMoveSpeed();
}

void GameBuff::Init(const eng::Vector3& position) {
    gameObject()->SetActive(true);
    // With a MoveBound of 4, the pickup starts at most 2 to either side of the given x.
    float x = position.x + eng::Random::Range(-MoveBound / 2, MoveBound / 2);
    transform()->SetPosition({x, position.y, position.z});
    InUsing = true;
    BuffMoveDir = eng::Random::Range(0, 2) == 0 ? -1 : 1;
}

void GameBuff::Hide() {
    gameObject()->SetActive(false);
    InUsing = false;
}

void GameBuff::Update() {
    eng::Vector3 p = transform()->position();
    p.x += MoveSpeed * static_cast<float>(BuffMoveDir);
    transform()->SetPosition(p);
    // The direction is set, not negated, so a pickup that stays past the bound for several frames
    // keeps heading back instead of turning round each frame. The bound is measured from world x
    // 0, not from the starting place.
    if (p.x > MoveBound)
        BuffMoveDir = -1;
    else if (p.x < -MoveBound)
        BuffMoveDir = 1;
}

void GameBuff::OnTriggerEnter(eng::Collider* other) {
    if (!InUsing || !FromPlayerCar(other)) return;
    MusicManager& music = MusicManager::Instance();
    if (IsBoost(Buff)) {
        // The boost stays on the road: every further car through it starts the burst again.
        PlayerCarsManager::Instance().OnGetBoostBuff();
        music.PlayShotMusic("boostbuff_4", 0.35f);
        return;
    }
    PlayerCarsManager::Instance().OnGetOilBuff();
    if (CarBoostMgr* gauge = CarBoostMgr::Instance()) gauge->OnGetOilBuff();
    // Clears InUsing, so a second car touching the same pickup is turned away at the top and the
    // fuel mission counts it once.
    Hide();
    music.PlayShotMusic("oilbuff_1", 0.5f);
    MissionMgr::Instance().UpdateMissionProgress(MissionType::touchFuel, 1);
}

// ---- the pool

void BuffsMgr::Awake() {
    instance_ = this;
    ReadPrefabTypes();
}

void BuffsMgr::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

// When two templates name the same type, the later one in BuffsPrefab wins. A type without a
// usable template gets no entry, and LoadBuff then places nothing for it unless the cache has one.
void BuffsMgr::ReadPrefabTypes() {
    PrefabDic.clear();
    for (const std::string& path : BuffsPrefab)
        if (std::optional<int> type = TemplateBuffType(path))
            PrefabDic[static_cast<GameBuff::BuffType>(*type)] = path;
}

float BuffsMgr::BoostShowRate() const {
    return RemoteConfigMgr::Instance().BoostBuffRate();
}

// Hides the pickups instead of destroying them, so the cache can serve the next run.
void BuffsMgr::Init() {
    for (const auto& buff : BuffsCache)
        if (buff) buff->Hide();
}

void BuffsMgr::LoadBuffRandom(const eng::Vector3& position) {
    if (RemoteConfigMgr::Instance().BuffEnable() == 0 || !ShowBuff) return;
    float r = eng::Random::Range(0.0f, 100.0f);
    // At most one place in a row stays empty. With NoneSpace 0, a draw of 30 leaves the place
    // empty and raises NoneSpace to 1; the next call then loads a pickup whatever it draws and
    // sets it back to 0.
    if (r >= 50 || NoneSpace >= 1) {
        LoadBuff(position);
        NoneSpace = 0;
        return;
    }
    NoneSpace += 1;
}

void BuffsMgr::LoadBuff(const eng::Vector3& position) {
    float r = eng::Random::Range(0.0f, 100.0f);
    float boostRate = BoostShowRate();
    // Chooses between two pairs of types. With a rate of 30, a draw of 20 gives type 2 or 3 and a
    // draw of 60 gives 0 or 1; a rate of 0 rules out the upper pair.
    int first = boostRate > 0 && r < boostRate ? 2 : 0;
    auto type = static_cast<GameBuff::BuffType>(first + eng::Random::Range(0, 2));
    GameBuff* buff = nullptr;
    for (const auto& cached : BuffsCache)
        if (cached && cached->Buff == type && !cached->InUsing) {
            buff = cached.get();
            break;
        }
    if (!buff) {
        auto it = PrefabDic.find(type);
        if (it == PrefabDic.end()) return;  // that type was left out when the pickups were read
        eng::GameObject* made = eng::Templates::Instantiate(it->second, transform());
        buff = made ? made->GetComponent<GameBuff>() : nullptr;
        if (!buff) {
            // An object without a GameBuff could not be pooled or hidden later, so it is removed
            // at once.
            if (made) eng::Destroy(made);
            return;
        }
        BuffsCache.emplace_back(buff);
    }
    // Cached and new pickups both pass through here, which activates them and marks them as in
    // use.
    buff->Init(position);
}

// ---- road sign

void GameTarget3D::Awake() {
    instance_ = this;
}

void GameTarget3D::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void GameTarget3D::SetActive(bool active) {
    if (Root) Root->SetActive(active);
}

void GameTarget3D::DrawLevel() {
    BGTextStr = "Level " + std::to_string(PlayerPrefsManager::Instance().ChallengePlayCurrentLv());
    if (BGText) BGText->text = BGTextStr;
}

// Draws at once, so the sign does not come up with an old level before the first LateUpdate.
void GameTarget3D::OnEnable() {
    DrawLevel();
}

// Both texts are rebuilt each frame, so a changed TargetDistance or level shows without a call
// from outside.
void GameTarget3D::LateUpdate() {
    if (TargetText) TargetText->text = std::to_string(TargetDistance) + "M";
    DrawLevel();
}

CARLOT_REGISTER_COMPONENT(GameBuff, .Field("Buff", &GameBuff::Buff).Field("MoveBound", &GameBuff::MoveBound))
CARLOT_REGISTER_COMPONENT(
    BuffsMgr, .Field("BuffsPrefab", &BuffsMgr::BuffsPrefab).Field("ShowBuff", &BuffsMgr::ShowBuff))
CARLOT_REGISTER_COMPONENT(GameTarget3D, .Field("Root", &GameTarget3D::Root)
                                            .Field("BGText", &GameTarget3D::BGText)
                                            .Field("TargetText", &GameTarget3D::TargetText))
