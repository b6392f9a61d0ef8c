#include "engine/platform/ScreenshotWriter.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/platform/PngImage.h"

namespace simmer {
namespace {

// Threads making pictures at once: enough that a run taking screenshots back to back is
// seldom held up by them (a quarter of the cores, at most four), few enough to leave the
// machine's other cores to others.
std::size_t ThreadCount() { return std::clamp<std::size_t>(std::thread::hardware_concurrency() / 4, 1, 4); }

// 0xAARRGGBB words to R, G, B, A bytes, in place.
void ArgbToRgba(std::vector<std::uint8_t>& pixels) {
    for (std::size_t i = 0; i + 4 <= pixels.size(); i += 4) {
        std::uint32_t word;
        std::memcpy(&word, pixels.data() + i, 4);
        pixels[i] = static_cast<std::uint8_t>(word >> 16);
        pixels[i + 1] = static_cast<std::uint8_t>(word >> 8);
        pixels[i + 2] = static_cast<std::uint8_t>(word);
        pixels[i + 3] = static_cast<std::uint8_t>(word >> 24);
    }
}

// Whether a file can be written there, found out without changing one that is there.
bool CanWrite(const std::filesystem::path& file, std::string& error) {
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    const bool existed = std::filesystem::exists(file, ignored);
    if (!std::ofstream(file, std::ios::binary | std::ios::app)) {
        error = "the file could not be written";
        return false;
    }
    if (!existed) std::filesystem::remove(file, ignored);
    return true;
}

}  // namespace

struct ScreenshotWriter::Impl {
    struct Job {
        std::uint64_t order = 0;
        std::filesystem::path file;
        PngImage image;
        Layout layout = Layout::Rgba;
    };

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::thread> threads;
    std::deque<Job> waiting;
    std::vector<std::vector<std::uint8_t>> spare;  // pixel buffers given back, to fill again
    std::vector<Outcome> finished;
    std::uint64_t taken = 0;    // pictures queued so far
    std::uint64_t written = 0;  // pictures written (or failed) so far, in order
    std::size_t idle = 0;       // threads waiting for a picture
    bool stopping = false;

    // Makes the next waiting picture and writes it in its turn; false when there is none.
    bool MakeNext(std::unique_lock<std::mutex>& lock, std::vector<std::uint8_t>& bytes) {
        if (waiting.empty()) return false;
        Job job = std::move(waiting.front());
        waiting.pop_front();
        lock.unlock();
        changed.notify_all();  // room for another picture

        if (job.layout == Layout::Argb) ArgbToRgba(job.image.rgba);
        std::string error;
        const bool encoded = job.image.Encode(bytes, error);
        lock.lock();
        changed.wait(lock, [this, &job] { return written == job.order; });
        lock.unlock();
        if (encoded) PngImage::WriteFile(job.file, bytes, error);
        lock.lock();
        finished.push_back({std::move(job.file), std::move(error)});
        if (spare.size() < ThreadCount()) spare.push_back(std::move(job.image.rgba));
        ++written;
        changed.notify_all();
        return true;
    }

    void Work() {
        std::vector<std::uint8_t> bytes;
        std::unique_lock lock(mutex);
        for (;;) {
            ++idle;
            changed.wait(lock, [this] { return stopping || !waiting.empty(); });
            --idle;
            if (!MakeNext(lock, bytes)) return;  // stopping, and nothing left to write
        }
    }
};

ScreenshotWriter::ScreenshotWriter() : impl_(std::make_unique<Impl>()) {}

ScreenshotWriter::~ScreenshotWriter() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    for (std::thread& thread : impl_->threads) thread.join();
}

std::vector<std::uint8_t> ScreenshotWriter::Buffer(std::size_t bytes) {
    std::vector<std::uint8_t> buffer;
    {
        std::lock_guard lock(impl_->mutex);
        if (!impl_->spare.empty()) {
            buffer = std::move(impl_->spare.back());
            impl_->spare.pop_back();
        }
    }
    buffer.clear();
    buffer.reserve(bytes);
    return buffer;
}

bool ScreenshotWriter::Write(const std::filesystem::path& file, int width, int height, Layout layout,
                             std::vector<std::uint8_t> pixels, std::string& error) {
    if (!CanWrite(file, error)) return false;
    Impl& impl = *impl_;
    std::unique_lock lock(impl.mutex);
    impl.changed.wait(lock, [&impl] {
        return impl.threads.empty() ||
               (impl.waiting.empty() && (impl.idle > 0 || impl.threads.size() < ThreadCount()));
    });
    Impl::Job job;
    job.order = impl.taken++;
    job.file = file;
    job.image.width = width;
    job.image.height = height;
    job.image.rgba = std::move(pixels);
    job.layout = layout;
    impl.waiting.push_back(std::move(job));
    if (impl.threads.size() < ThreadCount()) {
        try {
            impl.threads.emplace_back([&impl] { impl.Work(); });
        } catch (const std::system_error&) {
            // No thread to spare: with none at all, the picture is made here and now.
            std::vector<std::uint8_t> bytes;
            if (impl.threads.empty()) impl.MakeNext(lock, bytes);
            return true;
        }
    }
    lock.unlock();
    impl.changed.notify_all();
    return true;
}

std::vector<ScreenshotWriter::Outcome> ScreenshotWriter::Finished() {
    std::lock_guard lock(impl_->mutex);
    return std::exchange(impl_->finished, {});
}

void ScreenshotWriter::Wait() {
    std::unique_lock lock(impl_->mutex);
    impl_->changed.wait(lock, [this] { return impl_->written == impl_->taken; });
}

}  // namespace simmer
