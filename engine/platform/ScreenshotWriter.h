#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace simmer {

// Screenshots compressed and written off the frame: the frame that takes one only copies its
// pixels, and threads of their own make the PNGs, writing the files in the order the pictures
// were taken. The game never runs on those threads; they touch nothing but the pictures.
class ScreenshotWriter {
public:
    // How a picture's pixels are laid out in the copy the frame hands over.
    enum class Layout {
        Rgba,  // R, G, B, A bytes: written as they are
        Argb,  // 32-bit words 0xAARRGGBB in the machine's order (the screen's): reordered first
    };
    // A picture that has been written, or could not be (`error` says why).
    struct Outcome {
        std::filesystem::path file;
        std::string error;
    };

    ScreenshotWriter();
    // Waits for every picture taken.
    ~ScreenshotWriter();
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    // An empty buffer with room for the next picture's `bytes` bytes (one given back when there
    // is), to be filled once: a new one is not first cleared to zeros.
    std::vector<std::uint8_t> Buffer(std::size_t bytes);
    // Hands the picture for `file` to a thread, making its folder. False with `error`, and
    // nothing handed over, when no file can be written there: that much is found out at once.
    // While every thread is busy it waits for one, so that a burst of screenshots holds at
    // most a picture a thread besides the one being taken.
    bool Write(const std::filesystem::path& file, int width, int height, Layout layout,
               std::vector<std::uint8_t> pixels, std::string& error);
    // The pictures written or failed since the last call, in the order they were taken.
    std::vector<Outcome> Finished();
    // Returns once every picture taken is written or has failed.
    void Wait();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace simmer
