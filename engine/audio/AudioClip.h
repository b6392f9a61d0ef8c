#pragma once

#include <string>

#include "engine/data/Asset.h"

namespace simmer {

template <class T>
class TypeBuilder;

// A sound from the content folder.
class AudioClip : public Asset {
public:
    static void Describe(TypeBuilder<AudioClip>& type);

    std::string path;  // within the content folder
    float length = 0;  // seconds; zero when unknown
};

}  // namespace simmer
