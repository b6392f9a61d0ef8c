/*
 * Feeds script text to `ScriptCommand` and compares what comes back with tables of expected
 * results. `ParseLine` is checked for its kind, numbers, words, key and turning direction on good
 * lines, and for its error text on bad ones. `ParseScript` is checked for the line numbers it
 * gives commands and for stopping at the first bad line. The last test compares `Grammar` with the
 * README and walks through the command kinds, so a new command has to agree in parser, grammar and
 * README. No engine is started: parsing here needs no scene and no clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/platform/ScriptCommand.h"

namespace simmer {
namespace {

using Kind = ScriptCommand::Kind;

// Optional arguments left out of a line still appear in `numbers`, so a command has the same
// layout either way. "swipe 100 200 900 200" gives five numbers, the fifth being `kSwipeSeconds`,
// and "circle 540 960 200" gains one turn and one second.
TEST(ScriptCommandTest, GoodLinesGiveTheirCommandWithDefaultsFilledIn) {
    struct Case {
        const char* line;
        Kind kind;
        // Compared as a whole vector, so a default that is missing, extra or out of place fails
        // the case.
        std::vector<float> numbers;
        std::vector<std::string> words;
    };
    // Besides the plain forms, the rows pin down what the reader accepts: blanks around a line, a
    // leading plus sign, exponents, quoted words with escaped quotes and backslashes, comments
    // after the arguments, and a file ending in capitals. A direction becomes an offset with y
    // pointing up, so "Down" gives {0, -kSwipeOnDistance} and "left" a negative x.
    const Case cases[] = {
        {"wait 1.5", Kind::Wait, {1.5f}, {}},
        {"wait 0", Kind::Wait, {0}, {}},
        {"  tap 540 380  ", Kind::Tap, {540, 380}, {}},
        {"press -10 +20", Kind::Press, {-10, 20}, {}},
        {"move 1e2 3", Kind::Move, {100, 3}, {}},
        {"release 5 6", Kind::Release, {5, 6}, {}},
        {"swipe 100 200 900 200", Kind::Swipe, {100, 200, 900, 200, ScriptCommand::kSwipeSeconds}, {}},
        {"swipe 100 200 900 200 0.5", Kind::Swipe, {100, 200, 900, 200, 0.5f}, {}},
        {"circle 540 960 200", Kind::Circle, {540, 960, 200, 1, 1}, {}},
        {"circle 540 960 200 3 2.5 cw", Kind::Circle, {540, 960, 200, 3, 2.5f}, {}},
        {"tilt 0 -0.5 -0.87", Kind::Tilt, {0, -0.5f, -0.87f}, {}},
        {"shake", Kind::Shake, {}, {}},
        {"flip", Kind::Flip, {}, {}},
        {"key Space", Kind::Key, {0}, {}},
        {"key left 0.5", Kind::Key, {0.5f}, {}},
        {"tap-on Canvas/NextButton", Kind::TapOn, {}, {"Canvas/NextButton"}},
        {"tap-on \"Camera\"", Kind::TapOn, {}, {"Camera"}},
        {"press-on Canvas/Next", Kind::PressOn, {}, {"Canvas/Next"}},
        {"release-on Canvas/Next", Kind::ReleaseOn, {}, {"Canvas/Next"}},
        {"drag Kitchen/Carrot \"Kitchen/Big Pot\"", Kind::Drag, {}, {"Kitchen/Carrot", "Kitchen/Big Pot"}},
        {"swipe-on Canvas/Area right",
         Kind::SwipeOn,
         {ScriptCommand::kSwipeOnDistance, 0, ScriptCommand::kSwipeSeconds},
         {"Canvas/Area"}},
        {"swipe-on Canvas/*/Area Down 0.5",
         Kind::SwipeOn,
         {0, -ScriptCommand::kSwipeOnDistance, 0.5f},
         {"Canvas/*/Area"}},
        {"swipe-on A left", Kind::SwipeOn, {-ScriptCommand::kSwipeOnDistance, 0, ScriptCommand::kSwipeSeconds}, {"A"}},
        {"swipe-on A up", Kind::SwipeOn, {0, ScriptCommand::kSwipeOnDistance, ScriptCommand::kSwipeSeconds}, {"A"}},
        {"wait-on Canvas/Zones/*/Prompt", Kind::WaitOn, {ScriptCommand::kWaitLogSeconds}, {"Canvas/Zones/*/Prompt"}},
        {"wait-on A 3", Kind::WaitOn, {3}, {"A"}},
        {"wait-log \"All objectives done.\"",
         Kind::WaitLog,
         {ScriptCommand::kWaitLogSeconds},
         {"All objectives done."}},
        {"wait-log \"say \\\"hi\\\" \\\\ bye\" 3", Kind::WaitLog, {3}, {"say \"hi\" \\ bye"}},
        {"wait-log Ready", Kind::WaitLog, {ScriptCommand::kWaitLogSeconds}, {"Ready"}},
        {"screenshot shots/one.PNG", Kind::Screenshot, {}, {"shots/one.PNG"}},
        {"quit", Kind::Quit, {}, {}},
        {"tap 1 2 # a trailing comment", Kind::Tap, {1, 2}, {}},
        {"blow 1.5", Kind::Blow, {1.5f}, {}},
        {"hum 440 2", Kind::Hum, {440, 2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto parsed = ScriptCommand::ParseLine(c.line);
        // The fatal form, as the fields below mean nothing once parsing has failed. It leaves the
        // test at the first such row, so later rows are not tried.
        ASSERT_TRUE(parsed.ok) << parsed.error;
        EXPECT_FALSE(parsed.blank);
        EXPECT_EQ(parsed.command.kind, c.kind);
        EXPECT_EQ(parsed.command.numbers, c.numbers);
        EXPECT_EQ(parsed.command.words, c.words);
    }
}

