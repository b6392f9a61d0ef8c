/*
 * Registers the lid's two events and the methods that raise them by name, for its animation clips.
 */
#include "game/kitchen/Lid.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void Lid::Describe(TypeBuilder<Lid>& type) {
    type.Field("OnLidOn", &Lid::OnLidOn)
        .Field("OnLidOff", &Lid::OnLidOff)
        .Method("InvokeLidOn", &Lid::InvokeLidOn)
        .Method("InvokeOnLidOff", &Lid::InvokeOnLidOff);
}

}  // namespace simmer
