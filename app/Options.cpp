/*
 * Turns the command line into one Options value, or into a single error message. ParseOptions
 * walks the arguments from left to right, fetches an option's value through a local helper and
 * converts numbers with ParseNumber, and stops at the first thing it cannot accept. Rules that
 * join two options wait until the walk is over, so the order in which a user types them does not
 * matter. The usage text is kept by hand beside the parser, so a new or changed option has to be
 * edited in both.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/platform/ScriptCommand.h"

namespace simmer {

// main prints this to standard output for help and to standard error after a parse error. The
// 36000 in the text is Options::kDefaultMaxScriptFrames (60 * 60 * 10) written out, so the two
// must change together.
const char* const kUsage =
    "usage: simmer [--headless] [--draw-every-frame] [--content DIR] [--scene NAME] [--size WxH] [--seed N]\n"
    "              [--script FILE] [--monkey S] [--frames N] [--max-frames N] [--log FILE] [--rasters DIR]\n"
    "              [--validate] [--audio-out FILE.wav] [--mic FILE.wav] [--volume V] [--save-dir DIR] [--fresh]\n"
    "              [--hop S] [--memory-log FILE]\n"
    "  --headless     run without a window at a fixed 60 frames per second, as fast as the machine\n"
    "                 goes, drawing off screen only the frames a screenshot takes\n"
    "  --draw-every-frame\n"
    "                 headless: draw every frame all the same (windows always do)\n"
    "  --content DIR  load the game's content from DIR\n"
    "  --scene NAME   start from this content scene instead of the first one\n"
    "  --size WxH     the window's size (headless: the picture's), e.g. 540x960\n"
    "  --script FILE  play the script's taps, swipes, keys and tilts, and end with it\n"
    "  --monkey S     play S seconds of random presses, swipes, drags, tilts and keys (seeded by --seed)\n"
    "  --hop S        with --monkey: every S seconds, go to the title or the map, so a long play gets about\n"
    "  --memory-log FILE\n"
    "                 every minute of game time, before a hop and at the end, add \"<frame> <resident KiB>\n"
    "                 <loaded scenes>\" to FILE\n"
    "  --validate     load every scene, asset and template, report every error, and exit\n"
    "  --frames N     stop after N frames\n"
    "  --max-frames N a script that has not ended after N frames fails\n"
    "                 (default 36000, ten minutes of game time; a monkey's play gets that much past its\n"
    "                 own length; 0: no limit)\n"
    "  --log FILE     write log lines to FILE instead of standard output\n"
    "  --rasters DIR  read the pictures baked by the build from DIR (default: rasters/ beside the player)\n"
    "  --seed N       seed the random numbers so that a run repeats exactly\n"
    "  --audio-out FILE.wav\n"
    "                 write the sound the run played, mixed on game time, to a WAV file\n"
    "  --mic FILE     the microphone hears this sound file instead of a recording device\n"
    "  --volume V     the sound's volume from 0 to 100 (default 100; M mutes, - and + change it); a\n"
    "                 volume kept from an earlier run is used instead once the first scene is in\n"
    "  --save-dir DIR keep the progress (ratings, opened stops, the map's stop, sound settings) in\n"
    "                 DIR/save.json between runs. A run in a window keeps it in\n"
    "                 $XDG_DATA_HOME/simmer (else ~/.local/share/simmer) unless given this;\n"
    "                 headless, scripted and monkey runs keep none unless given it\n"
    "  --fresh        start without the kept progress, and keep none from this run\n";

namespace {
// Succeeds only when the whole text is one number that fits T. A failure may still have written to
// `out`: "12x" stores 12 before the leftover x is noticed, so callers drop the options on false.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    // from_chars ignores the locale, skips no leading spaces and takes no plus sign, so " 5" and
    // "+5" fail, as does an empty text.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

// A repeated option overwrites its earlier value, so the last one counts. `error` is left
// untouched on success, so callers test the returned optional and not the text.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options options;
    bool maxFramesGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Fetches the current option's value and moves `i` onto it, so that the loop's own step
        // then passes over it. Whatever comes next is taken, dashes or not, which is how "--frames
        // -5" reaches the range check and gets its own message.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            // The view points into argv without copying; the text options make their own
            // std::string from it.
            out = argv[++i];
            // An empty file, folder or name would quietly mean none at all.
            if (out.empty()) {
                error = std::string(arg) + " needs a value, not an empty one";
                return false;
            }
            return true;
        };
        std::string_view v;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--draw-every-frame") {
            options.drawEveryFrame = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad option later in the line still makes the whole
            // parse fail.
            options.help = true;
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            // The field's default of -1 means no limit and cannot be typed: a negative count is
            // refused, while 0 is accepted.
            if (!ParseNumber(v, options.frames) || options.frames < 0) {
                error = "--frames needs a whole number of frames, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--max-frames") {
            if (!value(v)) return std::nullopt;
            // Remembered apart from the number, because 0 and the default value are both things a
            // user may ask for explicitly.
            maxFramesGiven = true;
            if (!ParseNumber(v, options.maxScriptFrames) || options.maxScriptFrames < 0) {
                error = "--max-frames needs a whole number of frames (0 for no limit), not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            // The field is an unsigned 32-bit number, so from_chars itself refuses "-1" and
            // 4294967296; no range check is needed here.
            if (!ParseNumber(v, options.seed)) {
                error = "--seed needs a whole number from 0 to " +
                        std::to_string(std::numeric_limits<std::uint32_t>::max()) + ", not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--validate") {
            options.validate = true;
        } else if (arg == "--content") {
            if (!value(v)) return std::nullopt;
            options.contentDir = std::string(v);
        } else if (arg == "--scene") {
            if (!value(v)) return std::nullopt;
            options.scene = std::string(v);
        } else if (arg == "--script") {
            if (!value(v)) return std::nullopt;
            options.script = std::string(v);
        } else if (arg == "--monkey") {
            if (!value(v)) return std::nullopt;
            // from_chars reads "nan" as a valid float, and every comparison with it is false.
            // Writing !(x > 0) instead of x <= 0 therefore rejects it; "inf" falls to the upper
            // bound.
            if (!ParseNumber(v, options.monkeySeconds) || !(options.monkeySeconds > 0) ||
                options.monkeySeconds > Options::kMaxMonkeySeconds) {
                error = "--monkey needs a number of seconds above 0 and at most " +
                        std::to_string(static_cast<int>(Options::kMaxMonkeySeconds)) + ", not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--hop") {
            if (!value(v)) return std::nullopt;
            // At least one second, which main turns into 60 frames. The negated test refuses "nan"
            // here too.
            if (!ParseNumber(v, options.hopSeconds) || !(options.hopSeconds >= 1) ||
                options.hopSeconds > Options::kMaxMonkeySeconds) {
                error = "--hop needs a number of seconds from 1 to " +
                        std::to_string(static_cast<int>(Options::kMaxMonkeySeconds)) + ", not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--memory-log") {
            if (!value(v)) return std::nullopt;
            options.memoryLog = std::string(v);
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            const auto x = v.find('x');
            // Splits at the first x: "540x960" gives 540 and 960. In "540x960x2" the second part
            // is "960x2", which ParseNumber refuses for its leftover, and "540x" fails on the
            // empty height.
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), options.width) ||
                !ParseNumber(v.substr(x + 1), options.height) || options.width <= 0 || options.height <= 0) {
                error = "--size needs a width and a height in pixels, like 540x960, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--log") {
            if (!value(v)) return std::nullopt;
            options.logFile = std::string(v);
        } else if (arg == "--audio-out") {
            if (!value(v)) return std::nullopt;
            options.audioOut = std::string(v);
        } else if (arg == "--mic") {
            if (!value(v)) return std::nullopt;
            options.mic = std::string(v);
        } else if (arg == "--volume") {
            if (!value(v)) return std::nullopt;
            int percent = 0;
            if (!ParseNumber(v, percent) || percent < 0 || percent > 100) {
                error = "--volume needs a whole number from 0 to 100, not '" + std::string(v) + "'";
                return std::nullopt;
            }
            // The cast comes before the division, so 35 becomes 0.35; dividing the integers would
            // give 0 for everything below 100.
            options.volume = static_cast<float>(percent) / 100;
        } else if (arg == "--save-dir") {
            if (!value(v)) return std::nullopt;
            options.saveDir = std::string(v);
        } else if (arg == "--fresh") {
            options.fresh = true;
        } else if (arg == "--rasters") {
            if (!value(v)) return std::nullopt;
            options.rasters = std::string(v);
        } else {
            // Names must match exactly, so "--seed=5" and stray words without dashes end up here
            // as well.
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    // An accepted hop is at least 1, so above zero means that --hop was given.
    if (options.hopSeconds > 0 && !(options.monkeySeconds > 0)) {
        error = "--hop sends a monkey's play about: give --monkey too";
        return std::nullopt;
    }
    // An empty saveDir can only mean that the option was absent, since the helper refuses empty
    // values. The script test below relies on the same.
    if (options.fresh && !options.saveDir.empty()) {
        error = "--fresh keeps no progress and --save-dir names where to keep it: give one of them";
        return std::nullopt;
    }
    if (!options.script.empty() && options.monkeySeconds > 0) {
        error = "--script and --monkey each play the game: give one of them";
        return std::nullopt;
    }
    // A monkey's play runs a little past its seconds (each gesture ends on a frame of its own).
    if (!maxFramesGiven && options.monkeySeconds > 0) {
        // At 60 frames per second, 90 seconds add 5400 to the default 36000, making 41400; ceil
        // counts a part of a frame as a whole one. A limit the user gave stays as typed, since
        // adding to a 0 would turn no limit into a real one.
        options.maxScriptFrames += static_cast<long>(std::ceil(options.monkeySeconds * 60));
    }
    return options;
}

}  // namespace simmer
