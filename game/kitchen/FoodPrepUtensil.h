#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumName.h"
#include "engine/events/Event.h"

namespace simmer {

class Animator;
class Collider2D;
class Draggable;
class Image;
class PolygonCollider2D;
class Template;
class UiRect;

// A UI item holding prepared food. Dropped into the cookware it plays its add
// animation, spawns copies of an ingredient into the cookware, reports the
// addition and after a short wait returns to its place, ready again.
class FoodPrepUtensil : public Component {
public:
    static void Describe(TypeBuilder<FoodPrepUtensil>& type);

    enum class SpawnType : std::int32_t { InPosition = 0, Offset = 1, SpecifiedPosition = 2, Random = 3 };

    std::vector<Ref<UiRect>> spawnPositionList;
    Event<> OnAddIngredient;

    void OnCreate() override;
    void OnEnable() override;

    void SpawnIngredient(Collider2D* cookwareCollider);
    void Reset();

private:
    Routine AddIngredient(Ref<Collider2D> cookwareCollider);
    Vec2 SpawnPosition(const Collider2D* cookwareCollider, Vec2 previous, SceneObject*& parent);

public:
    // Authored. Spawn Ingredient
    Ref<Animator> addIngredientAnimator;
    float resetPositionDelay = 0.5f;
    Template* ingredientToSpawnPrefab = nullptr;
    int minSpawnCount = 1;
    int maxSpawnCount = 3;
    SpawnType spawnType = SpawnType::Offset;
    // SpawnType: Position Offset from Utensil
    Vec3 spawnPositionOffset;

private:
    Ref<Image> image;
    Vec2 defaultPosition;  // local: the anchored position of a UI utensil
    Ref<PolygonCollider2D> polygonCollider;
    Ref<Draggable> drag;
    std::deque<Ref<UiRect>> spawnPositions;
    // An addition cut short by deactivation would leave the utensil hidden and locked.
    bool adding = false;
};

std::span<const EnumName<FoodPrepUtensil::SpawnType>> EnumNamesOf(FoodPrepUtensil::SpawnType);

}  // namespace simmer
