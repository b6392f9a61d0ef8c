#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace simmer {

// One line of a play script. Coordinates are screen pixels (y upwards),
// durations seconds of game time. The commands and their arguments are rows of
// a table in ScriptCommand.cpp, which both the parser and Grammar() read. A
// PATH segment "*" stands for any name; of several objects a path names, the
// first active one is taken. Words with spaces go in double quotes (with \" and
// \\ for a quote and a backslash); '#' starts a comment. No time may be longer
// than kMaxSeconds; a UTF-8 byte-order mark before the first line is skipped.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Tap,
        Press,
        Move,
        Release,
        Swipe,
        Circle,
        Tilt,
        Shake,
        Key,
        Flip,
        TapOn,
        PressOn,
        ReleaseOn,
        Drag,
        SwipeOn,
        WaitOn,
        TapAny,
        DragAny,
        WaitLog,
        Screenshot,
        Quit,
        Blow,
        Hum
    };

    static constexpr float kSwipeSeconds = 0.25f;
    static constexpr float kDragSeconds = 0.5f;
    // How far a swipe-on travels from the middle of its object, in pixels.
    static constexpr float kSwipeOnDistance = 300;
    static constexpr float kWaitLogSeconds = 10;
    // The longest wait, time limit, hold or gesture a line may ask for.
    static constexpr float kMaxSeconds = 600;

    Kind kind = Kind::Quit;
    int line = 0;
    std::vector<float> numbers;      // as written, optional ones filled with their defaults
    std::vector<std::string> words;  // paths, the log text, the file name
    Key key = Key::Space;
    bool clockwise = false;

    struct Parsed;
    static Parsed ParseLine(std::string_view line);
    // Every command of a script, or false with the first bad line as "NAME:LINE: message".
    static bool ParseScript(std::string_view text, std::string_view name, std::vector<ScriptCommand>& commands,
                            std::string& error);
    // The time its row gives the command (a duration, a hold or a time limit, as written
    // or filled in), or `none` when its row has no time.
    float Seconds(float none = 0) const;
    static const char* NameOf(Kind kind);
    // Every command's usage and what it does, one line each, as the README shows them.
    static std::string Grammar();
    static bool KeyByName(std::string_view name, Key& key);
    // At most a short stretch of a script's text, fit to quote in a message: bytes outside
    // printable ASCII as \xNN, quotes and backslashes escaped, a longer text cut with its length.
    static std::string Excerpt(std::string_view text);
};

struct ScriptCommand::Parsed {
    bool ok = false;
    bool blank = false;  // nothing but spaces or a comment
    ScriptCommand command;
    std::string error;
};

}  // namespace simmer
