#pragma once

namespace simmer {

// Describes every engine class and asset kind to the running engine, layer by
// layer from the bottom. Call once at the start of a run, before the content
// folder is set.
void RegisterEngineTypes();

}  // namespace simmer
