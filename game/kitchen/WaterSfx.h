#pragma once

namespace simmer {

class AudioClip;
template <class T>
class TypeBuilder;

// The water's two sounds: one while it is poured, one looping while it simmers.
struct WaterSfx {
    static void Describe(TypeBuilder<WaterSfx>& type);

    AudioClip* PouringSfx = nullptr;
    AudioClip* SimmeringSfx = nullptr;
};

}  // namespace simmer
