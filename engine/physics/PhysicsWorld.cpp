#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/SceneRaycast.h"
#include "engine/core/Time.h"

namespace eng::detail {
namespace {

// Solid contacts count from this separation on, like a contact offset; triggers need a real overlap.
constexpr float kContactOffset = 0.01f;
constexpr float kFriction = 0.6f;
constexpr float kLinearSlop = 0.005f;
constexpr int kSolverIterations = 6;
// A dynamic body slower than this for two seconds falls asleep until something wakes it. Far below
// Bullet's defaults, so a car pushed aside slides to its stop as it would awake.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;
constexpr float kMinSize = 1e-4f;
constexpr float kRayLengthCap = 1e5f;

btVector3 Bt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
btQuaternion Bt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Vector3 Eng(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
Quaternion Eng(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

bool Finite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}
bool Finite(const btTransform& t) {
    const btMatrix3x3& m = t.getBasis();
    return Finite(t.getOrigin()) && Finite(m[0]) && Finite(m[1]) && Finite(m[2]);
}

std::unique_ptr<World>& Instance() {
    static std::unique_ptr<World> world;
    return world;
}

int LayerOf(const Collider* c) {
    return c->gameObject()->layer();
}

Slot* SlotOf(const btCollisionObject* o) {
    return o ? static_cast<Slot*>(o->getUserPointer()) : nullptr;
}

BodySlot* OwnerBody(Slot* s) {
    if (s->kind == Slot::Kind::Body) return static_cast<BodySlot*>(s);
    return static_cast<ColliderSlot*>(s)->body;
}

bool IsTrigger(const Slot* s) {
    return s->kind == Slot::Kind::Standalone && static_cast<const ColliderSlot*>(s)->trigger;
}

bool IsDynamic(const Slot* s) {
    return s->kind == Slot::Kind::Body && !static_cast<const BodySlot*>(s)->kinematic;
}

bool HasShape(const Slot* s) {
    return s->kind == Slot::Kind::Standalone || !static_cast<const BodySlot*>(s)->children.empty();
}

uint32_t LayersOf(const Slot* s) {
    if (s->kind == Slot::Kind::Standalone)
        return 1u << LayerOf(static_cast<const ColliderSlot*>(s)->collider);
    uint32_t bits = 0;
    for (auto& ch : static_cast<const BodySlot*>(s)->children)
        bits |= 1u << LayerOf(ch.collider);
    return bits;
}

bool LayersAllowed(uint32_t l0, uint32_t l1) {
    const PhysicsSettings& set = PhysicsSettings::Get();
    for (uint32_t rest = l0; rest != 0; rest &= rest - 1)  // over the layers of l0 only
        if (set.collides[std::countr_zero(rest)] & l1) return true;
    return false;
}

Collider* ColliderOf(Slot* s, int child) {
    if (!s) return nullptr;
    if (s->kind == Slot::Kind::Standalone) return static_cast<ColliderSlot*>(s)->collider;
    auto* b = static_cast<BodySlot*>(s);
    if (b->direct && !b->children.empty()) return b->children[0].collider;
    if (child < 0 || child >= static_cast<int>(b->children.size())) return nullptr;
    return b->children[static_cast<size_t>(child)].collider;
}

// Which pairs may ever touch: the rules that do not change while both stay in the world.
bool PairAllowed(Slot* s0, Slot* s1) {
    if (!s0 || !s1 || !HasShape(s0) || !HasShape(s1)) return false;
    BodySlot* b0 = OwnerBody(s0);
    BodySlot* b1 = OwnerBody(s1);
    if (!b0 && !b1) return false;  // scenery never meets scenery
    if (b0 == b1) return false;    // nor does a body meet its own parts
    if (IsTrigger(s0) || IsTrigger(s1)) return true;
    return IsDynamic(s0) || IsDynamic(s1);
}

struct BroadphaseFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return PairAllowed(SlotOf(static_cast<btCollisionObject*>(p0->m_clientObject)),
                           SlotOf(static_cast<btCollisionObject*>(p1->m_clientObject)));
    }
};

void FreeAlgorithm(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
    if (!pair.m_algorithm) return;
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
}

// The step being simulated, for the near callback (there is one world at a time).
uint64_t gStepNumber = 0;

// Layers can change at any time (an object's layer has no change hook), so they are checked live.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    Slot* s0 = SlotOf(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    Slot* s1 = SlotOf(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    if (!s0 || !s1) {
        FreeAlgorithm(pair, dispatcher);
        return;
    }
    uint32_t l0 = LayersOf(s0), l1 = LayersOf(s1);
    if (!LayersAllowed(l0, l1)) {
        FreeAlgorithm(pair, dispatcher);  // drops stale contacts with it
        return;
    }
    // A change of layers counts as a move: its parts may now meet other things.
    for (auto [slot, layers] : {std::pair{s0, l0}, std::pair{s1, l1}})
        if (slot->layersSeen != layers) {
            slot->layersSeen = layers;
            slot->movedStep = gStepNumber;
        }
    bool moved = s0->movedStep == gStepNumber || s1->movedStep == gStepNumber;
    // Neither side is moved by Bullet and neither was moved by a script this step: the contacts of
    // the last test still hold (a park slot's trigger resting on the ground is tested once).
    if (pair.m_algorithm && !IsDynamic(s0) && !IsDynamic(s1) && !moved) return;
    // Something moved, appeared or changed layers by a sleeping body: it wakes to be tested again (Bullet
    // skips a pair in which neither side is awake, and scenery never is).
    if (moved)
        for (Slot* s : {s0, s1})
            if (IsDynamic(s)) static_cast<BodySlot*>(s)->body->activate();
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ca = static_cast<const Collider*>(a->getUserPointer());
    auto* cb = static_cast<const Collider*>(b->getUserPointer());
    if (!ca || !cb) return true;
    return PhysicsSettings::Get().Collide(LayerOf(ca), LayerOf(cb));
}

ShapeDims DimsOf(const Collider::WorldShape& ws) {
    ShapeDims d;
    d.kind = ws.kind;
    d.halfExtents = ws.halfExtents;
    d.radius = ws.radius;
    d.halfSegment = ws.halfSegment;
    d.axis = ws.axis;
    return d;
}

