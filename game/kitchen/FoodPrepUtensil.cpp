/*
 * Runs one addition of food from a utensil to the cookware. SpawnIngredient turns the collider off
 * and starts the AddIngredient routine, which hides the utensil, plays the animation, places the
 * copies, raises OnAddIngredient and, after a delay, calls Reset. `adding` stays true for that
 * whole sequence, so OnEnable can tell an addition that was cut short. SpawnPosition picks the
 * place and parent of each copy.
 */
#include "game/kitchen/FoodPrepUtensil.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/framework/AnimatorUtils.h"
#include "game/kitchen/Draggable.h"

namespace simmer {
namespace {
constexpr EnumName<FoodPrepUtensil::SpawnType> kSpawnTypeNames[] = {
    {"InPosition", FoodPrepUtensil::SpawnType::InPosition},
    {"Offset", FoodPrepUtensil::SpawnType::Offset},
    {"SpecifiedPosition", FoodPrepUtensil::SpawnType::SpecifiedPosition},
    {"Random", FoodPrepUtensil::SpawnType::Random},
};
}  // namespace

std::span<const EnumName<FoodPrepUtensil::SpawnType>> EnumNamesOf(FoodPrepUtensil::SpawnType) {
    return kSpawnTypeNames;
}

void FoodPrepUtensil::Describe(TypeBuilder<FoodPrepUtensil>& type) {
    type.Field("addIngredientAnimator", &FoodPrepUtensil::addIngredientAnimator)
        .Field("resetPositionDelay", &FoodPrepUtensil::resetPositionDelay)
        .Field("ingredientToSpawnPrefab", &FoodPrepUtensil::ingredientToSpawnPrefab)
        .Field("minSpawnCount", &FoodPrepUtensil::minSpawnCount)
        .Field("maxSpawnCount", &FoodPrepUtensil::maxSpawnCount)
        .Field("spawnType", &FoodPrepUtensil::spawnType)
        .Field("spawnPositionOffset", &FoodPrepUtensil::spawnPositionOffset)
        .Field("spawnPositionList", &FoodPrepUtensil::spawnPositionList)
        .Field("OnAddIngredient", &FoodPrepUtensil::OnAddIngredient)
        .Method("Reset", &FoodPrepUtensil::Reset);
}

void FoodPrepUtensil::OnCreate() {
    image = GetComponent<Image>();
    polygonCollider = GetComponent<PolygonCollider2D>();
    // On a UI object the local position is the anchored one.
    defaultPosition = GetTransform().LocalPosition();
    drag = GetComponent<Draggable>();
    // Copied into a queue that spawning can rotate while the authored list keeps its order; points
    // added to that list later are not picked up.
    for (const auto& point : spawnPositionList) spawnPositions.push_back(point);
}

void FoodPrepUtensil::OnEnable() {
    if (PolygonCollider2D* polygon = polygonCollider.Get()) polygon->SetEnabled(true);
    // Still set here means the routine has not reached its end, so the image and the dragging it
    // may have switched off are restored now.
    if (adding) {
        adding = false;
        Reset();
    }
}

void FoodPrepUtensil::SpawnIngredient(Collider2D* cookwareCollider) {
    // Off before the routine starts, since the routine's first wait is for this collider to be
    // off.
    if (PolygonCollider2D* polygon = polygonCollider.Get()) polygon->SetEnabled(false);
    adding = true;
    StartRoutine(AddIngredient(Ref<Collider2D>(cookwareCollider)));
}

void FoodPrepUtensil::Reset() {
    GetTransform().SetLocalPosition(defaultPosition);
    if (Image* picture = image.Get()) picture->SetEnabled(true);
    if (PolygonCollider2D* polygon = polygonCollider.Get()) polygon->SetEnabled(true);
    if (Draggable* draggable = drag.Get()) draggable->SetEnabled(true);
}

// `previous` is where the last copy of this addition ended up. `parent` is set to the cookware's
// object, or to the spawn point's when one is used.
Vec2 FoodPrepUtensil::SpawnPosition(const Collider2D* cookwareCollider, Vec2 previous, SceneObject*& parent) {
    parent = cookwareCollider ? &cookwareCollider->Owner() : nullptr;
    switch (spawnType) {
        case SpawnType::InPosition: return previous;  // the copy keeps the template's own position
        case SpawnType::Offset: {
            const Vec2 here = GetTransform().Position();
            return {here.x + spawnPositionOffset.x, here.y + spawnPositionOffset.y};
        }
        case SpawnType::SpecifiedPosition: {
            // The front point goes to the back of the queue: with points A and B and three copies
            // the order is A, B, A, and the next addition begins at B. The queue must not be empty
            // here; AddIngredient checks that first.
            Ref<UiRect> point = spawnPositions.front();
            spawnPositions.pop_front();
            spawnPositions.push_back(point);
            if (!point.Get()) return previous;
            parent = &point->Owner();
            return point->GetTransform().Position();
        }
        case SpawnType::Random: {
            const Rect bounds = cookwareCollider ? cookwareCollider->Bounds() : Rect{};
            // Keeps the utensil's x and takes a height within the collider: bounds with y 100 and
            // height 40 give a y between 100 and 140.
            return {GetTransform().Position().x, Random::Range(bounds.y, bounds.y + bounds.height)};
        }
    }
    return previous;
}

Routine FoodPrepUtensil::AddIngredient(Ref<Collider2D> cookwareCollider) {
    auto colliderOff = [this] {
        const PolygonCollider2D* polygon = polygonCollider.Get();
        return !polygon || !polygon->Enabled();
    };
    co_await WaitUntil(colliderOff);
    if (Image* picture = image.Get()) picture->SetEnabled(false);
    if (Draggable* draggable = drag.Get()) draggable->SetEnabled(false);

    if (Animator* animator = addIngredientAnimator.Get()) {
        animator->Owner().SetActive(true);
        animator->FireTrigger("Add");
        // The state is checked as well as its end, because just after the trigger the animator may
        // still be in another state. If the animator is gone the wait ends, so the addition can
        // finish.
        auto done = [this] {
            const Animator* a = addIngredientAnimator.Get();
            return !a || (AnimatorUtils::IsInState(a, "FoodPrepUtensilAddIngredient") &&
                          AnimatorUtils::IsDonePlaying(a, "FoodPrepUtensilAddIngredient"));
        };
        co_await WaitUntil(done);
        if (Animator* a = addIngredientAnimator.Get()) a->Owner().SetActive(false);
    }

    // With no spawn points there is nowhere to put a copy; the addition still counts.
    const bool canPlace = spawnType != SpawnType::SpecifiedPosition || !spawnPositions.empty();
    if (ingredientToSpawnPrefab && canPlace) {
        const int count = Random::Range(minSpawnCount, maxSpawnCount);
        Vec2 position;
        for (int k = 1; k <= count; ++k) {
            SceneObject* parent = nullptr;
            position = SpawnPosition(cookwareCollider.Get(), position, parent);
            SceneObject* copy = Instantiate(ingredientToSpawnPrefab, parent);
            if (copy && spawnType != SpawnType::InPosition) copy->transform.SetPosition(position);
            // Read back from the copy, so the next one gets its real place as `previous`, even for
            // InPosition, where none was set.
            if (copy) position = copy->transform.Position();
            Log::Info("Spawned ingredient count: {0}", k);
        }
    }
    // Raised before the delay, while the utensil is still hidden, and also when no copy was made.
    OnAddIngredient.Invoke();
    co_await WaitSeconds(resetPositionDelay);
    adding = false;
    Reset();
}

}  // namespace simmer
