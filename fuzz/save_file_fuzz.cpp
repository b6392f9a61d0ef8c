// Feeds arbitrary bytes to the reader of the save file: no file may crash it, leak or hang,
// a refusal says why, and whatever it reads it writes back as a file that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/framework/SaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace simmer;
    SaveData store;
    std::string why;
    if (store.FromText(std::string_view(reinterpret_cast<const char*>(data), size), why)) {
        const std::string written = store.ToText();
        SaveData again;
        if (!again.FromText(written, why) || again.ToText() != written) std::abort();
    } else if (why.empty()) {
        std::abort();
    }
    return 0;
}
