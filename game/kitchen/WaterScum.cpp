/*
 * Shows scum pieces one after another and takes them away in reverse. currentIndex is shared by
 * Display and Remove: it counts the pieces showing and is also the index of the next one to show.
 */
#include "game/kitchen/WaterScum.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace simmer {

void WaterScum::Describe(TypeBuilder<WaterScum>& type) {
    type.Field("delayAppearance", &WaterScum::delayAppearance).Method("Remove", &WaterScum::Remove);
}

void WaterScum::OnCreate() {
    for (Image* image : GetComponentsInChildren<Image>(true)) {
        waterScum.emplace_back(image);
        image->Owner().SetActive(false);
    }
}

Routine WaterScum::Display() {
    while (true) {
        // With three pieces and a delay of 2 they appear after about 2, 4 and 6 seconds, then
        // displayed becomes true. With no pieces that happens at once.
        if (currentIndex >= static_cast<int>(waterScum.size())) {
            displayed = currentIndex == static_cast<int>(waterScum.size());
            co_return;
        }
        Log::Info("Display: {0}", currentIndex);
        co_await WaitSeconds{delayAppearance};
        Log::Info("Showing scum...");
        if (Image* piece = waterScum[static_cast<std::size_t>(currentIndex)].Get()) piece->Owner().SetActive(true);
        ++currentIndex;
    }
}

void WaterScum::Remove() {
    // Callers check Removed first; with nothing shown there is nothing to take away.
    if (currentIndex <= 0) return;
    // Stepped down first, because the last piece shown sits one below the count: with three
    // showing, index 2 is hidden. A piece that no longer exists still counts as removed.
    --currentIndex;
    Image* piece = waterScum[static_cast<std::size_t>(currentIndex)].Get();
    if (piece) piece->Owner().SetActive(false);
    Log::Info("Removed {0}", piece ? piece->Owner().Name() : std::string("(gone)"));
    if (currentIndex <= 0) {
        Log::Info("Removed all scum");
        removed = true;
    }
}

}  // namespace simmer