std::unique_ptr<btCollisionShape> MakeShape(const Collider::WorldShape& ws, Collider* owner) {
    std::unique_ptr<btCollisionShape> shape;
    switch (ws.kind) {
        case Collider::Kind::Box: {
            Vector3 h = Vector3::Max(ws.halfExtents, {kMinSize, kMinSize, kMinSize});
            auto box = std::make_unique<btBoxShape>(Bt(h));
            // Thin boxes keep a margin they can hold.
            float smallest = std::fmin(h.x, std::fmin(h.y, h.z));
            box->setMargin(std::fmin(0.04f, smallest * 0.5f));
            shape = std::move(box);
            break;
        }
        case Collider::Kind::Sphere:
            shape = std::make_unique<btSphereShape>(std::fmax(ws.radius, kMinSize));
            break;
        case Collider::Kind::Capsule: {
            float r = std::fmax(ws.radius, kMinSize);
            float h = std::fmax(ws.halfSegment * 2.0f, 0.0f);
            if (ws.axis == 0)
                shape = std::make_unique<btCapsuleShapeX>(r, h);
            else if (ws.axis == 2)
                shape = std::make_unique<btCapsuleShapeZ>(r, h);
            else
                shape = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
    }
    shape->setUserPointer(owner);
    return shape;
}

float VolumeOf(const Collider::WorldShape& ws) {
    constexpr float kBall = 4.0f / 3.0f * Mathf::PI;
    switch (ws.kind) {
        case Collider::Kind::Box:
            return 8.0f * ws.halfExtents.x * ws.halfExtents.y * ws.halfExtents.z;
        case Collider::Kind::Sphere:
            return kBall * ws.radius * ws.radius * ws.radius;
        case Collider::Kind::Capsule:
            return Mathf::PI * ws.radius * ws.radius * ws.halfSegment * 2.0f +
                   kBall * ws.radius * ws.radius * ws.radius;
    }
    return 0;
}

// Identifies the chain of parents, so a re-parented collider looks for its body again.
uint64_t ChainOf(const Transform* t) {
    uint64_t h = 1469598103934665603ull;
    for (; t; t = t->parent())
        h = (h ^ reinterpret_cast<uintptr_t>(t)) * 1099511628211ull;
    return h;
}

int DepthOf(const Transform* t) {
    int d = 0;
    for (t = t->parent(); t; t = t->parent())
        ++d;
    return d;
}

// Our drag slows by 1 / (1 + drag * dt) per step; Bullet damps by (1 - d) ^ dt.
float BulletDamping(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    return Mathf::Clamp01(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt));
}

btVector3 LinearFactor(RigidbodyConstraints c) {
    return {HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 AngularFactor(RigidbodyConstraints c) {
    return {HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

btTransform BodyPose(const Vector3& position, const Quaternion& rotation, const Vector3& com) {
    return btTransform(Bt(rotation), Bt(position + rotation * com));
}

void ResetSettingsAndWorld();

// The world and the settings go with the engine; registered once, by whichever is used first.
void RegisterReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Player::OnReset(ResetSettingsAndWorld);
}

// Box against box with the smaller box first. When the two faces lie flat on each other, Bullet's box test
// takes the reference face from the first box; a car's face clipped against a whole road gives four
// steady contacts, the road's face clipped against the car only two, and the car would rock.
class SmallFirstBoxBox : public btBoxBoxCollisionAlgorithm {
public:
    SmallFirstBoxBox(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                     const btCollisionObjectWrapper* b, bool swap)
        : btBoxBoxCollisionAlgorithm(nullptr, ci, swap ? b : a, swap ? a : b), swap_(swap) {}

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* out) override {
        // The result sorts out which side is which from its manifold, as for a compound's children.
        if (swap_)
            btBoxBoxCollisionAlgorithm::processCollision(b, a, info, out);
        else
            btBoxBoxCollisionAlgorithm::processCollision(a, b, info, out);
    }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override {
            // The dispatcher's pool holds algorithms up to the convex one's size.
            static_assert(sizeof(SmallFirstBoxBox) <= sizeof(btConvexConvexAlgorithm));
            void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SmallFirstBoxBox));
            return new (mem) SmallFirstBoxBox(ci, a, b, Volume(b) < Volume(a));
        }
        static float Volume(const btCollisionObjectWrapper* w) {
            btVector3 h = static_cast<const btBoxShape*>(w->getCollisionShape())->getHalfExtentsWithMargin();
            return h.x() * h.y() * h.z();
        }
    };

private:
    bool swap_;
};

bool SameBasis(const btMatrix3x3& a, const btMatrix3x3& b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// Before each step Bullet works out every kinematic body's velocity from where it was and where it is.
// Traffic riding its lane keeps its rotation, and the turn part of that sum (the dear one) depends on
// the rotation alone: it is kept from an earlier step while the rotation is the same bit for bit, so
// the results are exactly Bullet's own.
class SteppingWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void saveKinematicState(btScalar dt) override {
        if (dt == btScalar(0)) return;  // Bullet's own leaves every body as it is then
        // Bullet walks every object of the world; a kinematic body of ours is always among the bodies
        // that are not static (its mass is zero, but it is added kinematic), and scenery is not.
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
            auto* slot = static_cast<BodySlot*>(body->getUserPointer());
            const btTransform& from = body->getInterpolationWorldTransform();
            const btTransform& to = body->getWorldTransform();
            bool kept = SameBasis(from.getBasis(), to.getBasis());
            if (kept && slot->spinKnown && slot->spinStep == dt && SameBasis(to.getBasis(), slot->spinBasis)) {
                btVector3 linear = (to.getOrigin() - from.getOrigin()) / dt;  // as Bullet works it out
                body->setLinearVelocity(linear);
                body->setAngularVelocity(slot->spin);
                body->setInterpolationLinearVelocity(linear);
                body->setInterpolationAngularVelocity(slot->spin);
                body->setInterpolationWorldTransform(to);
                continue;
            }
            body->saveKinematicState(dt);
            slot->spinKnown = kept;
            if (kept) {
                slot->spinBasis = body->getWorldTransform().getBasis();
                slot->spinStep = dt;
                slot->spin = body->getAngularVelocity();
            }
        }
    }

    // Bullet integrates every body ahead here only to see whether a fast one needs a swept contact; no
    // body of ours asks for that, so what is left of it is resetting the hit fractions.
    void createPredictiveContacts(btScalar dt) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != btScalar(0)) {
                btDiscreteDynamicsWorld::createPredictiveContacts(dt);
                return;
            }
        releasePredictiveContacts();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            m_nonStaticRigidBodies[i]->setHitFraction(1.0f);
    }
};

struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(World& w, const btVector3& from, const btVector3& to, float length, int mask, bool triggers,
                std::vector<RaycastHit>* all)
        : world(w),
          from(from),
          to(to),
          length(length),
          mask(static_cast<uint32_t>(mask)),
          triggers(triggers),
          all(all) {}

    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ColliderOf(SlotOf(r.m_collisionObject), child);
        if (!c || !((mask >> LayerOf(c)) & 1u) || (c->isTrigger() && !triggers)) return m_closestHitFraction;
        if (all == nullptr && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        Vector3 origin = Eng(from);
        if (c->ClosestPoint(origin) == origin) return m_closestHitFraction;  // starts inside
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.point = Eng(from.lerp(to, r.m_hitFraction));
        hit.normal = Eng(n).normalized();
        hit.distance = r.m_hitFraction * length;
        hit.collider = c;
        hit.rigidbody = world.AttachedBody(c);
        hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c->transform();
        if (all) {
            all->push_back(hit);
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = hit;
        return m_closestHitFraction;
    }

    World& world;
    btVector3 from, to;
    float length;
    uint32_t mask;
    bool triggers;
    std::vector<RaycastHit>* all;
    RaycastHit best;
};

}  // namespace

