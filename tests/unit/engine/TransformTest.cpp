#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

using namespace eng;

namespace {
class TransformTest : public ::testing::Test {
protected:
    void SetUp() override { Player::Reset(); }
    void TearDown() override { Player::Reset(); }
};
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_TRUE(Vector3::Approx(a, b, 1e-3f)) << a.ToString() << " vs " << b.ToString();
}
}  // namespace

TEST(Math, LeftHandedRotationsAndEulerOrder) {
    // Turning right about y takes forward to right; about x, forward goes down.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    // Z first, then X, then Y.
    Quaternion q = Quaternion::Euler(30, 40, 50);
    Quaternion composed = Quaternion::Euler(0, 40, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 50);
    ExpectNear(q * Vector3{1, 2, 3}, composed * Vector3{1, 2, 3});
    struct Case {
        Vector3 euler;
    } cases[] = {{{30, 40, 50}}, {{350, 10, 0}}, {{0, 270, 180}}, {{89, 0, 0}}};
    for (auto& c : cases) {
        Quaternion back = Quaternion::Euler(Quaternion::Euler(c.euler).eulerAngles());
        ExpectNear(back * Vector3{1, 2, 3}, Quaternion::Euler(c.euler) * Vector3{1, 2, 3});
    }
    ExpectNear(Quaternion::LookRotation(Vector3::right()) * Vector3::forward(), Vector3::right());
}

TEST(Math, SlerpTurnsDirectionAndBlendsLength) {
    Vector3 mid = Vector3::Slerp(Vector3{2, 0, 0}, Vector3{0, 0, 4}, 0.5f);
    EXPECT_NEAR(mid.magnitude(), 3.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::right()), 45.0f, 1e-3f);
}

TEST_F(TransformTest, ParentingKeepsWorldPlaceOrLocalValues) {
    auto* parent = GameObject::Create("P")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    auto* child = GameObject::Create("C")->transform();
    child->SetPosition({10, 0, 5});
    child->SetParent(parent, true);
    ExpectNear(child->position(), {10, 0, 5});
    ExpectNear(child->localPosition(), {-5, 0, 0});
    auto* other = GameObject::Create("O")->transform();
    other->SetLocalPosition({0, 0, 1});
    other->SetParent(parent, false);
    ExpectNear(other->position(), {11, 0, 0});
    parent->Translate({0, 0, 2});  // self space: forward is world right
    ExpectNear(other->position(), {13, 0, 0});
    EXPECT_EQ(parent->GetChild(1), other);
    other->SetAsFirstSibling();
    EXPECT_EQ(other->GetSiblingIndex(), 0);
}

TEST_F(TransformTest, VersionNoticesMovesOfAnAncestor) {
    auto* parent = GameObject::Create("P")->transform();
    auto* child = GameObject::Create("C", parent)->transform();
    uint64_t v = child->version();
    parent->SetPosition({0, 0, 35});
    EXPECT_GT(child->version(), v);
}

TEST(Math, EulerAnglesHoldAtAVerticalPitch) {
    Vector3 e = Quaternion::Euler(90, 285, 0).eulerAngles();
    EXPECT_NEAR(e.x, 90.0f, 1e-3f);
    ExpectNear(Quaternion::Euler(e) * Vector3{1, 2, 3}, Quaternion::Euler(90, 285, 0) * Vector3{1, 2, 3});
}

// World values are cached; these are the changes that must reach a cached read below them.
TEST_F(TransformTest, CachedWorldValuesFollowEveryChangeAbove) {
    auto* root = GameObject::Create("Root")->transform();
    auto* mid = GameObject::Create("Mid", root)->transform();
    auto* leaf = GameObject::Create("Leaf", mid)->transform();
    mid->SetLocalPosition({0, 0, 1});
    leaf->SetLocalPosition({1, 0, 0});
    ExpectNear(leaf->position(), {1, 0, 1});  // read: every level is cached now

    // A parent moved after the child was read.
    root->SetPosition({10, 0, 0});
    ExpectNear(leaf->position(), {11, 0, 1});
    // Moved twice between reads, the second time while the child is still stale.
    root->SetPosition({20, 0, 0});
    root->SetEulerAngles({0, 90, 0});
    ExpectNear(leaf->position(), {21, 0, -1});
    ExpectNear(leaf->forward(), Vector3::right());
    // Scale above reaches position, lossy scale and the child's axes.
    mid->SetLocalScale({2, 2, 2});
    ExpectNear(leaf->position(), {21, 0, -2});
    ExpectNear(leaf->lossyScale(), {2, 2, 2});
    ExpectNear(leaf->TransformVector(Vector3::forward()), {2, 0, 0});
    ExpectNear(leaf->InverseTransformPoint(leaf->TransformPoint({1, 2, 3})), {1, 2, 3});
    // A sibling read in between leaves the other branch stale, not wrong.
    auto* sibling = GameObject::Create("Sibling", root)->transform();
    root->SetPosition({0, 0, 0});
    ExpectNear(sibling->position(), {0, 0, 0});
    ExpectNear(leaf->position(), {1, 0, -2});
}

