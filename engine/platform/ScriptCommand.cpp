/*
 * Turns script text into a list of checked commands. ParseScript cuts the text into lines and
 * hands each to ParseLine, which splits it into words with Tokenize, finds the command in kSyntax
 * and checks the arguments by kind. Values go into `numbers` and paths or texts into `words`, with
 * left-out options filled in, so each kind has a fixed count of both. The first bad line stops the
 * parse with a message that holds the script's name, the line number and the command's usage.
 */
#include "engine/platform/ScriptCommand.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

namespace simmer {
namespace {

using Kind = ScriptCommand::Kind;

// One command: the word that starts its line, the kind it becomes, and the form shown in error
// messages.
struct Syntax {
    const char* name;
    Kind kind;
    const char* usage;
};

// ParseLine looks names up here and NameOf goes the other way. A new command needs an entry here
// and also a case in ParseLine's switch; without the case its arguments would be accepted
// unchecked and dropped.
constexpr Syntax kSyntax[] = {
    {"wait", Kind::Wait, "wait S"},
    {"tap", Kind::Tap, "tap X Y"},
    {"press", Kind::Press, "press X Y"},
    {"move", Kind::Move, "move X Y"},
    {"release", Kind::Release, "release X Y"},
    {"swipe", Kind::Swipe, "swipe X1 Y1 X2 Y2 [S]"},
    {"circle", Kind::Circle, "circle CX CY R [TURNS] [S] [cw|ccw]"},
    {"tilt", Kind::Tilt, "tilt X Y Z"},
    {"shake", Kind::Shake, "shake"},
    {"flip", Kind::Flip, "flip"},
    {"key", Kind::Key, "key K [S]"},
    {"tap-on", Kind::TapOn, "tap-on PATH"},
    {"press-on", Kind::PressOn, "press-on PATH"},
    {"release-on", Kind::ReleaseOn, "release-on PATH"},
    {"drag", Kind::Drag, "drag PATH PATH"},
    {"swipe-on", Kind::SwipeOn, "swipe-on PATH left|right|up|down [S]"},
    {"wait-on", Kind::WaitOn, "wait-on PATH [S]"},
    {"tap-any", Kind::TapAny, "tap-any"},
    {"drag-any", Kind::DragAny, "drag-any"},
    {"wait-log", Kind::WaitLog, "wait-log \"TEXT\" [S]"},
    {"screenshot", Kind::Screenshot, "screenshot FILE.png"},
    {"quit", Kind::Quit, "quit"},
    {"blow", Kind::Blow, "blow S"},
    {"hum", Kind::Hum, "hum HZ S"},
};

struct KeyName {
    const char* name;
    Key key;
};
// Names must be in lower case, because KeyByName lowers what it is given before comparing. Two
// names may share a key, as return and enter do.
constexpr KeyName kKeys[] = {
    {"a", Key::A},         {"d", Key::D},           {"w", Key::W},          {"s", Key::S},
    {"space", Key::Space}, {"return", Key::Return}, {"enter", Key::Return}, {"escape", Key::Escape},
    {"esc", Key::Escape},  {"left", Key::Left},     {"right", Key::Right},  {"up", Key::Up},
    {"down", Key::Down},   {"q", Key::Q},           {"f", Key::F},          {"b", Key::B},
};

struct Token {
    std::string text;
    // Remembered because a quoted word is never taken as a command name, a number or a circle's
    // direction, whatever it spells.
    bool quoted = false;
};

// Splits on spaces; quoted words keep their spaces; an unquoted '#' ends the line.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // The carriage return counts as a space, so files with Windows line ends parse the same.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Reached only at the start of a word: in `tap-on a#b` the path is a#b, while `tap-on a
        // #b` has the path a and a comment.
        if (c == '#') return true;
        Token token;
        if (c == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                // A backslash escapes only a quote or another backslash. Before anything else it
                // stays as it is, so \n in a text remains two characters.
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) q = line[i++];
                token.text += q;
            }
            if (!closed) {
                error = "a quoted word is not closed";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') token.text += line[i++];
        }
        // A quoted word is kept even when empty, so "" still counts as an argument.
        tokens.push_back(std::move(token));
    }
    return true;
}