// ---- pair table

void PairTable::Clear() {
    count_ = 0;
    if (++stamp_ == 0) {  // wrapped: old stamps could come back to life
        for (Entry& e : entries_) e.stamp = 0;
        stamp_ = 1;
    }
}

size_t PairTable::SlotOf(const Key& key) const {
    uint64_t h = (key.a * 0x9E3779B97F4A7C15ull) ^ (key.b + 0x632BE59BD9B4E019ull + (key.a << 6));
    h ^= h >> 29;
    return static_cast<size_t>(h) & (entries_.size() - 1);
}

void PairTable::Grow() {
    std::vector<Entry> old;
    old.swap(entries_);
    entries_.assign(old.empty() ? 64 : old.size() * 2, Entry{});
    uint32_t live = stamp_;
    stamp_ = 1;
    count_ = 0;
    for (const Entry& e : old)
        if (e.stamp == live) TryEmplace(e.key, e.value);
}

std::pair<uint32_t, bool> PairTable::TryEmplace(const Key& key, uint32_t value) {
    if ((count_ + 1) * 2 > entries_.size()) Grow();
    for (size_t i = SlotOf(key);; i = (i + 1) & (entries_.size() - 1)) {
        Entry& e = entries_[i];
        if (e.stamp != stamp_) {
            e = Entry{key, value, stamp_};
            ++count_;
            return {value, true};
        }
        if (e.key == key) return {e.value, false};
    }
}

uint32_t PairTable::Find(const Key& key) const {
    if (entries_.empty()) return kAbsent;
    for (size_t i = SlotOf(key);; i = (i + 1) & (entries_.size() - 1)) {
        const Entry& e = entries_[i];
        if (e.stamp != stamp_) return kAbsent;
        if (e.key == key) return e.value;
    }
}

// ---- settings

PhysicsSettings::PhysicsSettings() {
    for (auto& c : collides)
        c = ~0u;
}

PhysicsSettings& PhysicsSettings::Get() {
    static PhysicsSettings settings;
    RegisterReset();
    return settings;
}

namespace {
void ResetSettingsAndWorld() {
    Instance().reset();
    PhysicsSettings::Get() = PhysicsSettings{};
    SceneRaycast::Install(nullptr);
}
}  // namespace

// ---- life

World& World::Get() {
    RegisterReset();
    auto& w = Instance();
    if (!w) w.reset(new World());
    return *w;
}

World* World::Existing() {
    return Instance().get();
}

World::World() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    dispatcher_->setNearCallback(&NearCallback);
    boxBox_ = std::make_unique<SmallFirstBoxBox::CreateFunc>();
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, boxBox_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // New pairs are looked for once per step, the moved boxes' tree against itself and the resting ones,
    // instead of one search per moved box as it moves: the same pairs at the same step, found cheaper.
    broadphase_->m_deferedcollide = true;
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<SteppingWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(Bt(PhysicsSettings::Get().gravity));
    // Resting bodies sink a few millimetres and stay there: pushing them back to an exact touch makes box
    // contacts flicker between two and four points, and a car driven by its mover would wobble.
    world_->getSolverInfo().m_linearSlop = kLinearSlop;
    // Cars are placed by their movers and contacts only knock them aside: six passes (the usual game
    // default) settle the contacts as well as Bullet's ten, in little more than half the time.
    world_->getSolverInfo().m_numIterations = kSolverIterations;
    // Scenery only moves when a script moves it; its boxes are refreshed then, not every step.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<BroadphaseFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
    matrixRevisionSeen_ = PhysicsSettings::Get().matrixRevision;

    Player::Get().AddHook(FramePhase::FixedStep, [] {
        if (World* w = Existing()) w->Step(Time::fixedDeltaTime());
    });
    // Pointer rays reach triggers too: a park slot is pressed through its trigger.
    SceneRaycast::Install([](const Ray& ray, float maxDistance, int layerMask, SceneRayHit& out) {
        RaycastHit hit;
        if (!World::Get().Raycast(ray, maxDistance, layerMask, true, hit)) return false;
        out.object = hit.collider->gameObject();
        out.point = hit.point;
        out.distance = hit.distance;
        return true;
    });
}

World::~World() {
    // Components are gone by now (the engine tears down its objects first); only Bullet's side is left.
    for (auto& j : joints_)
        if (j->constraint) world_->removeConstraint(j->constraint.get());
    for (auto& s : standalones_)
        if (s->inWorld) world_->removeCollisionObject(s->object.get());
    for (auto& b : bodies_)
        if (b->inWorld) world_->removeRigidBody(b->body.get());
    joints_.clear();
    standalones_.clear();
    bodies_.clear();
    world_.reset();
}

// ---- what components tell the world

void World::Enable(Collider* c) {
    if (c->queued_) return;
    c->queued_ = true;
    pendingColliders_.emplace_back(c);
}

void World::Disable(Collider* c) {
    c->queued_ = false;
    Unplace(c);
    PurgePairs(c);
}

void World::ShapeChanged(Collider* c) {
    if (!c->slot_ && !c->body_) return;  // not in the world: takes its shape when it comes in
    Requeue(c);
}

void World::Requeue(Collider* c) {
    Unplace(c);
    Enable(c);
}

void World::Enable(Rigidbody* rb) {
    if (rb->queued_) return;
    rb->queued_ = true;
    pendingBodies_.emplace_back(rb);
}

void World::Disable(Rigidbody* rb) {
    rb->queued_ = false;
    if (!rb->slot_) return;
    BodySlot* b = rb->slot_;
    if (b->inWorld && !b->kinematic) {
        rb->velocity_ = Eng(b->body->getLinearVelocity());
        rb->angularVelocity_ = Eng(b->body->getAngularVelocity());
    }
    RemoveBody(*b);
}

void World::StructureChanged(Rigidbody* rb) {
    if (rb->slot_) rb->slot_->dirty = true;
}

void World::PropertiesChanged(Rigidbody* rb) {
    if (rb->slot_ && rb->slot_->inWorld) ApplyBodyProperties(*rb->slot_);
}

void World::Enable(HingeJoint* j) {
    if (j->slot_) return;
    auto slot = std::make_unique<JointSlot>();
    slot->joint = j;
    j->slot_ = slot.get();
    joints_.push_back(std::move(slot));
    jointsDirty_ = true;
}

void World::Disable(HingeJoint* j) {
    if (!j->slot_) return;
    JointSlot* s = j->slot_;
    DropJoint(*s);
    j->slot_ = nullptr;
    joints_.erase(std::find_if(joints_.begin(), joints_.end(), [s](auto& p) { return p.get() == s; }));
}

void World::Changed(HingeJoint* j) {
    if (j->slot_) j->slot_->dirty = true;
    jointsDirty_ = true;
}

