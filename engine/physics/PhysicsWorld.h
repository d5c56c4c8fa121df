#pragma once
// Inside the physics module: the Bullet world and its mirror of every enabled collider, rigid body and
// hinge; the sync with transforms around each step and the contact bookkeeping behind the trigger and
// collision events. Game code uses Physics.h, Rigidbody.h, Collider.h and HingeJoint.h instead.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace eng::detail {

// Settings that may be changed before any body exists; they reset with the engine.
struct PhysicsSettings {
    Vector3 gravity{0, -9.81f, 0};
    uint32_t collides[32];  // bit b of collides[a]: layers a and b collide
    uint64_t matrixRevision = 0;

    PhysicsSettings();
    static PhysicsSettings& Get();
    bool Collide(int a, int b) const { return (collides[a] >> b) & 1u; }
};

// The sizes a Bullet shape was built from, to notice when it must be rebuilt.
struct ShapeDims {
    Collider::Kind kind = Collider::Kind::Box;
    Vector3 halfExtents;
    float radius = 0, halfSegment = 0;
    int axis = 1;
    bool operator==(const ShapeDims&) const = default;
};

struct Slot {
    enum class Kind { Body, Standalone };
    explicit Slot(Kind k) : kind(k) {}
    Kind kind;
    uint64_t movedStep = 0;   // the step that first sees the pose last pushed into Bullet
    uint32_t layersSeen = 0;  // the layers of its colliders at its last contact test
};

// Collider pairs by the two ids, kept from step to step so that neither filling nor clearing it
// allocates once it has grown to the usual number of pairs.
class PairTable {
public:
    struct Key {
        uint64_t a, b;
        bool operator==(const Key&) const = default;
    };
    static constexpr uint32_t kAbsent = UINT32_MAX;
    void Clear();
    // The value kept for the key, or value put in as new (second is true then).
    std::pair<uint32_t, bool> TryEmplace(const Key& key, uint32_t value);
    uint32_t Find(const Key& key) const;

private:
    struct Entry {
        Key key{};
        uint32_t value = 0;
        uint32_t stamp = 0;  // the entry is live while it matches the table's stamp
    };
    size_t SlotOf(const Key& key) const;
    void Grow();
    std::vector<Entry> entries_;
    uint32_t stamp_ = 1;
    size_t count_ = 0;
};

// A solid collider that moves with a body: one child shape of the body's compound.
struct BodyChild {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    ShapeDims dims;
    Vector3 localPosition;  // in the body's frame, before the centre-of-mass shift
    Quaternion localRotation;
    uint64_t versionSeen = 0;
    uint64_t chainSeen = 0;
    bool sameObject = true;
};

struct BodySlot : Slot {
    BodySlot() : Slot(Kind::Body) {}
    Rigidbody* rb = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::vector<BodyChild> children;
    Vector3 com;
    Vector3 scaleSeen;
    bool kinematic = false;
    bool direct = false;  // the only child's shape is the body's shape, without a compound
    bool inWorld = false;
    bool dirty = true;
    bool fresh = true;  // never in the world yet: takes the velocities kept by the component
    uint64_t versionSeen = 0;
    float dampingStep = -1, dragSeen = -1, angularDragSeen = -1;
    btTransform lastGood;
    btTransform written;
    bool moved = false;  // a kinematic MovePosition/MoveRotation ran this step
    Vector3 movedPosition;
    Quaternion movedRotation;
    // Bullet's turn rate of a kinematic body that kept its rotation over the step, for that rotation.
    bool spinKnown = false;
    btMatrix3x3 spinBasis;
    float spinStep = 0;
    btVector3 spin;
};

// A collider that is its own Bullet object: scenery (no body) or a trigger moving with a body.
struct ColliderSlot : Slot {
    ColliderSlot() : Slot(Kind::Standalone) {}
    Collider* collider = nullptr;
    BodySlot* body = nullptr;
    bool trigger = false;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;
    ShapeDims dims;
    uint64_t versionSeen = 0;
    uint64_t chainSeen = 0;
    bool inWorld = false;
};

struct JointSlot {
    HingeJoint* joint = nullptr;
    BodySlot* a = nullptr;  // the connected body, null for the world
    BodySlot* b = nullptr;  // the joint's own body
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    bool dirty = true;
};

class World {
public:
    // The world of the running engine, created on first use; it registers its fixed-step hook and the
    // pointer ray cast then.
    static World& Get();
    static World* Existing();
    ~World();

    void Enable(Collider* c);
    void Disable(Collider* c);
    void ShapeChanged(Collider* c);
    void Enable(Rigidbody* rb);
    void Disable(Rigidbody* rb);
    void StructureChanged(Rigidbody* rb);
    void PropertiesChanged(Rigidbody* rb);
    void Enable(HingeJoint* j);
    void Disable(HingeJoint* j);
    void Changed(HingeJoint* j);

