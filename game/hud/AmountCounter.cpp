/*
 * Writes a count and the required amount into a text, starting from 0 on creation.
 */
#include "game/hud/AmountCounter.h"

#include <string>

#include "engine/data/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace simmer {

void AmountCounter::Describe(TypeBuilder<AmountCounter>& type) {
    type.Field("text", &AmountCounter::text)
        .Field("requiredAmount", &AmountCounter::requiredAmount)
        .Method("ShowCount", &AmountCounter::ShowCount);
}

void AmountCounter::OnCreate() {
    // A text assigned beforehand is kept; otherwise the object's own is used.
    if (!text.Get()) text = GetComponent<Text>();
    ShowCount(0);
}

void AmountCounter::ShowCount(int count) {
    // The count is not capped: 4 against 3 shows "4 / 3".
    if (Text* t = text.Get()) t->SetText(std::to_string(count) + " / " + std::to_string(requiredAmount));
}

}  // namespace simmer