// What the runner waits for: the time a command's row gives it, wherever it stands among the numbers.
TEST(ScriptCommandTest, TheTimeOfACommandIsTheOneItsRowGives) {
    // The time stands at a different place in each kind: first in "wait 2", second in "hum 440 2",
    // fifth in "circle 0 0 10 3 4". `Seconds` has to find it without the caller knowing the
    // layout.
    const struct {
        const char* line;
        float seconds;  // -1: none
    } cases[] = {
        {"wait 2", 2},
        {"swipe 1 2 3 4", ScriptCommand::kSwipeSeconds},
        {"circle 0 0 10 cw", 1},
        {"circle 0 0 10 3 4", 4},
        {"swipe-on A left 0.5", 0.5f},
        {"wait-on A", ScriptCommand::kWaitLogSeconds},
        {"wait-log \"x\" 3", 3},
        {"key Space", 0},
        {"key Space 2", 2},
        {"blow 1.5", 1.5f},
        {"hum 440 2", 2},
        {"tap 1 2", -1},
        {"drag A B", -1},
        {"tilt 0 0 -1", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto parsed = ScriptCommand::ParseLine(c.line);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        // The argument is what `Seconds` gives back for a kind without a time. It is -1 and not 0
        // because "key Space" does have a time, and that time is 0; a fallback of 0 could not tell
        // it from "tap 1 2".
        EXPECT_EQ(parsed.command.Seconds(-1), c.seconds);
    }
}

// Key names are matched whatever their case, as "RETURN" shows, though command names are not:
// "Tap" is refused among the bad lines further down.
TEST(ScriptCommandTest, KeysDirectionsAndBlankLines) {
    auto key = ScriptCommand::ParseLine("key RETURN");
    ASSERT_TRUE(key.ok);
    EXPECT_EQ(key.command.key, Key::Return);
    auto arrow = ScriptCommand::ParseLine("key Up");
    ASSERT_TRUE(arrow.ok);
    EXPECT_EQ(arrow.command.key, Key::Up);

    // Without a direction word a circle turns counter-clockwise, so "ccw" and nothing at all give
    // the same command.
    EXPECT_TRUE(ScriptCommand::ParseLine("circle 0 0 10 cw").command.clockwise);
    EXPECT_FALSE(ScriptCommand::ParseLine("circle 0 0 10 ccw").command.clockwise);
    EXPECT_FALSE(ScriptCommand::ParseLine("circle 0 0 10").command.clockwise);

    // A blank line is a success with `blank` set, not an error, and that is how a script can hold
    // empty lines and comments. The lone "\r" is what remains of an empty line with Windows line
    // ends once the text is split at "\n".
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "\r"}) {
        auto parsed = ScriptCommand::ParseLine(line);
        EXPECT_TRUE(parsed.ok && parsed.blank) << "'" << line << "'";
    }
}