Rigidbody* World::AttachedBody(const Collider* c) const {
    if (c->body_) return c->body_->rb;
    if (c->slot_ && c->slot_->body) return c->slot_->body->rb;
    return nullptr;
}

void World::SetGravity(const Vector3& g) {
    world_->setGravity(Bt(g));  // bodies that use gravity follow
    for (auto& b : bodies_)
        if (b->inWorld) b->body->activate();
}

void World::WakeTouching(const btCollisionObject* o) {
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == o   ? m->getBody1()
                                         : m->getBody1() == o ? m->getBody0()
                                                              : nullptr;
        if (other) const_cast<btCollisionObject*>(other)->activate();  // scenery stays asleep
    }
}

// ---- structure

void World::Reconcile() {
    // New or rebuilt bodies first: the colliders below them may now move with them.
    for (size_t i = 0; i < pendingBodies_.size(); ++i) {
        Rigidbody* rb = pendingBodies_[i].get();
        if (!rb || !rb->queued_) continue;
        rb->queued_ = false;
        if (!rb->isActiveAndEnabled()) continue;
        EnsureBody(rb)->dirty = true;
        for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>(false))
            if (c->isActiveAndEnabled()) Requeue(c);
    }
    pendingBodies_.clear();
    for (size_t i = 0; i < pendingColliders_.size(); ++i) {
        Collider* c = pendingColliders_[i].get();
        if (!c || !c->queued_) continue;
        c->queued_ = false;
        if (c->isActiveAndEnabled()) Place(c);
    }
    pendingColliders_.clear();
    for (auto& b : bodies_)
        if (b->dirty) Rebuild(*b);
    retiredShapes_.clear();
    retiredCompounds_.clear();
    if (jointsDirty_) {
        jointsDirty_ = false;
        for (auto& j : joints_)
            if (j->dirty) BuildJoint(*j);
    }
}

BodySlot* World::EnsureBody(Rigidbody* rb) {
    if (rb->slot_) return rb->slot_;
    auto b = std::make_unique<BodySlot>();
    b->rb = rb;
    b->empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, b->empty.get(), btVector3(1, 1, 1));
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b.get());
    rb->slot_ = b.get();
    bodies_.push_back(std::move(b));
    return rb->slot_;
}

void World::Place(Collider* c) {
    Rigidbody* rb = nullptr;
    for (Transform* t = c->transform(); t && !rb; t = t->parent()) {
        Rigidbody* r = t->gameObject()->GetComponent<Rigidbody>();
        if (r && r->isActiveAndEnabled()) rb = r;
    }
    BodySlot* b = rb ? EnsureBody(rb) : nullptr;
    if (b && !c->isTrigger_) {
        BodyChild child;
        child.collider = c;
        b->children.push_back(std::move(child));
        b->dirty = true;
        c->body_ = b;
        return;
    }
    auto s = std::make_unique<ColliderSlot>();
    s->collider = c;
    s->body = b;
    s->trigger = c->isTrigger_;
    BuildStandalone(*s);
    c->slot_ = s.get();
    standalones_.push_back(std::move(s));
}

void World::Unplace(Collider* c) {
    if (c->slot_) {
        RemoveStandalone(c->slot_);
        c->slot_ = nullptr;
    }
    if (BodySlot* b = c->body_) {
        auto it =
            std::find_if(b->children.begin(), b->children.end(), [c](auto& ch) { return ch.collider == c; });
        if (it != b->children.end()) {
            // The compound still points at this shape until the body is rebuilt.
            retiredShapes_.push_back(std::move(it->shape));
            b->children.erase(it);
        }
        b->dirty = true;
        c->body_ = nullptr;
    }
}

void World::Rebuild(BodySlot& b) {
    Rigidbody* rb = b.rb;
    if (b.inWorld) {
        WakeTouching(b.body.get());
        world_->removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    Transform* tr = rb->transform();
    Vector3 pos = tr->position();
    Quaternion rot = tr->rotation();
    Quaternion inv = Quaternion::Inverse(rot);
    float volume = 0;
    Vector3 weighted;
    for (auto& ch : b.children) {
        Collider::WorldShape ws = ch.collider->worldShape();
        if (ch.shape) retiredShapes_.push_back(std::move(ch.shape));
        ch.shape = MakeShape(ws, ch.collider);
        ch.dims = DimsOf(ws);
        ch.localPosition = inv * (ws.center - pos);
        ch.localRotation = (inv * ws.rotation).normalized();
        ch.sameObject = ch.collider->gameObject() == rb->gameObject();
        ch.versionSeen = ch.collider->transform()->version();
        ch.chainSeen = ChainOf(ch.collider->transform());
        float v = VolumeOf(ws);
        volume += v;
        weighted += ch.localPosition * v;
    }
    if (rb->comSet_)
        b.com = rb->comOverride_;
    else
        b.com = volume > 0 ? weighted / volume : Vector3{};
    if (b.compound) retiredCompounds_.push_back(std::move(b.compound));
    b.compound =
        std::make_unique<btCompoundShape>(b.children.size() > 4, static_cast<int>(b.children.size()));
    for (auto& ch : b.children)
        b.compound->addChildShape(btTransform(Bt(ch.localRotation), Bt(ch.localPosition - b.com)),
                                  ch.shape.get());
    // The usual car, one collider centred on its centre of mass, skips the compound and its cost.
    b.direct = b.children.size() == 1 && Vector3::Approx(b.children[0].localPosition, b.com, 1e-6f) &&
               Quaternion::Angle(b.children[0].localRotation, Quaternion::identity()) < 1e-4f;
    btCollisionShape* shape = b.compound.get();
    if (b.children.empty())
        shape = b.empty.get();
    else if (b.direct)
        shape = b.children[0].shape.get();
    b.body->setCollisionShape(shape);
    b.kinematic = rb->isKinematic_;
    b.scaleSeen = tr->lossyScale();

    int flags = b.body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    b.body->setCollisionFlags(flags | (b.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0));
    ApplyBodyProperties(b);

    btTransform pose = BodyPose(pos, rot, b.com);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    if (b.fresh) {
        b.fresh = false;
        b.body->setLinearVelocity(Bt(rb->velocity_) * LinearFactor(rb->constraints_));
        b.body->setAngularVelocity(Bt(rb->angularVelocity_) * AngularFactor(rb->constraints_));
    }
    if (b.kinematic) {
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
    }
    b.body->setInterpolationLinearVelocity(b.body->getLinearVelocity());
    b.body->setInterpolationAngularVelocity(b.body->getAngularVelocity());
    world_->addRigidBody(b.body.get());
    // A dynamic body may fall asleep once at rest; a kinematic one is moved by scripts at any time.
    b.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    b.body->forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    b.body->setDeactivationTime(0);
    b.inWorld = true;
    b.movedStep = stepCount_;
    b.dirty = false;
    b.versionSeen = tr->version();
    b.lastGood = pose;
    b.written = pose;
    MarkJointsDirty(b);
}

void World::ApplyBodyProperties(BodySlot& b) {
    Rigidbody* rb = b.rb;
    btRigidBody* body = b.body.get();
    btVector3 inertia(0, 0, 0);
    float mass = b.kinematic ? 0.0f : rb->mass_;
    if (!b.kinematic) {
        if (b.children.empty())
            inertia = btVector3(1, 1, 1) * (mass / 6.0f);
        else
            b.body->getCollisionShape()->calculateLocalInertia(mass, inertia);
    }
    body->setMassProps(mass, inertia);
    if (b.kinematic)  // Bullet marks zero-mass bodies static; a kinematic body must stay kinematic
        body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
    body->updateInertiaTensor();
    if (rb->useGravity_) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(world_->getGravity());
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    btVector3 lf = LinearFactor(rb->constraints_), af = AngularFactor(rb->constraints_);
    body->setLinearFactor(lf);
    body->setAngularFactor(af);
    body->setLinearVelocity(body->getLinearVelocity() * lf);
    body->setAngularVelocity(body->getAngularVelocity() * af);
    body->setFriction(kFriction);
    body->setRestitution(0);
    body->activate();  // new gravity or constraints may set it moving
    b.dampingStep = -1;  // recomputed at the next step
}

void World::RemoveBody(BodySlot& b) {
    for (auto& j : joints_)
        if (j->a == &b || j->b == &b) {
            DropJoint(*j);
            j->dirty = true;
            jointsDirty_ = true;
        }
    if (b.inWorld) {
        WakeTouching(b.body.get());
        world_->removeRigidBody(b.body.get());
    }
    b.inWorld = false;
    // Its colliders stay enabled: they become scenery or join a body further up.
    std::vector<Collider*> orphans;
    for (auto& ch : b.children)
        orphans.push_back(ch.collider);
    for (auto& s : standalones_)
        if (s->body == &b) orphans.push_back(s->collider);
    for (Collider* c : orphans)
        Requeue(c);
    b.rb->slot_ = nullptr;
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [&b](auto& p) { return p.get() == &b; });
    bodies_.erase(it);
}

