#pragma once

#include "engine/data/Asset.h"

namespace simmer {

// A picture drawn by sprite renderers and UI images.
class Sprite : public Asset {
public:
    std::string path;  // within the content folder
};

}  // namespace simmer
