/*
 * Pairs each cooking state with its name. ToString supplies the word that
 * IngredientStateController logs, and the table has static storage, so returned spans stay valid.
 */
#include "game/kitchen/IngredientState.h"

namespace simmer {
namespace {
constexpr EnumName<IngredientState> kNames[] = {
    {"Raw", IngredientState::Raw},
    {"Undercooked", IngredientState::Undercooked},
    {"Perfect", IngredientState::Perfect},
    {"Overcooked", IngredientState::Overcooked},
};
}  // namespace

std::span<const EnumName<IngredientState>> EnumNamesOf(IngredientState) { return kNames; }

const char* ToString(IngredientState state) { return EnumToString(state); }

}  // namespace simmer