void World::BuildStandalone(ColliderSlot& s) {
    Collider* c = s.collider;
    Collider::WorldShape ws = c->worldShape();
    s.shape = MakeShape(ws, c);
    s.dims = DimsOf(ws);
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.object->setUserPointer(&s);
    s.object->setFriction(kFriction);
    int flags = s.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    flags |= s.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    s.object->setCollisionFlags(flags);
    s.object->setWorldTransform(btTransform(Bt(ws.rotation), Bt(ws.center)));
    s.object->setInterpolationWorldTransform(s.object->getWorldTransform());
    world_->addCollisionObject(s.object.get());
    // Scenery sleeps (its box is refreshed when it is moved); a trigger riding on a body stays awake.
    s.object->forceActivationState(s.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world_->updateSingleAabb(s.object.get());
    s.inWorld = true;
    s.movedStep = stepCount_;
    s.versionSeen = c->transform()->version();
    s.chainSeen = ChainOf(c->transform());
}

void World::RemoveStandalone(ColliderSlot* s) {
    if (s->inWorld) {
        WakeTouching(s->object.get());  // what rested on it falls
        world_->removeCollisionObject(s->object.get());
    }
    auto it = std::find_if(standalones_.begin(), standalones_.end(), [s](auto& p) { return p.get() == s; });
    if (it != standalones_.end()) standalones_.erase(it);
}

// ---- joints

void World::MarkJointsDirty(const BodySlot& b) {
    // A rebuilt body may have a new centre of mass: its hinges take their frames again.
    for (auto& j : joints_)
        if (j->a == &b || j->b == &b || !j->constraint) {
            j->dirty = true;
            jointsDirty_ = true;
        }
}

void World::DropJoint(JointSlot& j) {
    if (j.constraint) world_->removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = j.b = nullptr;
}

void World::BuildJoint(JointSlot& j) {
    DropJoint(j);
    HingeJoint* h = j.joint;
    if (!h->isActiveAndEnabled()) return;
    Rigidbody* own = h->GetComponent<Rigidbody>();
    if (!own || !own->slot_ || !own->slot_->inWorld) return;  // waits for its body
    Rigidbody* other = h->connectedBody();
    if (other && (!other->slot_ || !other->slot_->inWorld)) return;
    j.b = own->slot_;
    j.a = other ? other->slot_ : nullptr;
    j.dirty = false;
    Transform* t = h->transform();
    Vector3 axis = t->TransformDirection(h->axis_).normalized();
    if (axis.sqrMagnitude() < 0.5f) axis = t->right();
    // Bullet measures the hinge angle (and drives its motor) the other way round: the frame's first axis
    // points against ours, so positive angles and speeds turn the body positively about its axis.
    btTransform frame(Bt(Quaternion::FromToRotation(Vector3::right(), axis * -1.0f)),
                      Bt(t->TransformPoint(h->anchor_)));
    btTransform inB = j.b->body->getWorldTransform().inverse() * frame;
    if (j.a) {
        btTransform inA = j.a->body->getWorldTransform().inverse() * frame;
        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*j.a->body, *j.b->body, inA, inB);
    } else {
        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*j.b->body, inB);
    }
    btGeneric6DofSpring2Constraint& c = *j.constraint;
    c.setLinearLowerLimit(btVector3(0, 0, 0));
    c.setLinearUpperLimit(btVector3(0, 0, 0));
    ApplyJoint(j);
    world_->addConstraint(j.constraint.get(), true);
    // Motors and springs act on hinged bodies at every step: they never sleep.
    j.b->body->forceActivationState(DISABLE_DEACTIVATION);
    if (j.a) j.a->body->forceActivationState(DISABLE_DEACTIVATION);
}

void World::ApplyJoint(JointSlot& j) {
    if (!j.constraint) return;
    HingeJoint* h = j.joint;
    btGeneric6DofSpring2Constraint& c = *j.constraint;
    constexpr int kHinge = 3;  // the first angular axis of the constraint frame
    if (h->useLimits_) {
        c.setAngularLowerLimit(btVector3(h->limits_.min * Mathf::Deg2Rad, 0, 0));
        c.setAngularUpperLimit(btVector3(h->limits_.max * Mathf::Deg2Rad, 0, 0));
    } else {
        c.setAngularLowerLimit(btVector3(1, 0, 0));  // lower above upper: free
        c.setAngularUpperLimit(btVector3(-1, 0, 0));
    }
    c.enableSpring(kHinge, h->useSpring_);
    if (h->useSpring_) {
        c.setStiffness(kHinge, h->spring_.spring);
        c.setDamping(kHinge, h->spring_.damper);
        c.setEquilibriumPoint(kHinge, h->spring_.targetPosition * Mathf::Deg2Rad);
    }
    float target = h->motor_.targetVelocity * Mathf::Deg2Rad;
    bool motor = h->useMotor_ && h->motor_.force > 0;
    if (motor && h->motor_.freeSpin) {
        // A free-spinning motor does not brake a hinge already turning faster its way.
        btVector3 axis = Bt(h->transform()->TransformDirection(h->axis_).normalized());
        btVector3 w =
            j.b->body->getAngularVelocity() - (j.a ? j.a->body->getAngularVelocity() : btVector3(0, 0, 0));
        float turning = w.dot(axis);
        if (turning * target > 0 && std::fabs(turning) >= std::fabs(target)) motor = false;
    }
    c.enableMotor(kHinge, motor);
    if (motor) {
        c.setTargetVelocity(kHinge, target);
        c.setMaxMotorForce(kHinge, h->motor_.force);
    }
}

