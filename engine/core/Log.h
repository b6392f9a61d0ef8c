#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace simmer {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// Log lines of the game. Format strings use fmt's "{0}" placeholders. Lines go
// to the sinks of the running engine, or to standard error when there is none.
class Log {
public:
    template <class... Args>
    static void Info(std::string_view format, const Args&... args) {
        Write(LogLevel::Info, Format(format, args...));
    }
    template <class... Args>
    static void Warning(std::string_view format, const Args&... args) {
        Write(LogLevel::Warning, Format(format, args...));
    }
    template <class... Args>
    static void Error(std::string_view format, const Args&... args) {
        Write(LogLevel::Error, Format(format, args...));
    }

    static void Write(LogLevel level, std::string_view text);

    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return std::string(format);
        } else {
            try {
                return fmt::format(fmt::runtime(format), args...);
            } catch (const fmt::format_error&) {
                return std::string(format);
            }
        }
    }
};

// Writes "LEVEL text" lines to a C stream.
class StreamLogSink final : public LogSink {
public:
    explicit StreamLogSink(std::FILE* stream) : stream_(stream) {}
    void Write(LogLevel level, std::string_view text) override;

private:
    std::FILE* stream_;
};

}  // namespace simmer