TEST(ScriptCommandTest, BadLinesSayWhatIsWrong) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Several rows fix which check comes first. "press 1,2" is one argument, so the count is
    // faulted before the number is looked at. In "circle 1 2 3 cw 2" the direction is not the last
    // word and is therefore read as a number. Quoting matters too: a quoted "2" is no number and a
    // quoted "tap" is no command. The file name ".png" is refused because nothing stands before
    // the ending.
    const Case cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"Tap 1 2", "unknown command 'Tap'"},
        {"\"tap\" 1 2", "unknown command 'tap'"},
        {"wait", "wait: expected one duration"},
        {"wait soon", "wait: 'soon' is not a number"},
        {"wait -1", "wait: the duration cannot be negative"},
        {"wait nan", "wait: 'nan' is not a number"},
        {"wait inf", "wait: 'inf' is not a number"},
        {"tap 1", "tap: expected a point X Y"},
        {"tap 1 2 3", "tap: expected a point X Y"},
        {"tap 1 two", "tap: 'two' is not a number"},
        {"tap 1 \"2\"", "tap: '2' is not a number"},
        {"press 1,2", "press: expected a point X Y"},
        {"swipe 1 2 3", "swipe: expected two points"},
        {"swipe 1 2 3 4 0", "swipe: the duration must be above zero"},
        {"circle 1 2", "circle: expected a centre, a radius"},
        {"circle 1 2 0", "circle: the radius must be above zero"},
        {"circle 1 2 3 0", "circle: the number of turns must be above zero"},
        {"circle 1 2 3 1 -2", "circle: the duration must be above zero"},
        {"circle 1 2 3 cw 2", "circle: 'cw' is not a number"},
        {"circle 1 2 3 sideways", "circle: 'sideways' is not a number"},
        {"tilt 0 1", "tilt: expected gravity X Y Z"},
        {"shake hard", "shake: takes no arguments"},
        {"quit now", "quit: takes no arguments"},
        {"key", "key: expected a key"},
        {"key Z", "key: unknown key 'Z'"},
        {"key Space -1", "key: the hold time cannot be negative"},
        {"tap-on", "tap-on: expected one object path"},
        {"tap-on A B", "tap-on: expected one object path"},
        {"press-on", "press-on: expected one object path"},
        {"drag A", "drag: expected two object paths"},
        {"swipe-on A", "swipe-on: expected an object path, a direction"},
        {"swipe-on A sideways", "swipe-on: unknown direction 'sideways'"},
        {"swipe-on A left 0", "swipe-on: the duration must be above zero"},
        {"swipe-on A left soon", "swipe-on: 'soon' is not a number"},
        {"wait-on", "wait-on: expected an object path"},
        {"wait-on A 0", "wait-on: the time limit must be above zero"},
        {"wait-on A 9999", "wait-on: 9999 s is longer than a script may wait"},
        {"wait-log", "wait-log: expected a text"},
        {"wait-log \"\"", "wait-log: the text is empty"},
        {"wait-log \"Done\" 0", "wait-log: the time limit must be above zero"},
        {"wait-log \"Done", "a quoted word is not closed"},
        {"screenshot", "screenshot: expected one file name"},
        {"screenshot out.jpg", "screenshot: the file must end in .png"},
        {"screenshot .png", "screenshot: the file must end in .png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto parsed = ScriptCommand::ParseLine(c.line);
        EXPECT_FALSE(parsed.ok);
        // Searched for and not compared whole, because an error can carry more after the message,
        // such as the usage of the command.
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << parsed.error;
    }
}