// ---- the step

void World::Step(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    BeginStep(dt);
    SimulateStep(dt);
    EndStep();
}

void World::BeginStep(float dt) {
    Reconcile();
    if (matrixRevisionSeen_ != PhysicsSettings::Get().matrixRevision) {
        matrixRevisionSeen_ = PhysicsSettings::Get().matrixRevision;
        FlushPairAlgorithms();
    }
    PushTransforms(dt, true);
}

void World::SimulateStep(float dt) {
    gStepNumber = stepCount_;
    world_->stepSimulation(dt, 0, dt);
    ++stepCount_;  // moves pushed from now on are for the next step
}

void World::EndStep() {
    WriteBack();
    GatherContacts();
    Dispatch();
}

void World::SyncForQuery() {
    Reconcile();
    PushTransforms(0, false);
    world_->updateAabbs();
}

void World::PushTransforms(float dt, bool stepping) {
    requeue_.clear();
    for (auto& b : bodies_)
        if (b->inWorld) PushBody(*b, dt, stepping);
    for (auto& s : standalones_)
        PushStandalone(*s);
    if (!requeue_.empty()) {
        for (Collider* c : requeue_)
            Requeue(c);
        Reconcile();
    }
    if (stepping)
        for (auto& j : joints_)
            ApplyJoint(*j);
}

void World::PushBody(BodySlot& b, float dt, bool stepping) {
    Rigidbody* rb = b.rb;
    Transform* tr = rb->transform();
    btRigidBody* body = b.body.get();
    uint64_t version = tr->version();
    if (version != b.versionSeen) {
        b.versionSeen = version;
        if (!(tr->lossyScale() == b.scaleSeen)) b.dirty = true;
        btTransform pose = BodyPose(tr->position(), tr->rotation(), b.com);
        body->setWorldTransform(pose);  // a script moved it: teleport, velocity kept
        body->setInterpolationWorldTransform(pose);
        body->activate();
        b.movedStep = stepCount_;
    }
    for (auto& ch : b.children) {
        if (ch.sameObject) continue;
        Transform* ct = ch.collider->transform();
        uint64_t cv = ct->version();
        if (cv == ch.versionSeen) continue;
        ch.versionSeen = cv;
        if (ChainOf(ct) != ch.chainSeen) {
            requeue_.push_back(ch.collider);
            continue;
        }
        // A child collider moved against its body (or grew): the compound is rebuilt.
        Collider::WorldShape ws = ch.collider->worldShape();
        Quaternion inv = Quaternion::Inverse(tr->rotation());
        if (!(DimsOf(ws) == ch.dims) ||
            !Vector3::Approx(inv * (ws.center - tr->position()), ch.localPosition, 1e-5f) ||
            Quaternion::Angle(inv * ws.rotation, ch.localRotation) > 1e-3f)
            b.dirty = true;
    }
    if (b.dirty) Rebuild(b);
    if (!stepping) return;

    if (rb->hasMovePosition_ || rb->hasMoveRotation_) {
        Vector3 p = rb->hasMovePosition_ ? rb->movePosition_ : tr->position();
        Quaternion q = rb->hasMoveRotation_ ? rb->moveRotation_ : tr->rotation();
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
        btTransform pose = BodyPose(p, q, b.com);
        body->setWorldTransform(pose);
        body->activate();
        b.movedStep = stepCount_;
        if (b.kinematic) {
            // The interpolation pose still holds the start, so Bullet gives the sweep its velocity.
            b.moved = true;
            b.movedPosition = p;
            b.movedRotation = q;
        } else {
            body->setInterpolationWorldTransform(pose);
        }
    }
    if (!b.kinematic) {
        Vector3 dv = rb->velocityChange_;
        Vector3 dw = rb->angularVelocityChange_ + rb->angularAcceleration_ * dt;
        if (!(rb->force_ == Vector3{} && rb->torque_ == Vector3{} && rb->impulse_ == Vector3{} &&
              rb->angularImpulse_ == Vector3{} && dv == Vector3{} && dw == Vector3{}))
            body->activate();  // a push wakes a sleeping body
        if (!(rb->force_ == Vector3{})) body->applyCentralForce(Bt(rb->force_));
        if (!(rb->torque_ == Vector3{})) body->applyTorque(Bt(rb->torque_));
        if (!(rb->impulse_ == Vector3{})) body->applyCentralImpulse(Bt(rb->impulse_));
        if (!(rb->angularImpulse_ == Vector3{})) body->applyTorqueImpulse(Bt(rb->angularImpulse_));
        if (!(dv == Vector3{}))
            body->setLinearVelocity(body->getLinearVelocity() + Bt(dv) * body->getLinearFactor());
        if (!(dw == Vector3{}))
            body->setAngularVelocity(body->getAngularVelocity() + Bt(dw) * body->getAngularFactor());
    }
    rb->force_ = rb->torque_ = rb->impulse_ = rb->angularImpulse_ = Vector3{};
    rb->velocityChange_ = rb->angularVelocityChange_ = rb->angularAcceleration_ = Vector3{};
    if (dt != b.dampingStep || rb->drag_ != b.dragSeen || rb->angularDrag_ != b.angularDragSeen) {
        b.dampingStep = dt;
        b.dragSeen = rb->drag_;
        b.angularDragSeen = rb->angularDrag_;
        body->setDamping(BulletDamping(rb->drag_, dt), BulletDamping(rb->angularDrag_, dt));
    }
    b.lastGood = body->getWorldTransform();
}

