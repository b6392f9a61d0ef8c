/*
 * Checks how an orthographic camera maps between screen pixels and world units, with depth and
 * rays, and which camera counts as the main one. The expected numbers rest on a screen of 1080 by
 * 1920 pixels, whose centre is (540, 960).
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/testing/TestRun.h"

namespace simmer {
namespace {

class CameraTest : public ::testing::Test {
public:
    testing::TestRun run;
    // Initialised from run, so it has to stay declared after it.
    Scene& scene = run.NewScene();
};

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays) {
    struct Case {
        Vec2 cameraPosition;
        float viewHalfHeight;
        Vec2 screen;
        Vec2 world;
    };
    // Units per pixel are viewHalfHeight / 960 on both axes. In the last case that is 0.5, so 200
    // pixels right of centre is 100 units, plus the camera's x of 10: 110.
    const Case cases[] = {
        {{0, 0}, 960, {540, 960}, {0, 0}},    // the screen's centre is the camera's position
        {{0, 0}, 960, {0, 0}, {-540, -960}},  // one unit per pixel by default
        {{200, -50}, 960, {540, 960}, {200, -50}},
        {{0, 0}, 5, {1080, 1920}, {2.8125f, 5}},  // half the height is the orthographic size
        {{10, 10}, 480, {740, 960}, {110, 10}},
    };
    SceneObject* object = scene.CreateObject("Camera");
    auto* camera = object->AddComponent<Camera>();
    for (const Case& c : cases) {
        object->transform.SetPosition(c.cameraPosition);
        camera->viewHalfHeight = c.viewHalfHeight;
        const Vec2 world = camera->ScreenToWorld(c.screen);
        EXPECT_NEAR(world.x, c.world.x, 1e-3f);
        EXPECT_NEAR(world.y, c.world.y, 1e-3f);
        // Starts from the expected world point, not the computed one, so errors in the two
        // directions can't cancel out.
        const Vec2 back = camera->WorldToScreen(c.world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
    }
}

TEST_F(CameraTest, DepthIsTheDistanceInFrontOfTheCamera) {
    auto* camera = scene.CreateObject("Camera")->AddComponent<Camera>();
    const Vec3 world = camera->ScreenToWorld(Vec3{540, 960, 10});
    EXPECT_EQ(world, (Vec3{0, 0, 0}));  // the camera stands ten units before the world's plane
    EXPECT_EQ(camera->WorldToScreen(Vec3{0, 0, 0}), (Vec3{540, 960, 10}));
    // The right edge is 540 pixels from the centre, so the ray starts 540 units across and still
    // points straight ahead.
    const Camera::Ray ray = camera->RayThrough({1080, 960});
    EXPECT_EQ(ray.origin, (Vec3{540, 0, Camera::kDepth}));
    EXPECT_EQ(ray.direction, (Vec3{0, 0, 1}));
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneOnAnActiveObject) {
    EXPECT_EQ(Camera::Primary(), nullptr);
    SceneObject* off = scene.CreateObject("Off");
    auto* disabled = off->AddComponent<Camera>();
    disabled->SetEnabled(false);
    SceneObject* hidden = scene.CreateObject("Hidden");
    auto* inactive = hidden->AddComponent<Camera>();
    hidden->SetActive(false);
    EXPECT_EQ(Camera::Primary(), nullptr);

    SceneObject* rig = scene.CreateObject("Rig");
    auto* nested = scene.CreateObject("Lens", rig)->AddComponent<Camera>();
    auto* later = scene.CreateObject("Later")->AddComponent<Camera>();
    // A child of an earlier root comes before a later root.
    EXPECT_EQ(Camera::Primary(), nested);

    hidden->SetActive(true);
    // The choice follows scene order, so an earlier camera takes over again once its object is
    // active.
    EXPECT_EQ(Camera::Primary(), inactive);
    disabled->SetEnabled(true);
    EXPECT_EQ(Camera::Primary(), disabled);
    off->SetActive(false);
    hidden->SetActive(false);
    // Deactivating the parent also rules out the camera on its child, which leaves the last one.
    rig->SetActive(false);
    EXPECT_EQ(Camera::Primary(), later);
}

}  // namespace
}  // namespace simmer
