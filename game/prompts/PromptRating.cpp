/*
 * Supplies the table that pairs each prompt rating with its name.
 */
#include "game/prompts/PromptRating.h"

namespace simmer {
namespace {
// A new rating needs an entry here as well; the compiler does not check the table against the
// enum.
constexpr EnumName<PromptRating> kNames[] = {
    {"Miss", PromptRating::Miss}, {"Awful", PromptRating::Awful}, {"Bad", PromptRating::Bad},
    {"Good", PromptRating::Good}, {"Great", PromptRating::Great}, {"Perfect", PromptRating::Perfect},
};
}  // namespace

// The unnamed argument only selects the overload by its type. The span points to static data, so
// callers may keep it.
std::span<const EnumName<PromptRating>> EnumNamesOf(PromptRating) { return kNames; }

}  // namespace simmer
