#pragma once

namespace simmer {

// The logical screen in pixels (portrait 1080 x 1920 unless the player says otherwise). It sits
// in core so that every layer that maps points onto it (render, physics, UI, input) reads one size.
class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
};

}  // namespace simmer
