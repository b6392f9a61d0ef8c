/*
 * Turns the text of an input script into ScriptCommand values, driven by one table with a row for
 * each command. ParseScript cuts the text into lines and ParseLine splits a line into words, finds
 * the row, checks the number of words and has ReadArg turn them into the command's numbers, words
 * and key. Optional numbers left out are filled in from the row, so a command's numbers have fixed
 * places, and Seconds() relies on that to find the duration. The usage lines, the error messages
 * and Grammar() come from the same rows, so a change to a row changes them all. The table is built
 * once and never altered, and parsing keeps no state between lines.
 */
#include "engine/platform/ScriptCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

namespace simmer {
namespace {

using Kind = ScriptCommand::Kind;

// What one argument of a command reads, and what it gives the command.
enum class Reads {
    Number,     // a number, into numbers
    Point,      // two numbers
    Vector,     // three numbers
    Seconds,    // a number of seconds, at most kMaxSeconds
    Path,       // an object path, into words
    Text,       // a word that is not empty
    PngFile,    // a file name ending in .png
    KeyName,    // a key by its name, into key
    Direction,  // left|right|up|down, into numbers as the travel of a swipe-on
    Turn,       // cw|ccw, into clockwise; only ever last, and taken from the end of the line
};

// The least a number may be.
enum class Floor { Any, Zero, AboveZero };

// One argument of a row. The rows name these fields in their initializers, which C++ accepts only
// in the order declared here, so a new field must be placed with that in mind. `floor` and `below`
// are enforced by Within(), and a value equal to `below` is refused.
struct Arg {
    Reads reads;
    const char* usage;      // as the grammar writes it
    const char* phrase;     // as "expected ..." names it
    const char* noun = "";  // as a message about its value names it: "the duration ..."
    Floor floor = Floor::Any;
    bool optional = false;
    float fallback = 0;             // an optional number left out
    const char* fallbackText = "";  // an optional word left out, as the grammar shows it
    float below = 0;                // above zero: the value must lie under it, in `unit`
    const char* unit = "";
};

// One command. `name` is matched exactly, in lower case as written, and the arguments are read in
// the order of `args`, except for a way round.
struct Syntax {
    const char* name;
    Kind kind;
    std::vector<Arg> args;
    const char* note;  // what the command does, for the grammar
};

Arg Duration(const char* phrase, Floor floor = Floor::AboveZero) {
    return {.reads = Reads::Seconds, .usage = "S", .phrase = phrase, .noun = "duration", .floor = floor};
}
// Works on its own copy of the argument. The fallback is stored in the command as it stands,
// without passing through Within(), so it has to be a value the command can run with.
Arg Optional(Arg arg, float fallback) {
    arg.optional = true;
    arg.fallback = fallback;
    return arg;
}
Arg TimeLimit() {
    return Optional({.reads = Reads::Seconds,
                     .usage = "S",
                     .phrase = "an optional time limit",
                     .noun = "time limit",
                     .floor = Floor::AboveZero},
                    ScriptCommand::kWaitLogSeconds);
}
Arg At(const char* usage, const char* phrase) { return {.reads = Reads::Point, .usage = usage, .phrase = phrase}; }
Arg Path(const char* phrase) { return {.reads = Reads::Path, .usage = "PATH", .phrase = phrase}; }

// Every command a script may hold: the grammar (Grammar(), shown in the README), the
// parser and its messages all read these rows.
const std::vector<Syntax>& Commands() {
    // Built on the first call and kept for the rest of the program, so pointers to its rows, as
    // RowOf() and ParseLine() hold them, stay good. Optional arguments come after the required
    // ones and take one word each; ParseLine() needs both to tell which were left out.
    static const std::vector<Syntax> commands = {
        {"wait", Kind::Wait, {Duration("one duration", Floor::Zero)}, "waits S seconds"},
        {"tap", Kind::Tap, {At("X Y", "a point X Y")}, "taps a point"},
        {"press", Kind::Press, {At("X Y", "a point X Y")}, "puts a finger down"},
        {"move", Kind::Move, {At("X Y", "a point X Y")}, "moves the finger that is down"},
        {"release", Kind::Release, {At("X Y", "a point X Y")}, "lifts the finger"},
        {"swipe",
         Kind::Swipe,
         {At("X1 Y1", "a point"), At("X2 Y2", "a point"),
          Optional(Duration("an optional duration"), ScriptCommand::kSwipeSeconds)},
         "swipes from the first point to the second in S seconds"},
        {"circle",
         Kind::Circle,
         {At("CX CY", "a centre"),
          {.reads = Reads::Number, .usage = "R", .phrase = "a radius", .noun = "radius", .floor = Floor::AboveZero},
          Optional({.reads = Reads::Number,
                    .usage = "TURNS",
                    .phrase = "optional turns",
                    .noun = "number of turns",
                    .floor = Floor::AboveZero},
                   1),
          Optional(Duration("an optional duration"), 1),
          {.reads = Reads::Turn,
           .usage = "cw|ccw",
           .phrase = "an optional way round",
           .optional = true,
           .fallbackText = "ccw"}},
         "draws TURNS circles of radius R around a centre in S seconds"},
        {"tilt",
         Kind::Tilt,
         {{.reads = Reads::Vector, .usage = "X Y Z", .phrase = "gravity X Y Z in g"}},
         "holds the phone so that gravity is X Y Z, in g"},
        {"shake", Kind::Shake, {}, "shakes the phone"},
        {"flip", Kind::Flip, {}, "flips the phone over"},
        {"key",
         Kind::Key,
         {{.reads = Reads::KeyName, .usage = "K", .phrase = "a key"},
          Optional({.reads = Reads::Seconds,
                    .usage = "S",
                    .phrase = "an optional hold time",
                    .noun = "hold time",
                    .floor = Floor::Zero},
                   0)},
         "holds key K down for S seconds, one frame for 0"},
        {"tap-on", Kind::TapOn, {Path("one object path")}, "taps a scene object"},
        {"press-on", Kind::PressOn, {Path("one object path")}, "puts a finger down on a scene object"},
        {"release-on", Kind::ReleaseOn, {Path("one object path")}, "lifts the finger over a scene object"},
        {"drag",
         Kind::Drag,
         {Path("an object path"), Path("an object path")},
         "drags from the first object to the second"},
        {"swipe-on",
         Kind::SwipeOn,
         {Path("an object path"),
          {.reads = Reads::Direction, .usage = "left|right|up|down", .phrase = "a direction"},
          Optional(Duration("an optional duration"), ScriptCommand::kSwipeSeconds)},
         "swipes from the middle of an object in S seconds"},
        {"wait-on",
         Kind::WaitOn,
         {Path("an object path"), TimeLimit()},
         "waits until the object is active, failing after S seconds"},
        {"tap-any", Kind::TapAny, {}, "taps something that can be pressed, picked at random"},
        {"drag-any", Kind::DragAny, {}, "drags a collider on the screen to a random point"},
        {"wait-log",
         Kind::WaitLog,
         {{.reads = Reads::Text, .usage = "\"TEXT\"", .phrase = "a text", .noun = "text"}, TimeLimit()},
         "waits until a log line contains TEXT, failing after S seconds"},
        {"screenshot",
         Kind::Screenshot,
         {{.reads = Reads::PngFile, .usage = "FILE.png", .phrase = "one file name", .noun = "file"}},
         "saves the frame drawn as a picture"},
        {"quit", Kind::Quit, {}, "ends the run"},
        {"blow", Kind::Blow, {Duration("one duration")}, "blows into the microphone for S seconds: a flat noise"},
        {"hum",
         Kind::Hum,
         {{.reads = Reads::Number,
           .usage = "HZ",
           .phrase = "a pitch in hertz",
           .noun = "pitch",
           .floor = Floor::AboveZero,
           .below = 24000,
           .unit = "Hz"},
          Duration("a duration")},
         "hums a pitch of HZ hertz into the microphone for S seconds"},
    };
    return commands;
}

struct KeyName {
    const char* name;  // matched whatever its case
    Key key;
    bool alias = false;  // a second name, left out of the list of keys
};
// KeyByName() accepts every row, aliases included, while KeyList() shows each key once.
constexpr KeyName kKeys[] = {
    {"A", Key::A},
    {"D", Key::D},
    {"W", Key::W},
    {"S", Key::S},
    {"Space", Key::Space},
    {"Return", Key::Return},
    {"Enter", Key::Return, true},
    {"Escape", Key::Escape},
    {"Esc", Key::Escape, true},
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Up", Key::Up},
    {"Down", Key::Down},
    {"Q", Key::Q},
    {"F", Key::F},
    {"B", Key::B},
};

std::string KeyList() {
    std::string out;
    for (const KeyName& k : kKeys) {
        if (k.alias) continue;
        if (!out.empty()) out += ' ';
        out += k.name;
    }
    return out;
}

// A word of a line. Whether it was quoted is kept because a quoted word is always plain text: "5"
// in quotes is no number, and a quoted command name or cw is not taken for one.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits on spaces; quoted words keep their spaces; an unquoted '#' ends the line.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // The carriage return counts as a space, so files with Windows line ends read the same.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Looked for only where a word would begin: in `tap-on Box#2` the '#' belongs to the path.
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
                // stays in the text, so "a\b" keeps all three characters.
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
        // Only a quoted word can be empty here. It still counts as an argument, and is left for
        // ReadArg() to judge.
        tokens.push_back(std::move(token));
    }
    return true;
}

