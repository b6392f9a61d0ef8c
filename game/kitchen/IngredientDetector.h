#pragma once

#include "engine/core/Component.h"

namespace simmer {

// Whether something is touching it: set by any trigger contact beginning,
// cleared by any ending.
class IngredientDetector : public Component {
public:
    static void Describe(TypeBuilder<IngredientDetector>& type);

    bool isCollidingWithIngredient = false;

    void OnTriggerEnter(Collider2D& other) override { isCollidingWithIngredient = true; }
    void OnTriggerExit(Collider2D& other) override { isCollidingWithIngredient = false; }
};

}  // namespace simmer