    Rigidbody* AttachedBody(const Collider* c) const;
    void SetGravity(const Vector3& g);

    // One physics step: push script moves and forces, step Bullet, write results back, send events.
    void Step(float dt);
    // The step's three parts, apart for the benchmark that weighs our share against Bullet's:
    // bringing Bullet up to date, Bullet's own step, and writing back and sending the events.
    void BeginStep(float dt);
    void SimulateStep(float dt);
    void EndStep();
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, bool triggers, RaycastHit& hit);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool triggers);

    btDiscreteDynamicsWorld& bullet() { return *world_; }

private:
    World();
    struct PairRecord {
        uint64_t idA = 0, idB = 0;
        Ref<Collider> a, b;
        bool trigger = false;
        uint32_t begin = 0, count = 0;  // contacts, seen from a
        Vector3 impulseOnA;
        Vector3 relativeVelocity;  // a minus b
    };
    using PairKey = PairTable::Key;
    struct TaggedContact {
        uint32_t pair;
        uint32_t order;        // as gathered, to keep a pair's contacts in Bullet's order
        ContactPoint contact;  // seen from the pair's a
    };
    enum class EventKind { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        bool old;  // a pair of the last step (leaving) rather than of this one
        uint32_t index;
    };
    struct Receiver {
        Ref<Behaviour> behaviour;
        uint8_t handles = 0;  // Behaviour::Handles of its class
    };
    struct Receivers {
        uint64_t owner = 0;  // the collider's id
        uint64_t signature = 0;
        uint64_t structure = 0;  // the scene's structure version the signature was checked at
        uint8_t wanted = 0;      // the calls any of the list has
        std::vector<Receiver> list;
    };

    void Reconcile();
    BodySlot* EnsureBody(Rigidbody* rb);
    void Place(Collider* c);
    void Unplace(Collider* c);
    void Requeue(Collider* c);
    void Rebuild(BodySlot& b);
    void ApplyBodyProperties(BodySlot& b);
    void RemoveBody(BodySlot& b);
    void BuildStandalone(ColliderSlot& s);
    void RemoveStandalone(ColliderSlot* s);
    void PushTransforms(float dt, bool stepping);
    void PushBody(BodySlot& b, float dt, bool stepping);
    void PushStandalone(ColliderSlot& s);
    void WriteBack();
    void BuildJoint(JointSlot& j);
    void DropJoint(JointSlot& j);
    void ApplyJoint(JointSlot& j);
    void MarkJointsDirty(const BodySlot& b);
    void GatherContacts();
    void Dispatch();
    void Deliver(EventKind kind, bool trigger, Collider* self, Collider* other, const TaggedContact* contacts,
                 uint32_t count, bool flip, const Vector3& impulse, const Vector3& relativeVelocity);
    void PurgePairs(Collider* c);
    Receivers& ReceiversOf(Collider* c) {
        uint32_t slot = c->receiversSlot_;
        if (slot != 0 && slot <= receivers_.size() && receivers_[slot - 1].owner == c->GetInstanceID())
            return receivers_[slot - 1];
        return NewReceivers(c);
    }
    Receivers& NewReceivers(Collider* c);
    static uint64_t ReceiverSignature(const GameObject* go, const GameObject* bodyObject);
    void FlushPairAlgorithms();
    // Wakes the bodies in contact with o, before it moves or leaves the world.
    void WakeTouching(const btCollisionObject* o);
    void SyncForQuery();
    Vector3 BodyVelocity(const Collider* c) const;

    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxBox_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<std::unique_ptr<BodySlot>> bodies_;
    std::vector<std::unique_ptr<ColliderSlot>> standalones_;
    std::vector<std::unique_ptr<JointSlot>> joints_;
    std::vector<Ref<Rigidbody>> pendingBodies_;
    std::vector<Ref<Collider>> pendingColliders_;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;
    std::vector<std::unique_ptr<btCompoundShape>> retiredCompounds_;
    bool jointsDirty_ = false;
    uint64_t matrixRevisionSeen_ = 0;

    std::vector<PairRecord> prev_, cur_;
    PairTable curIndex_, prevIndex_;  // cur_ and prev_ by collider pair
    uint64_t stepCount_ = 1;  // the step that runs next
    std::vector<TaggedContact> contacts_, dispatchContacts_;
    std::vector<Event> events_;
    // Kept per collider at the place its receiversSlot_ names; a switched-off collider's place is
    // given up between steps and taken again by the next collider that needs one.
    std::vector<Receivers> receivers_;
    std::vector<uint32_t> staleReceivers_, freeReceivers_;
    Collision scratch_;
    std::vector<std::pair<uint64_t, BodySlot*>> writeOrder_;  // depth, then place in bodies_
    std::vector<Collider*> requeue_;
};

}  // namespace eng::detail
