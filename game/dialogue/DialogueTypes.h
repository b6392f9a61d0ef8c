#pragma once

namespace simmer {

// Conversations shown entry by entry in a dialogue box.
void RegisterDialogueTypes();

}  // namespace simmer
