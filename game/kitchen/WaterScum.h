#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace simmer {

class Image;

// The scum on boiling broth: its pieces show one at a time and are skimmed off last first.
class WaterScum : public Component {
public:
    static void Describe(TypeBuilder<WaterScum>& type);

    float delayAppearance = 2;
    std::vector<Ref<Image>> waterScum;
    int currentIndex = 0;

    bool Displayed() const { return displayed; }
    void SetDisplayed(bool value) { displayed = value; }
    bool Removed() const { return removed; }
    void SetRemoved(bool value) { removed = value; }

    // Shows the pieces one by one; run by the objective that waits for them.
    Routine Display();
    void Remove();

    void OnCreate() override;

private:
    bool displayed = false;
    bool removed = false;
};

}  // namespace simmer
