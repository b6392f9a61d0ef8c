#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "engine/data/ReadContext.h"

namespace simmer {

// A controller file may be a copy of another with overrides, so that controllers that differ
// only in a few values (the sprites of a food in the pot) are written once:
//
//     { "copyOf": "FoodInPot",
//       "overrides": { "Raw": { "Image.sprite": "carrot_pot_0" }, ... } }
//
// "overrides" names clips, and in each a curve by its property ("Image.sprite"), after its
// path and a slash when it has one ("Lid/Image.color"). An array gives the curve's keys; any
// other value replaces the value of each of its keys. A copy may copy a copy.
struct ControllerCopy {
    // The controller put together, in the layout of a controller file.
    Json merged;
    // Reads `merged`, naming in error lines the file and pointer each value came from.
    std::unique_ptr<ReadContext> context;
};

// Whether `json` is a copy (it has "copyOf").
bool IsControllerCopy(const Json& json);
// Puts together the copy named `name`, read from `fileName`; errors name the file and the
// pointer of what is wrong. False when nothing can be read (no such controller to copy, say).
bool MakeControllerCopy(const Json& json, const std::string& fileName, const std::string& name, ControllerCopy& out);

}  // namespace simmer