// The whole word must be a number: "1.5" is read, "1.5s" is not, because the reading stops before
// its end. from_chars ignores the locale, so the decimal point is a point on every machine.
std::optional<float> Number(const Token& token) {
    if (token.quoted) return std::nullopt;
    float value = 0;
    const char* begin = token.text.data();
    const char* end = begin + token.text.size();
    // from_chars does not accept a leading plus sign, so it is stepped over.
    if (begin != end && *begin == '+') ++begin;
    auto [stop, ec] = std::from_chars(begin, end, value);
    // from_chars also reads "inf" and "nan". They are refused here, since a NaN would pass every
    // comparison in Within().
    if (ec != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Longest stretch of a bad line quoted back in a message.
constexpr std::size_t kExcerptBytes = 60;

// Changes ASCII letters only, so it depends on no locale and leaves the bytes of UTF-8 text alone.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// A stream's default format: up to six significant digits and no trailing zeros, so 24000 prints
// as "24000" and 0.5 as "0.5".
std::string Fixed(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

// Makes text from a script fit to show inside quotes on one line: quotes and backslashes are
// escaped, and bytes outside printable ASCII become hex, a tab giving \x09. The limit counts bytes
// of the input, not of the result, so 70 plain letters give the first 60 and then "... (70
// bytes)".
std::string ScriptCommand::Excerpt(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    for (; i < text.size() && i < kExcerptBytes; ++i) {
        // Unsigned, so that bytes above 0x7F compare and shift as positive values when they index
        // kHex.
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
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

namespace {

// How many words of a line the argument takes. For a direction this is not how many numbers it
// gives: one word, two numbers.
std::size_t TokensOf(const Arg& arg) {
    if (arg.reads == Reads::Point) return 2;
    if (arg.reads == Reads::Vector) return 3;
    return 1;
}

// Optional arguments go in brackets, as in "swipe X1 Y1 X2 Y2 [S]".
std::string UsageOf(const Syntax& syntax) {
    std::string out = syntax.name;
    for (const Arg& arg : syntax.args)
        out += arg.optional ? std::string(" [") + arg.usage + "]" : std::string(" ") + arg.usage;
    return out;
}

// "expected a key and an optional hold time": the phrases of the arguments, two equal ones
// next to each other ("a point", "a point") said as "two points".
std::string Expected(const Syntax& syntax) {
    if (syntax.args.empty()) return "takes no arguments";
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < syntax.args.size(); ++i) {
        std::string phrase = syntax.args[i].phrase;
        if (i + 1 < syntax.args.size() && phrase == syntax.args[i + 1].phrase) {
            // The article is cut at the first space and an "s" added: "an object path" becomes
            // "two object paths". A phrase used twice in a row must therefore begin with an
            // article and have a plain plural.
            phrase = "two " + phrase.substr(phrase.find(' ') + 1) + "s";
            ++i;
        }
        parts.push_back(std::move(phrase));
    }
    std::string out = "expected ";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // For swipe this gives "expected two points and an optional duration"; with more parts,
        // commas stand before the last "and".
        if (i > 0) out += i + 1 == parts.size() ? " and " : ", ";
        out += parts[i];
    }
    return out;
}

// The limits an argument's value keeps; false with the message when it does not.
bool Within(const Arg& arg, float value, std::string& error) {
    // An argument with no floor is never too low, whatever its sign.
    const bool low = arg.floor == Floor::Zero ? value < 0 : arg.floor == Floor::AboveZero && value <= 0;
    const bool high = arg.below > 0 && value >= arg.below;
    const std::string the = std::string("the ") + arg.noun;
    // With an upper bound both failures share one message: a hum of 0 or of 24000 gets "the pitch
    // must lie between 0 and 24000 Hz".
    if (arg.below > 0 && (low || high)) {
        error = the + " must lie between 0 and " + Fixed(arg.below) + " " + arg.unit;
        return false;
    }
    if (low) {
        error = the + (arg.floor == Floor::Zero ? " cannot be negative" : " must be above zero");
        return false;
    }
    // Every time in a script is bounded, so that no line can hold a run for ever.
    if (arg.reads == Reads::Seconds && value > ScriptCommand::kMaxSeconds) {
        error =
            Fixed(value) + " s is longer than a script may wait (at most " + Fixed(ScriptCommand::kMaxSeconds) + " s)";
        return false;
    }
    return true;
}

// Reads the argument at args[at], moving `at` past it.
bool ReadArg(const Arg& arg, const std::vector<Token>& args, std::size_t& at, ScriptCommand& c, std::string& error) {
    // The caller has checked the word count, so args[at] and, for a point or a vector, the words
    // after it exist. What was read before a failure stays in `c`, so a command that failed to
    // parse must not be used.
    const Token& token = args[at];
    const std::string quoted = "'" + ScriptCommand::Excerpt(token.text) + "'";
    switch (arg.reads) {
        case Reads::Number:
        case Reads::Point:
        case Reads::Vector:
        case Reads::Seconds:
            for (std::size_t n = TokensOf(arg); n > 0; --n, ++at) {
                auto value = Number(args[at]);
                if (!value) {
                    error = "'" + ScriptCommand::Excerpt(args[at].text) + "' is not a number";
                    return false;
                }
                c.numbers.push_back(*value);
            }
            // Only the last number is checked, which is enough because the rows set limits on
            // single numbers alone, never on a point or a vector.
            return Within(arg, c.numbers.back(), error);
        case Reads::Text:
            if (token.text.empty()) {
                error = std::string("the ") + arg.noun + " is empty";
                return false;
            }
            break;
        case Reads::PngFile:
            // Five characters at the least, so that something stands before the extension: "a.png"
            // passes and ".png" does not. The extension's case does not matter.
            if (token.text.size() < 5 || Lower(token.text.substr(token.text.size() - 4)) != ".png") {
                error = std::string("the ") + arg.noun + " must end in .png";
                return false;
            }
            break;
        case Reads::KeyName:
            if (!ScriptCommand::KeyByName(token.text, c.key)) {
                error = "unknown key " + quoted + " (keys: " + KeyList() + ")";
                return false;
            }
            // Returns here because a key goes into `key` and must not be added to `words` as well.
            ++at;
            return true;
        case Reads::Direction: {
            const std::string way = Lower(token.text);
            // The travel, y upwards as on the screen.
            const float d = ScriptCommand::kSwipeOnDistance;
            // One word becomes two numbers, x then y, so a swipe-on holds its travel in numbers[0]
            // and numbers[1] and its seconds in numbers[2].
            if (way == "left")
                c.numbers.insert(c.numbers.end(), {-d, 0});
            else if (way == "right")
                c.numbers.insert(c.numbers.end(), {d, 0});
            else if (way == "up")
                c.numbers.insert(c.numbers.end(), {0, d});
            else if (way == "down")
                c.numbers.insert(c.numbers.end(), {0, -d});
            else {
                error = "unknown direction " + quoted;
                return false;
            }
            ++at;
            return true;
        }
        case Reads::Path:
        // ParseLine() takes the way round off the line itself, so this case only completes the
        // switch.
        case Reads::Turn: break;
    }
    c.words.push_back(token.text);
    ++at;
    return true;
}

// What an optional argument is when left out, and what a key may be, for the grammar.
std::string Details(const Syntax& syntax) {
    // Circle's details read " (TURNS = 1, S = 1, ccw)". A fallback text is shown alone, a fallback
    // number after its usage name. With nothing to tell the result is empty, without brackets.
    std::vector<std::string> parts;
    for (const Arg& arg : syntax.args) {
        if (arg.reads == Reads::KeyName) parts.push_back(std::string(arg.usage) + ": " + KeyList());
        if (!arg.optional) continue;
        parts.push_back(*arg.fallbackText ? std::string(arg.fallbackText)
                                          : std::string(arg.usage) + " = " + Fixed(arg.fallback));
    }
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? " (" : ", ") + part;
    return out.empty() ? out : out + ")";
}

// The first row of that kind, or null when the table has none; both callers handle null.
const Syntax* RowOf(Kind kind) {
    for (const Syntax& s : Commands()) {
        if (s.kind == kind) return &s;
    }
    return nullptr;
}

}  // namespace

// The command's duration, found by counting the numbers given by the arguments before it: a swipe
// has two points first, so its seconds are numbers[4], and a hum has its pitch first, so
// numbers[1]. `none` is the answer for a command without a duration or with too few numbers.
// Paths, texts and keys give no numbers and are passed over.
float ScriptCommand::Seconds(float none) const {
    const Syntax* row = RowOf(kind);
    if (!row) return none;
    // Numbers lie in the order of the arguments that give them.
    std::size_t at = 0;
    for (const Arg& arg : row->args) {
        if (arg.reads == Reads::Seconds) return at < numbers.size() ? numbers[at] : none;
        if (arg.reads == Reads::Number || arg.reads == Reads::Point || arg.reads == Reads::Vector ||
            arg.reads == Reads::Direction) {
            // A direction is counted by hand, as TokensOf() would give 1 for its word.
            at += arg.reads == Reads::Direction ? 2 : TokensOf(arg);
        }
    }
    return none;
}

const char* ScriptCommand::NameOf(Kind kind) {
    const Syntax* row = RowOf(kind);
    return row ? row->name : "?";
}

// Both sides are lowered, so "ESC", "esc" and "Escape" all find the same key. `key` is left
// untouched when the name is unknown.
bool ScriptCommand::KeyByName(std::string_view name, Key& key) {
    const std::string lower = Lower(name);
    for (const KeyName& k : kKeys) {
        if (lower == Lower(k.name)) {
            key = k.key;
            return true;
        }
    }
    return false;
}

std::string ScriptCommand::Grammar() {
    std::size_t width = 0;
    // The longest usage is measured first so that the notes line up, three spaces after it. No
    // usage exceeds `width`, so the subtraction below cannot wrap.
    for (const Syntax& s : Commands()) width = std::max(width, UsageOf(s).size());
    std::string out;
    for (const Syntax& s : Commands()) {
        const std::string usage = UsageOf(s);
        out += usage + std::string(width + 3 - usage.size(), ' ') + s.note + Details(s) + "\n";
    }
    return out;
}

ScriptCommand::Parsed ScriptCommand::ParseLine(std::string_view line) {
    Parsed result;
    std::vector<Token> tokens;
    if (!Tokenize(line, tokens, result.error)) return result;
    // An empty line or one with only a comment is a success marked blank, which ParseScript()
    // counts but does not store.
    if (tokens.empty()) {
        result.ok = true;
        result.blank = true;
        return result;
    }
    const Syntax* syntax = nullptr;
    for (const Syntax& s : Commands()) {
        if (!tokens[0].quoted && tokens[0].text == s.name) syntax = &s;
    }
    if (!syntax) {
        result.error = "unknown command '" + ScriptCommand::Excerpt(tokens[0].text) + "'";
        return result;
    }
    ScriptCommand& c = result.command;
    c.kind = syntax->kind;
    std::vector<Token> args(tokens.begin() + 1, tokens.end());
    // Puts the command's name and usage around a message: "wait: expected one duration (usage:
    // wait S)". It fills `result` and returns a copy of it.
    auto fail = [&](const std::string& message) {
        result.error = std::string(syntax->name) + ": " + message + " (usage: " + UsageOf(*syntax) + ")";
        return result;
    };
    // A way round is taken from the end of the line, so that the numbers before it may be left out.
    std::vector<const Arg*> positional;
    for (const Arg& arg : syntax->args) {
        if (arg.reads != Reads::Turn) {
            positional.push_back(&arg);
        } else if (!args.empty() && !args.back().quoted && (args.back().text == "cw" || args.back().text == "ccw")) {
            c.clockwise = args.back().text == "cw";
            args.pop_back();
        }
    }
    // Counted in words, not arguments: a circle takes from 3 (centre and radius) to 5 (with turns
    // and seconds). A count within the range never cuts a point in two, because the optional
    // arguments are one word each.
    std::size_t least = 0;
    std::size_t most = 0;
    for (const Arg* arg : positional) {
        most += TokensOf(*arg);
        if (!arg->optional) least += TokensOf(*arg);
    }
    if (args.size() < least || args.size() > most) return fail(Expected(*syntax));
    std::size_t at = 0;
    std::string error;
    for (const Arg* arg : positional) {
        if (at < args.size()) {
            if (!ReadArg(*arg, args, at, c, error)) return fail(error);
        } else {
            // Pushed even though nothing was written, so that every number keeps its place: `swipe
            // 1 2 3 4` still has its seconds in numbers[4].
            c.numbers.push_back(arg->fallback);  // only numbers are ever optional
        }
    }
    result.ok = true;
    return result;
}

// Stops at the first bad line, with an error such as "name:3: wait: expected one duration (usage:
// wait S)". `commands` then holds the lines before it, so callers must go by the result and not by
// whether the list is empty.
bool ScriptCommand::ParseScript(std::string_view text, std::string_view name, std::vector<ScriptCommand>& commands,
                                std::string& error) {
    commands.clear();
    // A byte-order mark some editors put before the first line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    int lineNumber = 0;
    std::size_t start = 0;
    // Start may equal the size, so the piece after a final newline is read as one more blank line.
    // An empty script is thus a success with no commands.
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
            // Counted from 1 and including blank and comment lines, so it matches what an editor
            // shows.
            parsed.command.line = lineNumber;
            commands.push_back(std::move(parsed.command));
        }
        start = end + 1;
    }
    return true;
}

}  // namespace simmer
