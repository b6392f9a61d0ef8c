#pragma once

namespace simmer {

// The core's described classes (scene objects). Core sits below the type
// registry, so they are described here.
void RegisterCoreTypes();

// The data layer's own types and asset kinds: "asset" (<Name>.asset.json, a
// described asset class named by its "type") and "template" (<Name>.template.json).
void RegisterDataTypes();

}  // namespace simmer
