/*
 * Defines the run-local vector that holds assets by unique pointer.
 */
#include "engine/data/Asset.h"

namespace simmer {

RunLocal<std::vector<std::unique_ptr<Asset>>> Assets::store;

}  // namespace simmer
