// What a benchmark program watches of its own run: the error lines logged, its
// resident memory now and at its peak, and which scene is on.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace simmer::bench {

// Keeps the error lines logged while it is a sink of the engine.
class ErrorSink final : public LogSink {
public:
    std::vector<std::string> errors;
    void Write(LogLevel level, std::string_view text) override {
        if (level == LogLevel::Error) errors.emplace_back(text);
    }
};

inline double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(getpagesize()) / (1024.0 * 1024.0);
}

inline double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;  // KiB on Linux
}

// Whether the named scene is the active one (a switch to it has ended).
inline bool IsActive(const std::string& scene) {
    Scene* active = SceneManager::GetActiveScene();
    return active && active->Name() == scene;
}

}  // namespace simmer::bench
