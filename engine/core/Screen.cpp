/*
 * Keeps one logical screen size per run in a RunLocal, which the getters read and SetSize
 * overwrites with the given numbers.
 */
#include "engine/core/Screen.h"

#include "engine/core/RunLocal.h"

namespace simmer {
namespace {
struct Size {
    int width = 1080;
    int height = 1920;
};
RunLocal<Size> size;
}  // namespace

int Screen::Width() { return size->width; }
int Screen::Height() { return size->height; }
void Screen::SetSize(int width, int height) {
    size->width = width;
    size->height = height;
}

}  // namespace simmer
