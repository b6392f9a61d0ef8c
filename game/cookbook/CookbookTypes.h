#pragma once

namespace simmer {

// Recipe notes shown page by page, and grids of notes.
void RegisterCookbookTypes();

}  // namespace simmer
