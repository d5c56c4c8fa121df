#include <gtest/gtest.h>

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
