// Leaks on purpose, for the sanitizer build's check that the suppression of the
// sound library's own leak (tests/lsan.supp) hides nothing of ours: it reads a
// cut-off Ogg file, whose set-up the library leaks, then loses a block itself.
// The sanitizer must report that block, and nothing of the library's.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/SoundFile.h"
#include "tests/engine/audio/CutOgg.h"

int main() {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "simmer_leak_probe.ogg";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(kCutOgg), sizeof kCutOgg);
    simmer::SoundData sound;
    std::string error;
    const bool read = simmer::ReadSoundFile(file.string(), 48000, sound, error);
    std::filesystem::remove(file);
    if (read) {
        std::fputs("leak_probe: the cut-off file was read\n", stderr);
        return 1;
    }
    char* volatile lost = new char[4096];
    lost[0] = 1;
    lost = nullptr;
    return 0;
}
