/*
 * Checks how a camera turns world points into screen and viewport points and back, how its aspect
 * ratio is chosen, and which camera counts as the main one. The fixture resets the engine before
 * and after each test, because the screen size and the set of cameras are shared state that would
 * otherwise leak into the next test. MakeCamera builds a camera at a given pose and ExpectNear
 * compares the resulting vectors within a tolerance. Tests that set no resolution count on the
 * 1080 by 1920 screen of a fresh engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Screen.h"

using namespace eng;

namespace {
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Player::Reset(); }
    void TearDown() override { Player::Reset(); }
    Camera* MakeCamera(const Vector3& at, const Vector3& euler, const std::string& tag = "MainCamera") {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-2f) {
    EXPECT_TRUE(Vector3::Approx(a, b, eps)) << a.ToString() << " vs " << b.ToString();
}
}  // namespace

TEST_F(CameraTest, LooksDownItsPlusZWithXRightAndYUp) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    // Straight ahead is the screen's centre, at the distance along the view.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
    // At depth 10 half the view is 10 * tan(30 degrees) = 5.77 units high, so one unit is about
    // 166 pixels; the checks below look at the direction of the shift, not its size.
    Vector3 right = cam->WorldToScreenPoint({1, 0, 0});
    Vector3 up = cam->WorldToScreenPoint({0, 1, 0});
    EXPECT_GT(right.x, 540);
    EXPECT_GT(up.y, 960);
    // A 60 degree vertical view: at distance d the screen's top edge is d * tan(30 degrees) up.
    float top = 10 * std::tan(30 * Mathf::Deg2Rad);
    ExpectNear(cam->WorldToScreenPoint({0, top, 0}), {540, 1920, 10});
    ExpectNear(cam->WorldToViewportPoint({0, top, 0}), {0.5f, 1.0f, 10});
    // Turned to look along +x, a point on +x is straight ahead.
    Camera* turned = MakeCamera({0, 0, 0}, {0, 90, 0}, "Untagged");
    ExpectNear(turned->WorldToScreenPoint({5, 0, 0}), {540, 960, 5});
}

TEST_F(CameraTest, ConversionsRoundTripInBothProjections) {
    struct Case {
        bool orthographic;
        Vector3 position, euler;
        int screenW, screenH;
    } cases[] = {
        {false, {0, 10, -10}, {45, 0, 0}, 1080, 1920},
        {false, {3, 4, 5}, {20, 200, 10}, 720, 1600},
        {true, {0, 20, 0}, {90, 0, 0}, 1080, 1920},
        {true, {-2, 1, -8}, {10, 30, 0}, 1920, 1080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position.ToString());
        Screen::SetResolution(c.screenW, c.screenH);
        Camera* cam = MakeCamera(c.position, c.euler, "Untagged");
        cam->SetOrthographic(c.orthographic);
        cam->SetOrthographicSize(6);
        // These points lie in front of each camera above, which the ray check below needs: for a
        // point behind the ray's origin the two directions would be opposite.
        for (Vector3 world : {Vector3{0, 0, 0}, Vector3{1.5f, -2, 3}, Vector3{-4, 0.5f, 2}}) {
            Vector3 s = cam->WorldToScreenPoint(world);
            ExpectNear(cam->ScreenToWorldPoint(s), world);
            Vector3 v = cam->WorldToViewportPoint(world);
            ExpectNear(cam->ViewportToWorldPoint(v), world);
            ExpectNear(cam->ViewportToScreenPoint(v), s);
            // Viewport x and y span the screen from 0 to 1, so the default tolerance of 0.01 would
            // let through an error of about 11 pixels on a 1080 wide screen.
            ExpectNear(cam->ScreenToViewportPoint(s), v, 1e-4f);
            // The ray through the screen point passes through the world point.
            Ray ray = cam->ScreenPointToRay(s);
            Vector3 toPoint = world - ray.origin;
            ExpectNear(toPoint.normalized(), ray.direction.normalized(), 1e-3f);
        }
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);
    Screen::SetResolution(1920, 1080);
    EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
    cam->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
    Player::Reset();
    EXPECT_EQ(Screen::width(), 1080) << "a fresh engine has the headless portrait screen";
    EXPECT_EQ(Screen::height(), 1920);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = MakeCamera({}, {}, "Untagged");
    Camera* first = MakeCamera({}, {});
    Camera* second = MakeCamera({}, {});
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Enabled again, first would be the main camera once more, so the null below shows that
    // destroying it drops it. The camera second is still inactive, which also keeps it out of
    // allCameras.
    first->SetEnabled(true);
    DestroyImmediate(first->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{other});
}