void World::PushStandalone(ColliderSlot& s) {
    Transform* tr = s.collider->transform();
    uint64_t version = tr->version();
    if (version == s.versionSeen) return;
    s.versionSeen = version;
    if (ChainOf(tr) != s.chainSeen) {
        requeue_.push_back(s.collider);
        return;
    }
    Collider::WorldShape ws = s.collider->worldShape();
    if (!s.body) WakeTouching(s.object.get());  // bodies resting on moved scenery follow the change
    if (!(DimsOf(ws) == s.dims)) {
        world_->removeCollisionObject(s.object.get());
        retiredShapes_.push_back(std::move(s.shape));
        s.shape = MakeShape(ws, s.collider);
        s.dims = DimsOf(ws);
        s.object->setCollisionShape(s.shape.get());
        world_->addCollisionObject(s.object.get());
        s.object->forceActivationState(s.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }
    btTransform pose(Bt(ws.rotation), Bt(ws.center));
    s.object->setWorldTransform(pose);
    s.object->setInterpolationWorldTransform(pose);
    world_->updateSingleAabb(s.object.get());
    s.movedStep = stepCount_;
}

void World::WriteBack() {
    writeOrder_.clear();
    for (auto& b : bodies_)
        if (b->inWorld && (!b->kinematic || b->moved))
            writeOrder_.emplace_back(static_cast<uint64_t>(DepthOf(b->rb->transform())), b.get());
    // Parents first, so a body below another ends where Bullet put it; bodies of one depth keep
    // their order (sorted in place: a stable sort would take a buffer every step).
    for (size_t i = 0; i < writeOrder_.size(); ++i) writeOrder_[i].first = writeOrder_[i].first << 32 | i;
    std::sort(writeOrder_.begin(), writeOrder_.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [depth, b] : writeOrder_) {
        Transform* tr = b->rb->transform();
        if (b->kinematic) {
            b->moved = false;
            tr->SetPosition(b->movedPosition);
            tr->SetRotation(b->movedRotation);
            continue;
        }
        btRigidBody* body = b->body.get();
        if (!body->isActive()) continue;  // asleep: where it was written last
        if (!Finite(body->getWorldTransform()) || !Finite(body->getLinearVelocity()) ||
            !Finite(body->getAngularVelocity())) {
            Log::Error("physics: the body of " + b->rb->gameObject()->name() +
                       " left the valid range; it is put back where it was, at rest");
            body->setWorldTransform(b->lastGood);
            body->setInterpolationWorldTransform(b->lastGood);
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
            body->clearForces();
        }
        const btTransform& t = body->getWorldTransform();
        if (t == b->written) continue;
        b->written = t;
        Quaternion rot = Eng(t.getRotation());
        tr->SetPosition(Eng(t.getOrigin()) - rot * b->com);
        tr->SetRotation(rot);
    }
    for (auto& b : bodies_)
        if (b->inWorld) b->versionSeen = b->rb->transform()->version();
}

// ---- contacts and events

Vector3 World::BodyVelocity(const Collider* c) const {
    BodySlot* b = c->body_ ? c->body_ : (c->slot_ ? c->slot_->body : nullptr);
    return b && b->inWorld ? Eng(b->body->getLinearVelocity()) : Vector3{};
}

void World::GatherContacts() {
    for (uint32_t slot : staleReceivers_) {
        receivers_[slot] = Receivers{};
        freeReceivers_.push_back(slot);
    }
    staleReceivers_.clear();
    cur_.clear();
    curIndex_.Clear();
    contacts_.clear();
    bool scattered = false;  // a pair's contacts came from several manifolds
    const PhysicsSettings& set = PhysicsSettings::Get();
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        Slot* s0 = SlotOf(m->getBody0());
        Slot* s1 = SlotOf(m->getBody1());
        if (!s0 || !s1) continue;
        bool trigger = IsTrigger(s0) || IsTrigger(s1);
        float limit = trigger ? 0.0f : kContactOffset;
        uint32_t lastPair = std::numeric_limits<uint32_t>::max();
        // A manifold's points mostly belong to one pair of colliders: what the last point's colliders
        // came to (refused, or their pair and which way round) holds for the next point of the same two.
        Collider* seen0 = nullptr;
        Collider* seen1 = nullptr;
        bool seenRefused = false, swap = false;
        uint32_t index = 0;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (p.getDistance() > limit) continue;
            Collider* c0 = ColliderOf(s0, p.m_index0);
            Collider* c1 = ColliderOf(s1, p.m_index1);
            bool added = false;
            if (c0 != seen0 || c1 != seen1 || !c0) {
                seen0 = c0;
                seen1 = c1;
                seenRefused = !c0 || !c1 || !set.Collide(LayerOf(c0), LayerOf(c1));
                if (seenRefused) continue;
                uint64_t id0 = c0->GetInstanceID(), id1 = c1->GetInstanceID();
                swap = id1 < id0;
                Collider* a = swap ? c1 : c0;
                Collider* b = swap ? c0 : c1;
                auto found = curIndex_.TryEmplace(PairKey{swap ? id1 : id0, swap ? id0 : id1},
                                                  static_cast<uint32_t>(cur_.size()));
                index = found.first;
                added = found.second;
                if (added) {
                    PairRecord& rec = cur_.emplace_back();
                    rec.idA = a->GetInstanceID();
                    rec.idB = b->GetInstanceID();
                    rec.a = a;
                    rec.b = b;
                    rec.trigger = trigger;
                    rec.relativeVelocity = BodyVelocity(a) - BodyVelocity(b);
                }
            } else if (seenRefused) {
                continue;
            }
            if (trigger) continue;
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            PairRecord& rec = cur_[index];
            if (!added && index != lastPair) scattered = true;
            lastPair = index;
            // Bullet's normal points from body 1 toward body 0.
            Vector3 normalOnA = Eng(p.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
            rec.impulseOnA += normalOnA * p.getAppliedImpulse();
            TaggedContact tc;
            tc.pair = index;
            tc.order = static_cast<uint32_t>(contacts_.size());
            tc.contact.point = Eng((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            tc.contact.normal = normalOnA;
            tc.contact.separation = p.getDistance();
            tc.contact.thisCollider = a;
            tc.contact.otherCollider = b;
            contacts_.push_back(tc);
        }
    }
    if (scattered)
        std::sort(contacts_.begin(), contacts_.end(), [](const TaggedContact& x, const TaggedContact& y) {
            return x.pair != y.pair ? x.pair < y.pair : x.order < y.order;
        });
    for (uint32_t i = 0; i < contacts_.size(); ++i) {
        PairRecord& rec = cur_[contacts_[i].pair];
        if (rec.count == 0) rec.begin = i;
        ++rec.count;
    }
}

void World::Dispatch() {
    events_.clear();
    // Leaving first, then touching, each in a fixed order so a replay sends the same events. A pair
    // of the last step whose collider was switched off since counts as gone.
    for (uint32_t i = 0; i < prev_.size(); ++i) {
        const PairRecord& p = prev_[i];
        if (p.a && p.b && curIndex_.Find(PairKey{p.idA, p.idB}) == PairTable::kAbsent)
            events_.push_back({EventKind::Exit, true, i});
    }
    for (uint32_t i = 0; i < cur_.size(); ++i) {
        uint32_t before = prevIndex_.Find(PairKey{cur_[i].idA, cur_[i].idB});
        bool known = before != PairTable::kAbsent && prev_[before].a && prev_[before].b;
        events_.push_back({known ? EventKind::Stay : EventKind::Enter, false, i});
    }
    // From here on prev_ holds this step's pairs (handlers that switch a collider off clear its pairs
    // there) and cur_ the last step's, until the next step gathers again.
    prev_.swap(cur_);
    std::swap(prevIndex_, curIndex_);
    dispatchContacts_.swap(contacts_);
    for (const Event& e : events_) {
        const PairRecord& p = e.old ? cur_[e.index] : prev_[e.index];
        bool exit = e.kind == EventKind::Exit;
        const TaggedContact* contacts = exit ? nullptr : dispatchContacts_.data() + p.begin;
        uint32_t count = exit ? 0 : p.count;
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (!a || !b) continue;
        Vector3 relative = exit ? BodyVelocity(a) - BodyVelocity(b) : p.relativeVelocity;
        Deliver(e.kind, p.trigger, a, b, contacts, count, false, p.impulseOnA, relative);
        a = p.a.get();
        b = p.b.get();
        if (a && b)
            Deliver(e.kind, p.trigger, b, a, contacts, count, true, p.impulseOnA * -1.0f, relative * -1.0f);
    }
}

uint64_t World::ReceiverSignature(const GameObject* go, const GameObject* bodyObject) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const GameObject* g) {
        for (auto& c : g->components())
            h = (h ^ c->GetInstanceID()) * 1099511628211ull;
        h = (h ^ 0xffu) * 1099511628211ull;
    };
    mix(go);
    if (bodyObject) mix(bodyObject);
    return h;
}

