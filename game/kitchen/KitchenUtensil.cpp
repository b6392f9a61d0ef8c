/*
 * Keeps a flag for being inside the cookware, set and cleared by trigger contacts. Contacts with
 * objects that have no Cookware are ignored, so brushing an ingredient changes nothing.
 * SpoonKitchenUtensil reads the flag before it counts mixing.
 */
#include "game/kitchen/KitchenUtensil.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider2D.h"
#include "game/kitchen/Cookware.h"

namespace simmer {

void KitchenUtensil::Describe(TypeBuilder<KitchenUtensil>&) {}

void KitchenUtensil::OnTriggerEnter(Collider2D& other) {
    if (!other.GetComponent<Cookware>()) return;
    Log::Info("{0} is in the cookware", Owner().Name());
    inCookware = true;
}

void KitchenUtensil::OnTriggerExit(Collider2D& other) {
    if (!other.GetComponent<Cookware>()) return;
    Log::Info("{0} is away from the cookware", Owner().Name());
    inCookware = false;
}

}  // namespace simmer
