// Feeds arbitrary bytes to the play-script parser: no script may crash it, leak or hang, a
// script it takes holds only commands it can explain, and its message quotes a bad line
// within bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ScriptCommand.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace simmer;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptCommand> commands;
    std::string error;
    if (ScriptCommand::ParseScript(text, "fuzz.script", commands, error)) {
        for (const ScriptCommand& command : commands) {
            const float seconds = command.Seconds();
            // Every time a taken line asks for is a number within the limit.
            if (!(seconds >= 0 && seconds <= ScriptCommand::kMaxSeconds)) std::abort();
        }
    } else if (error.empty() || error.size() > 4096) {
        std::abort();  // a refusal always says why, and briefly
    }
    // Each line on its own, as the runner's messages quote it.
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const ScriptCommand::Parsed parsed = ScriptCommand::ParseLine(text.substr(start, end - start));
        if (!parsed.ok && !parsed.blank && parsed.error.empty()) std::abort();
        ScriptCommand::Excerpt(text.substr(start, end - start));
        start = end + 1;
    }
    return 0;
}
