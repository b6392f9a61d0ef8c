/*
 * Registers the UI's component classes with the type registry, in one fixed list.
 */
#include "engine/ui/UiTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasParticles.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFollow.h"
#include "engine/ui/UiRect.h"

namespace simmer {

// `Graphic` comes before `Image` and `Text`, and `Selectable` before `Toggle`, so these bases are
// registered ahead of the classes built on them. Keep to that when adding a class, which needs a
// line of its own here because nothing in this function finds classes by itself.
void RegisterUiTypes() {
    TypeRegistry::Register<CanvasGroup>();
    TypeRegistry::Register<UiRect>();
    TypeRegistry::Register<UiFollow>();
    TypeRegistry::Register<Canvas>();
    TypeRegistry::Register<Graphic>();
    TypeRegistry::Register<Image>();
    TypeRegistry::Register<Text>();
    TypeRegistry::Register<Selectable>();
    TypeRegistry::Register<Button>();
    TypeRegistry::Register<Toggle>();
    TypeRegistry::Register<Slider>();
    TypeRegistry::Register<CanvasParticles>();
    TypeRegistry::Register<LayoutElement>();
    TypeRegistry::Register<LayoutGroup>();
    TypeRegistry::Register<VerticalLayoutGroup>();
    TypeRegistry::Register<HorizontalLayoutGroup>();
}

}  // namespace simmer
