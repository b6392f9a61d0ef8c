/*
 * Turns a level and finished text into output, trying the current engine first and building a
 * throwaway stream sink otherwise.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Engine.h"

namespace simmer {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARNING";
        case LogLevel::Error: return "ERROR";
    }
    return "INFO";
}

void Log::Write(LogLevel level, std::string_view text) {
    if (Engine::HasCurrent()) {
        Engine::Current().WriteLog(level, text);
        return;
    }
    StreamLogSink(stderr).Write(level, text);
}

void StreamLogSink::Write(LogLevel level, std::string_view text) {
    fmt::print(stream_, "{} {}\n", LogLevelName(level), text);
    // Flushed per line, so the last lines before a crash are not left in the buffer.
    std::fflush(stream_);
}

}  // namespace simmer
