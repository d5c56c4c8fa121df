/*
 * Plays a reward effect in which pieces burst out from this object and then fly along a curve to a
 * target. Awake builds a pool of hidden pieces; Play computes the shared path and launches them
 * all. Each piece then goes through Launch, Fly and Arrive, linked by tween completions. updateAct
 * runs per landing and completedAct once no piece is active. A piece's active flag is the only
 * record that it is still under way.
 */
#include "core/CoinAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Templates.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kPieceScale = 55;
constexpr float kBurstTime = 0.3f;
// Flight time per world unit to the target, and the stagger between pieces.
constexpr float kFlightPerUnit = 0.15f;
constexpr float kStagger = 0.075f;
// Share of the way to the target where the flight bends.
constexpr float kBend = 0.45f;
}  // namespace

const char* CoinAnimation::PieceTemplate(CostType type) {
    switch (type) {
        case CostType::Diamond:
            return "Effect\\DiamondObj";
        case CostType::Silver:
            return "Effect\\SilverObj";
        case CostType::Coin:
            break;
    }
    return "Effect\\CoinObj";
}

void CoinAnimation::Awake() {
    CostObj = PieceTemplate(AniCostType);
    for (int i = 0; i < ObjCount; ++i) {
        // Pieces are children of this object, so their local positions and the burst are measured
        // from it.
        eng::GameObject* piece = eng::Templates::Instantiate(CostObj, transform());
        if (!piece) {
            // While the scene wakes a fault cannot travel up; the effect ends at once when played.
            eng::Log::Error("fly effect " + transform()->Path() + ": no piece template \"" + CostObj + "\"");
            TargetObjs.clear();
            return;
        }
        piece->SetActive(false);
        TargetObjs.emplace_back(piece);
    }
}

void CoinAnimation::Play() {
    eng::Vector3 s = transform()->position();
    eng::Vector3 t = vTransform.position;
    float d = eng::Vector3::Distance(s, t);
    // With the target 10 units away the bend lies 4.5 units along the line. At distance 0 there is
    // no direction to normalise, so the start itself is used.
    eng::Vector3 bend = d > 0 ? s + (t - s).normalized() * (kBend * d) : s;
    FPath = {bend, t};
    if (!HasPieces()) {
        // Nothing to fly: end at once, so a caller holding the input mask for it gets it back.
        Report(completedAct);
        return;
    }
    for (int i = 0; i < static_cast<int>(TargetObjs.size()); ++i)
        Launch(i);
}

void CoinAnimation::Launch(int index) {
    eng::GameObject* piece = TargetObjs[index].get();
    if (!piece) return;
    eng::Transform* self = transform();
    // This object's own transform is turned briefly to get a random direction in its plane. It
    // must be reset before the pieces move, since they are its children and would turn with it.
    self->SetLocalEulerAngles({0, 0, eng::Random::Range(0.0f, 360.0f)});
    eng::Vector3 dir = self->right();
    self->SetLocalRotation(eng::Quaternion::identity());

    eng::Transform* trf = piece->transform();
    piece->SetActive(true);
    trf->SetLocalScale(eng::Vector3::one() * kPieceScale);
    trf->SetLocalPosition({0, 0, static_cast<float>(eng::Random::Range(-59, -29))});
    trf->SetLocalEulerAngles({0, static_cast<float>(eng::Random::Range(25, 75)), 0});
    float dist = eng::Random::Range(35.0f, 240.0f);
    // The tween can outlive this component, so its callback holds a weak reference and checks it.
    eng::Ref<CoinAnimation> ref(this);
    eng::Tweens::DOLocalMove(trf, trf->localPosition() + dir * dist, kBurstTime).OnComplete([ref, index] {
        if (ref) ref->Fly(index);
    });
}

void CoinAnimation::Fly(int index) {
    eng::GameObject* piece = TargetObjs[index].get();
    if (!piece || FPath.size() < 2) return;
    eng::Transform* trf = piece->transform();
    eng::Vector3 target = FPath[1];
    // The stagger lengthens the flight instead of delaying its start: 4 units away, piece 0 takes
    // 0.6 s and piece 2 takes 0.75 s, so equally distant pieces land one after another.
    float duration = kFlightPerUnit * eng::Vector3::Distance(trf->position(), target) + kStagger * index;
    eng::Ref<eng::Transform> pieceRef(trf);
    eng::Ref<CoinAnimation> ref(this);
    eng::Tweens::DOPath(trf, FPath, duration, eng::PathType::CatmullRom, 10)
        .SetEase(eng::Ease::InOutQuad)
        .OnUpdate([pieceRef] {
            // The piece may be destroyed in mid-flight, so it is checked on each update.
            if (!pieceRef) return;
            pieceRef->Translate({0, 0, -20}, eng::Space::Self);
            pieceRef->Rotate({0, 5, 0}, eng::Space::Self);
        })
        .OnComplete([ref, index] {
            if (ref) ref->Arrive(index);
        });
}

void CoinAnimation::Arrive(int index) {
    // Hiding comes first because AllLanded reads the active flag; otherwise the last piece would
    // still count as flying.
    if (eng::GameObject* piece = TargetObjs[index].get()) piece->SetActive(false);
    Report(updateAct);
    if (AllLanded()) Report(completedAct);
}

// A copy runs, so a callback that starts the effect again (and replaces the callbacks) is safe.
void CoinAnimation::Report(const std::function<void()>& act) {
    if (!act) return;
    std::function<void()> call = act;
    call();
}

bool CoinAnimation::HasPieces() const {
    // Destroyed pieces leave empty references in the list, so its size alone does not show that
    // something can fly.
    for (const auto& piece : TargetObjs)
        if (piece) return true;
    return false;
}

bool CoinAnimation::AllLanded() const {
    // Destroyed pieces count as landed, so they cannot hold up the end. Play activates the whole
    // pool in one loop, before the burst and flight of the first piece can finish, so the test
    // does not succeed early.
    for (const auto& piece : TargetObjs)
        if (piece && piece->activeSelf()) return false;
    return true;
}

CARLOT_REGISTER_COMPONENT(CoinAnimation, .Field("AniCostType", &CoinAnimation::AniCostType)
                                             .Field("ObjCount", &CoinAnimation::ObjCount))