TEST_F(TransformTest, ReparentingRefreshesTheCachedSubtree) {
    auto* a = GameObject::Create("A")->transform();
    auto* b = GameObject::Create("B")->transform();
    a->SetPosition({5, 0, 0});
    b->SetPosition({0, 0, 7});
    b->SetEulerAngles({0, 180, 0});
    auto* child = GameObject::Create("Child", a)->transform();
    auto* grandchild = GameObject::Create("Grandchild", child)->transform();
    grandchild->SetLocalPosition({0, 0, 1});
    ExpectNear(grandchild->position(), {5, 0, 1});

    child->SetParent(b, true);  // keeps its place in the world
    ExpectNear(grandchild->position(), {5, 0, 1});
    ExpectNear(child->localPosition(), {-5, 0, 7});
    b->SetPosition({0, 0, 8});
    ExpectNear(grandchild->position(), {5, 0, 2});

    child->SetParent(a, false);  // keeps its local values (turned round), so it moves in the world
    ExpectNear(grandchild->position(), {0, 0, 6});
    ExpectNear(grandchild->forward(), Vector3::back());
    child->SetParent(nullptr, true);
    a->SetPosition({100, 0, 0});
    ExpectNear(grandchild->position(), {0, 0, 6});
}

TEST_F(TransformTest, CachedValuesSurviveDeactivationAndAParentsDestruction) {
    auto* parent = GameObject::Create("P")->transform();
    auto* child = GameObject::Create("C", parent)->transform();
    child->SetLocalPosition({0, 1, 0});
    ExpectNear(child->position(), {0, 1, 0});
    parent->gameObject()->SetActive(false);
    parent->SetPosition({3, 0, 0});  // moved while inactive
    ExpectNear(child->position(), {3, 1, 0});
    parent->gameObject()->SetActive(true);
    ExpectNear(child->position(), {3, 1, 0});

    // A child taken out before its old parent goes keeps its world place and its own cache.
    child->SetParent(nullptr, true);
    Destroy(parent->gameObject());
    Player::Get().Frame(0.02f);
    ExpectNear(child->position(), {3, 1, 0});
    child->Translate({1, 0, 0});
    ExpectNear(child->position(), {4, 1, 0});

    // A parent destroyed with its children: the handle to the child turns null, nothing reads freed memory.
    auto* p2 = GameObject::Create("P2")->transform();
    Ref<Transform> c2(GameObject::Create("C2", p2)->transform());
    ExpectNear(c2->position(), {0, 0, 0});
    Destroy(p2->gameObject());
    Player::Get().Frame(0.02f);
    EXPECT_FALSE(c2);
}

TEST_F(TransformTest, SiblingOrderLeavesTheWorldPlaceAndVersionAlone) {
    auto* parent = GameObject::Create("P")->transform();
    auto* a = GameObject::Create("A", parent)->transform();
    GameObject::Create("B", parent);
    a->SetLocalPosition({1, 0, 0});
    uint64_t v = a->version();
    EXPECT_EQ(a->version(), v) << "an unchanged read keeps its version";
    a->SetAsLastSibling();
    EXPECT_EQ(a->version(), v);
    ExpectNear(a->position(), {1, 0, 0});
}

namespace {
// Bit for bit: replays and the physics depend on the exact floats, zero signs included.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
// A chain Root/Mid/Leaf built from scratch with the given chain's local values and read once,
// against which the cached world values of a chain changed step by step must agree exactly.
void ExpectCacheMatchesFreshChain(Transform* leaf) {
    Transform* fresh = nullptr;
    std::vector<Transform*> chain;
    for (Transform* t = leaf; t; t = t->parent()) chain.insert(chain.begin(), t);
    for (Transform* t : chain) {
        fresh = GameObject::Create("Fresh" + t->name(), fresh)->transform();
        fresh->SetLocalPosition(t->localPosition());
        fresh->SetLocalRotation(t->localRotation());
        fresh->SetLocalScale(t->localScale());
    }
    EXPECT_TRUE(SameBits(leaf->position(), fresh->position())) << leaf->position().ToString();
    EXPECT_TRUE(SameBits(leaf->rotation(), fresh->rotation()));
    EXPECT_TRUE(SameBits(leaf->lossyScale(), fresh->lossyScale()));
    EXPECT_TRUE(SameBits(leaf->TransformVector({1, 2, 3}), fresh->TransformVector({1, 2, 3})));
    Destroy(fresh->root()->gameObject());
}
}  // namespace

