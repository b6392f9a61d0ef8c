#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace simmer {

struct Options {
    static constexpr long kDefaultMaxScriptFrames = 60 * 60 * 10;  // ten minutes of game time
    static constexpr float kMaxMonkeySeconds = 24 * 60 * 60;     // a day of play

    bool headless = false;
    // Headless runs draw only the frames a screenshot reads, unless this asks for every one.
    bool drawEveryFrame = false;
    long frames = -1;  // no limit
    // A scripted run that has not ended after this many frames fails; zero: no limit. Unless
    // given, a monkey's play gets the default beyond its own length.
    long maxScriptFrames = kDefaultMaxScriptFrames;
    std::string logFile;
    std::uint32_t seed = 1;
    bool help = false;
    bool validate = false;
    std::string contentDir;  // empty: the content folder the player was built with
    std::string scene;       // empty: the one the persistent scene names
    std::string script;      // empty: no scripted play
    float monkeySeconds = 0;  // above zero: that long a random play instead of a script
    float hopSeconds = 0;     // above zero: the monkey is sent to the title or the map that often
    std::string memoryLog;    // where the run's memory is noted; empty: nowhere
    std::string rasters;     // baked pictures; empty: the rasters folder beside the player
    std::string saveDir;     // where progress is kept between runs; empty: the user's data folder
    bool fresh = false;      // keep no progress: read no save and write none
    std::string audioOut;    // where to write the sound the run played (WAV); empty: nowhere
    std::string mic;         // a WAV the virtual microphone hears; empty: the device, or silence
    float volume = 1;        // the sound's volume, 0 to 1
    int width = 0;           // window size (headless: picture size); zero: the player's choice
    int height = 0;
};

// Parses the command line; on a bad option returns nothing and fills `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);

extern const char* const kUsage;

}  // namespace simmer