TEST(ScriptCommandTest, AScriptKeepsLineNumbersAndStopsAtTheFirstBadLine) {
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ScriptCommand::ParseScript("# demo\n\nwait 1\r\ntap 1 2\n\nquit", "demo.script", commands, error))
        << error;
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[1].line, 4);
    EXPECT_EQ(commands[2].line, 6);

    EXPECT_FALSE(ScriptCommand::ParseScript("wait 1\n\ntap x 1\njump\n", "bad.script", commands, error));
    EXPECT_EQ(error, "bad.script:3: tap: 'x' is not a number (usage: tap X Y)");
}

TEST(ScriptCommandTest, NoTimeMayHoldTheRunForLong) {
    struct Case {
        const char* line;
        bool ok;
        const char* message;
    };
    // The limit itself is allowed: 600 passes and 600.5 does not. It holds for each kind of time
    // tried here, be it a wait, a time limit, a key's hold, a gesture or a sound. The pitch of a
    // hum has a range of its own, checked apart from its duration.
    const Case cases[] = {
        {"wait 600", true, ""},
        {"wait 1e30", false, "wait: 1e+30 s is longer than a script may wait (at most 600 s)"},
        {"wait 600.5", false, "wait: 600.5 s is longer than a script may wait"},
        {"wait-log \"x\" 600", true, ""},
        {"wait-log \"x\" 1e30", false, "wait-log: 1e+30 s is longer than a script may wait"},
        {"key Space 601", false, "key: 601 s is longer than a script may wait"},
        {"swipe 1 2 3 4 1e9", false, "swipe: 1e+09 s is longer than a script may wait"},
        {"circle 1 2 3 1 700", false, "circle: 700 s is longer than a script may wait"},
        {"blow 601", false, "blow: 601 s is longer than a script may wait"},
        {"hum 440 601", false, "hum: 601 s is longer than a script may wait"},
        {"blow 0", false, "blow: the duration must be above zero"},
        {"hum 0 1", false, "hum: the pitch must lie between 0 and 24000 Hz"},
        {"hum 440", false, "hum: expected a pitch in hertz and a duration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto parsed = ScriptCommand::ParseLine(c.line);
        EXPECT_EQ(parsed.ok, c.ok) << parsed.error;
        // Rows that should parse have an empty message, and an empty text is found in any string,
        // so there is nothing to check for them.
        if (!c.ok) {
            EXPECT_NE(parsed.error.find(c.message), std::string::npos) << parsed.error;
        }
    }
}

TEST(ScriptCommandTest, BadWordsAreQuotedShortAndEscaped) {
    struct Case {
        std::string line;
        std::string message;  // the whole error, usage included
    };
    // Ten million bytes in one word. The error may quote no more than its first 60 and then gives
    // the full length, so a broken script cannot flood the log.
    const std::string huge(10'000'000, 'w');
    // The first two lines are built with an explicit length. "tap 1 \0z" is 8 bytes with the zero
    // in the seventh place, and without the 8 the string would end there. An unknown command has
    // no usage after its message, since there is no row to take it from.
    const Case cases[] = {
        {std::string("\x01\x02\xff\x7f ab", 7), "unknown command '\\x01\\x02\\xff\\x7f'"},
        {std::string("tap 1 \0z", 8), "tap: '\\x00z' is not a number (usage: tap X Y)"},
        {"key \"it's\"",
         "key: unknown key 'it\\'s' (keys: A D W S Space Return Escape Left Right Up Down Q F B) (usage: key K [S])"},
        {huge, "unknown command '" + std::string(60, 'w') + "... (10000000 bytes)'"},
        {"wait " + huge, "wait: '" + std::string(60, 'w') + "... (10000000 bytes)' is not a number (usage: wait S)"},
    };
    for (const Case& c : cases) {
        // The trace shows the message and not the line, which may be ten million bytes long.
        SCOPED_TRACE(c.message);
        auto parsed = ScriptCommand::ParseLine(c.line);
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(parsed.error, c.message);
    }
    // The same through a whole script, with the line number in front.
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_FALSE(ScriptCommand::ParseScript("wait 1\n" + huge + "\n", "big.script", commands, error));
    EXPECT_EQ(error, "big.script:2: unknown command '" + std::string(60, 'w') + "... (10000000 bytes)'");
}

TEST(ScriptCommandTest, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ScriptCommand::ParseScript("\xEF\xBB\xBFwait 1\r\ntap 1 2\n", "bom.script", commands, error)) << error;
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, Kind::Wait);
    EXPECT_EQ(commands[0].line, 1);
    // Only there: one further down is a stray byte sequence like any other.
    EXPECT_FALSE(ScriptCommand::ParseScript("wait 1\n\xEF\xBB\xBFtap 1 2\n", "bom.script", commands, error));
    EXPECT_EQ(error, "bom.script:2: unknown command '\\xef\\xbb\\xbftap'");
}