void World::Deliver(EventKind kind, bool trigger, Collider* self, Collider* other,
                    const TaggedContact* contacts, uint32_t count, bool flip, const Vector3& impulse,
                    const Vector3& relativeVelocity) {
    if (!self->isActiveAndEnabled() || !other->isActiveAndEnabled()) return;
    GameObject* go = self->gameObject();
    Rigidbody* rb = AttachedBody(self);
    GameObject* bodyObject = rb && rb->gameObject() != go ? rb->gameObject() : nullptr;
    // The behaviours to call, kept per collider until its object or its body's object changes its
    // components. Places are given up only between steps, and no place is taken while handlers run,
    // so this reference survives the handlers.
    Receivers& receivers = ReceiversOf(self);
    // Components come and go only with a change of the scene's structure: until then the list stands.
    uint64_t signature = receivers.signature;
    if (receivers.structure != GameObject::structureVersion()) {
        signature = ReceiverSignature(go, bodyObject);
        receivers.structure = GameObject::structureVersion();
    }
    if (receivers.signature != signature) {
        receivers.signature = signature;
        receivers.list.clear();
        receivers.wanted = 0;
        for (GameObject* g : {go, bodyObject}) {
            if (!g) continue;
            for (auto& c : g->components())
                if (auto* bh = dynamic_cast<Behaviour*>(c.get())) {
                    receivers.list.push_back({Ref<Behaviour>(bh), bh->handles()});
                    receivers.wanted |= bh->handles();
                }
        }
    }
    // Only behaviours whose class has the call of this kind are called: the others' calls are empty.
    int shift = (trigger ? 0 : 3) + (kind == EventKind::Enter ? 0 : kind == EventKind::Stay ? 1 : 2);
    auto call = static_cast<uint8_t>(1u << shift);
    if (!(receivers.wanted & call)) return;
    Ref<Collider> otherRef(other);
    if (!trigger) {
        scratch_.collider = other;
        scratch_.gameObject = other->gameObject();
        scratch_.rigidbody = AttachedBody(other);
        scratch_.transform = scratch_.rigidbody ? scratch_.rigidbody->transform() : other->transform();
        scratch_.relativeVelocity = relativeVelocity;
        scratch_.impulse = impulse;
        scratch_.contacts.resize(count);
        for (uint32_t i = 0; i < count; ++i) {
            ContactPoint& cp = scratch_.contacts[i];
            cp = contacts[i].contact;
            if (flip) {
                cp.normal = cp.normal * -1.0f;
                std::swap(cp.thisCollider, cp.otherCollider);
            }
        }
    }
    // Handlers never step the world, so neither the list nor the collision is rebuilt under them.
    const Collision& collision = scratch_;
    for (size_t i = 0; i < receivers.list.size(); ++i) {
        if (!(receivers.list[i].handles & call)) continue;
        Behaviour* bh = receivers.list[i].behaviour.get();
        if (!bh || !bh->isActiveAndEnabled() || !otherRef) continue;
        if (trigger) {
            if (kind == EventKind::Enter)
                bh->OnTriggerEnter(other);
            else if (kind == EventKind::Stay)
                bh->OnTriggerStay(other);
            else
                bh->OnTriggerExit(other);
        } else {
            if (kind == EventKind::Enter)
                bh->OnCollisionEnter(collision);
            else if (kind == EventKind::Stay)
                bh->OnCollisionStay(collision);
            else
                bh->OnCollisionExit(collision);
        }
    }
}

void World::PurgePairs(Collider* c) {
    uint64_t id = c->GetInstanceID();
    // Cleared, not erased: events of this step may still be reading the list.
    for (PairRecord& p : prev_)
        if (p.idA == id || p.idB == id) {
            p.a.reset();
            p.b.reset();
        }
    uint32_t slot = c->receiversSlot_;
    c->receiversSlot_ = 0;
    if (slot != 0 && slot <= receivers_.size() && receivers_[slot - 1].owner == id)
        staleReceivers_.push_back(slot - 1);
}

World::Receivers& World::NewReceivers(Collider* c) {
    uint32_t slot;
    if (freeReceivers_.empty()) {
        receivers_.emplace_back();
        slot = static_cast<uint32_t>(receivers_.size());
    } else {
        slot = freeReceivers_.back() + 1;
        freeReceivers_.pop_back();
    }
    c->receiversSlot_ = slot;
    Receivers& r = receivers_[slot - 1];
    r.owner = c->GetInstanceID();
    return r;
}

void World::FlushPairAlgorithms() {
    btBroadphasePairArray& pairs = world_->getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i)
        FreeAlgorithm(pairs[i], *dispatcher_);
}

// ---- queries

bool World::Raycast(const Ray& ray, float maxDistance, int layerMask, bool triggers, RaycastHit& hit) {
    Vector3 dir = ray.direction.normalized();
    if (!ray.origin.IsFinite() || dir.sqrMagnitude() < 0.5f || !(maxDistance > 0)) return false;
    SyncForQuery();
    float length = std::fmin(maxDistance, kRayLengthCap);
    btVector3 from = Bt(ray.origin), to = Bt(ray.origin + dir * length);
    RayCallback cb(*this, from, to, length, layerMask, triggers, nullptr);
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit = cb.best;
    return true;
}

std::vector<RaycastHit> World::RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool triggers) {
    std::vector<RaycastHit> hits;
    Vector3 dir = ray.direction.normalized();
    if (!ray.origin.IsFinite() || dir.sqrMagnitude() < 0.5f || !(maxDistance > 0)) return hits;
    SyncForQuery();
    float length = std::fmin(maxDistance, kRayLengthCap);
    btVector3 from = Bt(ray.origin), to = Bt(ray.origin + dir * length);
    RayCallback cb(*this, from, to, length, layerMask, triggers, &hits);
    world_->rayTest(from, to, cb);
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return hits;
}

}  // namespace eng::detail