// Nothing comes back unless the whole word is a finite number, so a caller need not check for NaN
// or infinity.
std::optional<float> Number(const Token& token) {
    if (token.quoted) return std::nullopt;
    float value = 0;
    const char* begin = token.text.data();
    const char* end = begin + token.text.size();
    // from_chars does not take a leading plus sign, so it is stepped over here.
    if (begin != end && *begin == '+') ++begin;
    auto [stop, ec] = std::from_chars(begin, end, value);
    // The `stop` test turns down trailing text, as in 12px; the isfinite test turns down inf and
    // nan, which from_chars reads as numbers.
    if (ec != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Longest stretch of a bad line quoted back in a message.
constexpr std::size_t kExcerptBytes = 60;

// Changes ASCII letters only and does not depend on the locale; other bytes pass through.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Uses the stream's default format, so 2.5 prints as 2.5 and not with six decimals as
// std::to_string would.
std::string Fixed(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

// Makes script text fit for a one-line message: quotes and backslashes are escaped and bytes
// outside printable ASCII are written in hex, so a tab becomes \x09.
std::string ScriptCommand::Excerpt(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    // The limit counts bytes of the input; the result can be longer, as one byte may take four
    // characters.
    for (; i < text.size() && i < kExcerptBytes; ++i) {
        // Unsigned, so that bytes from 0x80 up do not turn negative and index kHex wrongly.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\' || c == '\'' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    // Says how much there was when some was left out: a text of 75 bytes ends in "... (75 bytes)".
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

const char* ScriptCommand::NameOf(Kind kind) {
    for (const Syntax& s : kSyntax) {
        if (s.kind == kind) return s.name;
    }
    return "?";
}

// `key` is left untouched when the name is unknown.
bool ScriptCommand::KeyByName(std::string_view name, Key& key) {
    const std::string lower = Lower(name);
    for (const KeyName& k : kKeys) {
        if (lower == k.name) {
            key = k.key;
            return true;
        }
    }
    return false;
}

// Parses one line without its line break. `ok` is set only for a blank line or at the very end, so
// every early return is a failure, and the command may then be half filled and must not be used.
ScriptCommand::Parsed ScriptCommand::ParseLine(std::string_view line) {
    Parsed result;
    std::vector<Token> tokens;
    if (!Tokenize(line, tokens, result.error)) return result;
    // Empty lines and lines with only a comment are valid but give no command.
    if (tokens.empty()) {
        result.ok = true;
        result.blank = true;
        return result;
    }
    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax) {
        if (!tokens[0].quoted && tokens[0].text == s.name) syntax = &s;
    }
    if (!syntax) {
        result.error = "unknown command '" + ScriptCommand::Excerpt(tokens[0].text) + "'";
        return result;
    }
    ScriptCommand& c = result.command;
    c.kind = syntax->kind;
    const std::vector<Token> args(tokens.begin() + 1, tokens.end());
    const std::string usage = std::string(" (usage: ") + syntax->usage + ")";
    // Writes the message between the command's name and its usage, and returns the result so that
    // a case can end with `return fail(...)`.
    auto fail = [&](const std::string& message) {
        result.error = std::string(syntax->name) + ": " + message + usage;
        return result;
    };
    auto arity = [&](std::size_t least, std::size_t most) { return args.size() >= least && args.size() <= most; };
    // Reads args [from, to) as numbers into c.numbers.
    auto numbers = [&](std::size_t from, std::size_t to, std::string& error) {
        // Stops quietly at the last argument, so a missing optional one is no error here. Callers
        // check the count with arity first and then look at the size of c.numbers to see whether
        // to add a default.
        for (std::size_t i = from; i < to && i < args.size(); ++i) {
            auto n = Number(args[i]);
            if (!n) {
                error = "'" + ScriptCommand::Excerpt(args[i].text) + "' is not a number";
                return false;
            }
            c.numbers.push_back(*n);
        }
        return true;
    };
    // Every time in a script is at most kMaxSeconds, so no line can hold a run for ever.
    auto bounded = [&](float seconds, std::string& error) {
        // The limit itself is allowed. Negative and zero times pass too, so each case tests the
        // lower end on its own.
        if (seconds <= kMaxSeconds) return true;
        error = Fixed(seconds) + " s is longer than a script may wait (at most " + Fixed(kMaxSeconds) + " s)";
        return false;
    };
    // An optional time limit at args[at], kWaitLogSeconds when left out, into c.numbers.
    auto timeLimit = [&](std::size_t at, std::string& error) {
        if (!numbers(at, at + 1, error)) return false;
        // Looks at the first number, so c.numbers must be empty when this is called.
        if (c.numbers.empty()) c.numbers.push_back(kWaitLogSeconds);
        if (c.numbers[0] <= 0) {
            error = "the time limit must be above zero";
            return false;
        }
        return bounded(c.numbers[0], error);
    };
    std::string error;
    // Each case checks the count of arguments before it reads any, since args[0] and c.numbers[0]
    // exist only after that.
    switch (c.kind) {
        case Kind::Wait:
            if (!arity(1, 1)) return fail("expected one duration");
            if (!numbers(0, 1, error)) return fail(error);
            if (c.numbers[0] < 0) return fail("the duration cannot be negative");
            if (!bounded(c.numbers[0], error)) return fail(error);
            break;
        case Kind::Tap:
        case Kind::Press:
        case Kind::Move:
        case Kind::Release:
            if (!arity(2, 2)) return fail("expected a point X Y");
            if (!numbers(0, 2, error)) return fail(error);
            break;
        case Kind::Swipe:
            if (!arity(4, 5)) return fail("expected two points and an optional duration");
            if (!numbers(0, 5, error)) return fail(error);
            // The default goes in fifth, where a given duration would be, so `swipe 0 0 100 0`
            // ends up with its duration at index 4 like the full form.
            if (c.numbers.size() == 4) c.numbers.push_back(kSwipeSeconds);
            if (c.numbers[4] <= 0) return fail("the duration must be above zero");
            if (!bounded(c.numbers[4], error)) return fail(error);
            break;
        case Kind::Circle: {
            std::vector<Token> rest = args;
            // The direction may follow any number of optional values, so it is taken off the end
            // first and what remains must all be numbers.
            if (!rest.empty() && !rest.back().quoted && (rest.back().text == "cw" || rest.back().text == "ccw")) {
                c.clockwise = rest.back().text == "cw";
                rest.pop_back();
            }
            if (rest.size() < 3 || rest.size() > 5)
                return fail("expected a centre, a radius, and optional turns and duration");
            for (const Token& t : rest) {
                auto n = Number(t);
                if (!n) return fail("'" + ScriptCommand::Excerpt(t.text) + "' is not a number");
                c.numbers.push_back(*n);
            }
            // Turns come before duration, so the order of these two lines matters. `circle 100 200
            // 50 2 cw` gives 100, 200, 50, 2, 1: two turns in one second.
            if (c.numbers.size() < 4) c.numbers.push_back(1);
            if (c.numbers.size() < 5) c.numbers.push_back(1);
            if (c.numbers[2] <= 0) return fail("the radius must be above zero");
            if (c.numbers[3] <= 0) return fail("the number of turns must be above zero");
            if (c.numbers[4] <= 0) return fail("the duration must be above zero");
            if (!bounded(c.numbers[4], error)) return fail(error);
            break;
        }
        case Kind::Tilt:
            if (!arity(3, 3)) return fail("expected gravity X Y Z in g");
            if (!numbers(0, 3, error)) return fail(error);
            break;
        case Kind::Shake:
        case Kind::Flip:
        case Kind::TapAny:
        case Kind::DragAny:
        case Kind::Quit:
            if (!arity(0, 0)) return fail("takes no arguments");
            break;
        case Kind::Key:
            if (!arity(1, 2)) return fail("expected a key and an optional hold time");
            // The key may be quoted and in any case, unlike command names, which must match
            // exactly.
            if (!KeyByName(args[0].text, c.key)) {
                return fail("unknown key '" + ScriptCommand::Excerpt(args[0].text) +
                            "' (keys: A D W S Space Return Escape Left Right Up Down Q F B)");
            }
            if (!numbers(1, 2, error)) return fail(error);
            // Without a hold time the key gets zero, which is allowed here although most other
            // durations must be above zero.
            if (c.numbers.empty()) c.numbers.push_back(0);
            if (c.numbers[0] < 0) return fail("the hold time cannot be negative");
            if (!bounded(c.numbers[0], error)) return fail(error);
            break;
        case Kind::TapOn:
        case Kind::PressOn:
        case Kind::ReleaseOn:
            if (!arity(1, 1)) return fail("expected one object path");
            // The path is kept as written; whether it names an object is not checked while
            // parsing.
            c.words.push_back(args[0].text);
            break;
        case Kind::Drag:
            if (!arity(2, 2)) return fail("expected two object paths");
            c.words = {args[0].text, args[1].text};
            break;
        case Kind::SwipeOn: {
            if (!arity(2, 3)) return fail("expected an object path, a direction and an optional duration");
            c.words.push_back(args[0].text);
            // Directions are taken in any case, so LEFT works as left does.
            const std::string way = Lower(args[1].text);
            // The travel, y upwards as on the screen.
            if (way == "left") {
                c.numbers = {-kSwipeOnDistance, 0};
            } else if (way == "right") {
                c.numbers = {kSwipeOnDistance, 0};
            } else if (way == "up") {
                c.numbers = {0, kSwipeOnDistance};
            } else if (way == "down") {
                c.numbers = {0, -kSwipeOnDistance};
            } else {
                return fail("unknown direction '" + ScriptCommand::Excerpt(args[1].text) + "'");
            }
            // Appended after the two travel values, so the duration lands at index 2.
            if (!numbers(2, 3, error)) return fail(error);
            if (c.numbers.size() == 2) c.numbers.push_back(kSwipeSeconds);
            if (c.numbers[2] <= 0) return fail("the duration must be above zero");
            if (!bounded(c.numbers[2], error)) return fail(error);
            break;
        }
        case Kind::WaitOn:
            if (!arity(1, 2)) return fail("expected an object path and an optional time limit");
            c.words.push_back(args[0].text);
            if (!timeLimit(1, error)) return fail(error);
            break;
        case Kind::WaitLog:
            if (!arity(1, 2)) return fail("expected a text and an optional time limit");
            // A quoted empty word gets through Tokenize, so it has to be turned down here.
            if (args[0].text.empty()) return fail("the text is empty");
            c.words.push_back(args[0].text);
            if (!timeLimit(1, error)) return fail(error);
            break;
        case Kind::Blow:
            if (!arity(1, 1)) return fail("expected one duration");
            if (!numbers(0, 1, error)) return fail(error);
            if (c.numbers[0] <= 0) return fail("the duration must be above zero");
            if (!bounded(c.numbers[0], error)) return fail(error);
            break;
        case Kind::Hum:
            if (!arity(2, 2)) return fail("expected a pitch in hertz and a duration");
            if (!numbers(0, 2, error)) return fail(error);
            // Both ends are excluded: 0 and 24000 themselves are errors.
            if (c.numbers[0] <= 0 || c.numbers[0] >= 24000) return fail("the pitch must lie between 0 and 24000 Hz");
            if (c.numbers[1] <= 0) return fail("the duration must be above zero");
            if (!bounded(c.numbers[1], error)) return fail(error);
            break;
        case Kind::Screenshot: {
            if (!arity(1, 1)) return fail("expected one file name");
            const std::string& file = args[0].text;
            // Five characters leave at least one before the ending. The length is tested first
            // because the subtraction would wrap around on a shorter name. The ending may be in
            // any case, so SHOT.PNG passes.
            if (file.size() < 5 || Lower(file.substr(file.size() - 4)) != ".png")
                return fail("the file must end in .png");
            c.words.push_back(file);
            break;
        }
    }
    result.ok = true;
    return result;
}

bool ScriptCommand::ParseScript(std::string_view text, std::string_view name, std::vector<ScriptCommand>& commands,
                                std::string& error) {
    // The list is replaced, not added to. After a failure it holds the commands from before the
    // bad line, so callers should go by the returned value.
    commands.clear();
    // A byte-order mark some editors put before the first line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would become part of the first word, and the first command would be
    // unknown.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    int lineNumber = 0;
    std::size_t start = 0;
    // With `<=` the last line is read even without a line break, and an empty text counts as one
    // blank line. It still ends, because `start` goes one past the size after the last line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++lineNumber;
        Parsed parsed = ParseLine(text.substr(start, end - start));
        if (!parsed.ok) {
            error = std::string(name) + ":" + std::to_string(lineNumber) + ": " + parsed.error;
            return false;
        }
        if (!parsed.blank) {
            // Blank and comment lines are counted as well, so the number matches what an editor
            // shows.
            parsed.command.line = lineNumber;
            commands.push_back(std::move(parsed.command));
        }
        start = end + 1;
    }
    return true;
}

}  // namespace simmer