// A move leaves the rotations and axes below it cached and works out only the positions again;
// any turn or scale change on top of a move, before or after a read, must still reach them all.
TEST_F(TransformTest, MovesAndTurnsInAnyOrderGiveTheValuesOfAFreshChain) {
    using Step = void (*)(Transform* root, Transform* mid, Transform* leaf);
    struct Case {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"root moved", {[](Transform* r, Transform*, Transform*) { r->SetPosition({3, 1, 2}); }}},
        {"root moved, then mid turned while the leaf is stale",
         {[](Transform* r, Transform*, Transform*) { r->SetPosition({3, 1, 2}); },
          [](Transform*, Transform* m, Transform*) { m->SetLocalEulerAngles({0, 33, 0}); }}},
        {"mid turned, then root moved",
         {[](Transform*, Transform* m, Transform*) { m->SetLocalEulerAngles({10, 0, 5}); },
          [](Transform* r, Transform*, Transform*) { r->SetPosition({-4, 0, 9}); }}},
        {"leaf moved, then root scaled",
         {[](Transform*, Transform*, Transform* l) { l->SetPosition({1, 2, 3}); },
          [](Transform* r, Transform*, Transform*) { r->SetLocalScale({2, 1, 0.5f}); }}},
        {"mid moved, leaf read, root turned",
         {[](Transform*, Transform* m, Transform*) { m->SetLocalPosition({0, 0, 7}); },
          [](Transform*, Transform*, Transform* l) { (void)l->rotation(); },
          [](Transform* r, Transform*, Transform*) { r->SetEulerAngles({0, 90, 0}); }}},
        {"leaf given its own rotation, then mid turned",
         {[](Transform*, Transform*, Transform* l) { l->SetRotation(l->rotation()); },
          [](Transform*, Transform* m, Transform*) { m->SetLocalEulerAngles({0, -40, 0}); }}},
        {"mid given its own rotation only", {[](Transform*, Transform* m, Transform*) {
             m->SetLocalRotation(m->localRotation());
         }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player::Reset();
        auto* root = GameObject::Create("Root")->transform();
        auto* mid = GameObject::Create("Mid", root)->transform();
        auto* leaf = GameObject::Create("Leaf", mid)->transform();
        root->SetEulerAngles({0, 20, 0});
        mid->SetLocalPosition({0.5f, 0, 2});
        leaf->SetLocalPosition({1, 0.25f, 0});
        leaf->SetLocalEulerAngles({5, 15, 0});
        uint64_t version = leaf->version();  // every level cached
        for (Step s : c.steps) s(root, mid, leaf);
        ExpectCacheMatchesFreshChain(leaf);
        // Even a write of the value it had counts: the physics teleports a body on any write.
        EXPECT_GT(leaf->version(), version);
    }
}

// Placing a car under an unturned holder skips the turn; the local position must be the one
// the turn gives, bit for bit, zero components and their signs included.
TEST_F(TransformTest, PlacingUnderAnUnturnedHolderGivesTheBitsOfTheTurn) {
    auto* holder = GameObject::Create("Holder")->transform();
    holder->SetPosition({0, -0.0f, 5});
    auto* car = GameObject::Create("Car", holder)->transform();
    const float tiny = 1e-40f;  // below the normal range
    const Vector3 points[] = {{3, 1, 7},         {0, 1, 5},           {-0.0f, 1, 7}, {-0.0f, -0.0f, 5},
                              {tiny, 0.5f, -1e30f}, {1e-3f, -7, 4}};
    for (const Vector3& p : points) {
        Vector3 turned = Quaternion::Inverse(Quaternion::identity()) * (p - holder->localPosition());
        EXPECT_TRUE(SameBits(holder->InverseTransformPoint(p), turned)) << p.ToString();
        car->SetPosition(p);
        EXPECT_TRUE(SameBits(car->localPosition(), turned)) << p.ToString();
    }
}

// A wheel's roll is built directly; it must be the quaternion the Z-X-Y product gives.
TEST(Math, EulerAboutXAloneGivesTheBitsOfTheFullProduct) {
    auto product = [](float x) {
        return Quaternion::AngleAxis(0, Vector3::up()) * Quaternion::AngleAxis(x, Vector3::right()) *
               Quaternion::AngleAxis(0, Vector3::forward());
    };
    const float special[] = {0.0f,   -0.0f,      1e-44f, -1e-44f, 180.0f,
                             -180.0f, 359.99997f, 360.0f, 720.0f,  1e20f};
    for (float x : special) EXPECT_TRUE(SameBits(Quaternion::Euler(x, 0, 0), product(x))) << x;
    for (float x = -725.0f; x < 725.0f; x += 0.37f)
        ASSERT_TRUE(SameBits(Quaternion::Euler(x, 0, 0), product(x))) << x;
    // A negative zero about y or z keeps the full product.
    EXPECT_TRUE(SameBits(Quaternion::Euler(30, -0.0f, 0), Quaternion::AngleAxis(-0.0f, Vector3::up()) *
                                                              Quaternion::AngleAxis(30, Vector3::right()) *
                                                              Quaternion::AngleAxis(0, Vector3::forward())));
}
