/*
 * Builds a small kitchen for drag-and-drop tests: a canvas, the Kitchen singleton and a pot that
 * is both drop area and cookware. A test creates the KitchenScene, adds ingredients with
 * Ingredient, then calls Drag, which plays a whole pointer gesture through Input while stepping
 * the run. Kitchen, pot and ingredients share one scene, and the ingredients' pictures hang under
 * the pot.
 */
#pragma once

#include <string>

#include "engine/input/Input.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/kitchen/Cookable.h"
#include "game/kitchen/Cookware.h"
#include "game/kitchen/Draggable.h"
#include "game/kitchen/DropArea.h"
#include "engine/data/TypeRegistry.h"
#include "game/framework/SingletonManager.h"
#include "tests/game/HudFixture.h"

namespace simmer::kitchen_test {

using hud_test::UiObject;

// The object must already carry a UiRect, as one from UiObject does. Both anchors go to the same
// point, (0, 0), so the offset and size passed in hold the whole placement; the rect's origin is
// left as it was.
inline UiRect* Place(SceneObject* o, Vec2 position, Vec2 size) {
    auto* rect = o->GetComponent<UiRect>();
    rect->anchorFrom = rect->anchorTo = {0, 0};
    rect->offset = position;
    rect->size = size;
    return rect;
}

// A canvas with a pot (drop area on the "Cookware" layer) at (540, 600), 400 x 300.
struct KitchenScene : hud_test::HudRun {
    // Members initialize in declaration order after the base: `run` exists first, then the scene
    // made from it, then the canvas made in that scene. Reordering these lines would break that
    // chain.
    Scene& scene = run.NewScene("Kitchen");
    SceneObject* canvas = scene.CreateObject("Canvas");
    Cookware* cookware = nullptr;
    DropArea* area = nullptr;

    KitchenScene() {
        canvas->AddComponent<Canvas>();
        // The Kitchen has to exist before the end of this constructor, where its singleton is
        // looked up and dereferenced without a check.
        scene.CreateObject("Kitchen")->AddComponent<Kitchen>();
        SceneObject* pot = UiObject(scene, "Pot", canvas);
        Place(pot, {540, 600}, {400, 300});
        pot->layer = TypeRegistry::LayerByName("Cookware");
        pot->AddComponent<PolygonCollider2D>();
        pot->AddComponent<Body2D>();
        area = pot->AddComponent<DropArea>();
        cookware = pot->AddComponent<Cookware>();
        SingletonManager::GetInstance<Kitchen>()->Cookware = cookware;
        run.Step();
    }

    // A draggable ingredient at `position`, with its in-cookware picture under the pot.
    Cookable* Ingredient(const std::string& name, Vec2 position, bool withPicture = true) {
        SceneObject* o = UiObject(scene, name, canvas);
        Place(o, position, {120, 120});
        o->AddComponent<Image>();
        o->AddComponent<BoxCollider2D>();
        o->AddComponent<Draggable>();
        auto* cookable = o->AddComponent<Cookable>();
        if (withPicture) {
            // The picture is a child of the cookware, not of the ingredient, and starts hidden.
            // With `withPicture` false, IngredientInCookware is left unset.
            SceneObject* picture = UiObject(scene, name + "InPot", &cookware->Owner());
            picture->SetActive(false);
            cookable->IngredientInCookware = picture;
        }
        return cookable;
    }

    // Presses on `from`, drags through the steps to `to` and lets go there.
    void Drag(Vec2 from, Vec2 to) {
        // Each pointer change is followed by at least one step, so the frames see press, move and
        // release separately. A drag from (100, 200) to (540, 600) passes through (320, 400) and
        // takes 1 + 2 + 3 + 1 = 7 steps.
        Input::PressPointer(from);
        run.Step();
        Input::MovePointer(Vec2::Lerp(from, to, 0.5f));
        run.Step(2);
        Input::MovePointer(to);
        run.Step(3);
        Input::ReleasePointer(to);
        run.Step();
    }
};

}  // namespace simmer::kitchen_test
