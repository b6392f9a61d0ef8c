// A UI object kept over a world object, wherever the camera and the object go.
#include <gtest/gtest.h>

#include "engine/platform/EngineSystems.h"
#include "engine/platform/EngineTypes.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestRun.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFollow.h"
#include "engine/ui/UiRect.h"

namespace simmer {
namespace {

TEST(UiFollow, StaysOverItsCharacterAsTheCharacterAndTheCameraMove) {
    testing::TestRun run{InstallEngineSystems};
    RegisterEngineTypes();
    Scene& scene = run.NewScene();
    SceneObject* camera = scene.CreateObject("Camera");
    camera->AddComponent<Camera>();
    SceneObject* character = scene.CreateObject("Character");
    character->transform.SetPosition({200, 50});
    SceneObject* overhead = scene.CreateObject("Overhead", character);
    overhead->AddComponent<Canvas>();
    SceneObject* bubble = scene.CreateObject("Bubble", overhead);
    bubble->AddComponent<UiRect>()->size = {100, 60};
    auto* follow = bubble->AddComponent<UiFollow>();
    follow->SetEnabled(false);
    follow->worldOffset = {0, 120};
    follow->SetEnabled(true);
    // Placed as it appears, before any frame: the world's origin is the screen's middle.
    EXPECT_EQ(bubble->transform.Position(), Vec2(740, 1130));
    struct Case {
        Vec2 character, camera, screen;
    };
    for (const Case& c : {Case{{-100, 0}, {0, 0}, {440, 1080}}, Case{{-100, 0}, {300, -200}, {140, 1280}}}) {
        character->transform.SetPosition(c.character);
        camera->transform.SetPosition(c.camera);
        run.Step();
        EXPECT_EQ(bubble->transform.Position(), c.screen);
        EXPECT_EQ(bubble->GetComponent<UiRect>()->ScreenRect(), (Rect{c.screen.x - 50, c.screen.y - 30, 100, 60}));
    }
    // Given a target, it follows that instead of its parent.
    SceneObject* other = scene.CreateObject("Other");
    other->transform.SetPosition({0, -300});
    follow->target = other;
    run.Step();
    EXPECT_EQ(bubble->transform.Position(), Vec2(240, 980));
}

}  // namespace
}  // namespace simmer