// The README's block of commands is what the parser's own table says, so that the two cannot drift.
TEST(ScriptCommandTest, TheReadmeShowsTheGrammarTheParserReads) {
    // `SIMMER_CONTENT_DIR` is set by the build, and the README is looked for in the folder above
    // it.
    std::ifstream in(std::string(SIMMER_CONTENT_DIR) + "/../README.md");
    ASSERT_TRUE(in) << "README.md beside the content folder";
    std::string line;
    while (std::getline(in, line) && line != "### Scripts") {
    }
    // The loop above also stops at the end of the file, so this tells a heading that was found
    // from one that is missing.
    ASSERT_EQ(line, "### Scripts");
    // The first indented block of the section.
    std::string block;
    // Calling `rfind` with position 0 asks whether the line starts with the text. Stopping at the
    // next heading as well keeps a block of some later section from being taken for this one;
    // `block` then stays empty and the comparison fails.
    while (std::getline(in, line) && line.rfind("    ", 0) != 0 && line.rfind("##", 0) != 0) {
    }
    // The four blanks of the indent are cut off and the newline that `getline` dropped is put
    // back, so that the text can equal `Grammar` byte for byte.
    for (; in && line.rfind("    ", 0) == 0; std::getline(in, line)) block += line.substr(4) + "\n";
    EXPECT_EQ(block, ScriptCommand::Grammar()) << "The README's block should read:\n" << ScriptCommand::Grammar();

    // Every kind of command has its row, and the grammar's line for it begins with its name.
    std::istringstream grammar(ScriptCommand::Grammar());
    std::vector<std::string> names;
    while (std::getline(grammar, line)) names.push_back(line.substr(0, line.find(' ')));
    // The loop runs over the enum's values by number, so a kind added after `Hum` is covered only
    // once this bound is moved to it.
    for (int kind = 0; kind <= static_cast<int>(Kind::Hum); ++kind) {  // Hum is the last kind
        const std::string name = ScriptCommand::NameOf(static_cast<Kind>(kind));
        SCOPED_TRACE(name);
        EXPECT_NE(name, "?");
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
        // Many names are not valid lines by themselves ("wait" lacks its duration), so `ok` is not
        // asked for. The kind has to be set even when the arguments are then refused.
        EXPECT_EQ(ScriptCommand::ParseLine(name).command.kind, static_cast<Kind>(kind));
    }
}

}  // namespace
}  // namespace simmer
