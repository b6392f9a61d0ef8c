/*
 * Covers message formatting, the text a stream sink writes, and the way the test harness treats
 * error lines. Logged lines reach the current TestRun, which can be asked about them and reports a
 * failure for an error not announced through ExpectError. Such a failure would also fail the tests
 * here, so FailuresOf intercepts it and returns the messages for checking.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/TestRun.h"

namespace simmer {
namespace {

TEST(Log, FormatsNumberedPlaceholders) {
    EXPECT_EQ(Log::Format("{0} has {1} eggs", "Pot", 3), "Pot has 3 eggs");
    EXPECT_EQ(Log::Format("{1} before {0}", "salt", "pepper"), "pepper before salt");
    EXPECT_EQ(Log::Format("{0}, {0} and {0}", "stir"), "stir, stir and stir");
    EXPECT_EQ(Log::Format("{0} s", 0.5), "0.5 s");
    EXPECT_EQ(Log::Format("{0}", std::string("Kitchen")), "Kitchen");
    // No arguments: the text is taken as it is, braces included.
    EXPECT_EQ(Log::Format("100% {done}"), "100% {done}");
    // A placeholder without an argument must not throw out of a log call.
    EXPECT_EQ(Log::Format("{0} and {1}", "only one"), "{0} and {1}");
}

TEST(Log, LinesReachTheRunWithTheirLevel) {
    testing::TestRun run;
    // The announcement is compared with the finished text, after the placeholders are filled in.
    run.ExpectError("Stove 2 is on fire");
    Log::Info("Order {0} served", 12);
    Log::Warning("Low on {0}", "flour");
    Log::Error("Stove {0} is on fire", 2);
    EXPECT_TRUE(run.Logged("Order 12 served"));
    EXPECT_TRUE(run.Logged("Low on flour"));
    EXPECT_TRUE(run.Logged("Stove 2 is on fire"));
    EXPECT_FALSE(run.Logged("Order 12"));  // exact lines only
    EXPECT_TRUE(run.LoggedContaining("Order 12"));
}

TEST(Log, StreamSinkWritesTheLevelThenTheText) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    StreamLogSink sink(file);
    sink.Write(LogLevel::Info, "Dish ready");
    sink.Write(LogLevel::Warning, "Pan hot");
    sink.Write(LogLevel::Error, "Burnt");
    // Besides going back to the start, this is the repositioning C requires between writing to a
    // stream and reading from it.
    std::rewind(file);
    char buffer[128] = {};
    std::size_t read = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    EXPECT_EQ(std::string(buffer, read), "INFO Dish ready\nWARNING Pan hot\nERROR Burnt\n");
}

// Runs `body` inside a run and returns the failures the harness reported.
template <class F>
std::vector<std::string> FailuresOf(F body) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // The run is declared after the reporter and so ends before it, which means failures
        // raised while the run shuts down are still intercepted.
        testing::TestRun run;
        body(run);
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i) messages.push_back(results.GetTestPartResult(i).message());
    return messages;
}

TEST(Log, HarnessFailsATestOnAnUnexpectedErrorLine) {
    auto results = FailuresOf([](testing::TestRun&) {
        Log::Warning("warnings are fine");
        Log::Error("Sauce split");
    });
    // Exactly one failure shows that the warning did not count.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NE(results[0].find("Unexpected error logged: Sauce split"), std::string::npos) << results[0];
}

TEST(Log, ExpectErrorSuppressesExactLinesAndPrefixes) {
    struct Case {
        const char* expected;
        const char* logged;
        int failures;
    };
    // A trailing * matches by prefix; without it the whole line must match, so "Sauce" does not
    // cover "Sauce split". The last two cases expect one failure, not two: an announced line that
    // never comes adds none.
    for (const Case& c : {Case{"Sauce split", "Sauce split", 0}, Case{"Sauce *", "Sauce split again", 0},
                          Case{"Sauce", "Sauce split", 1}, Case{"Soup *", "Sauce split", 1}}) {
        SCOPED_TRACE(::testing::Message() << "expected '" << c.expected << "', logged '" << c.logged << "'");
        auto results = FailuresOf([&c](testing::TestRun& run) {
            run.ExpectError(c.expected);
            Log::Error(c.logged);
        });
        EXPECT_EQ(static_cast<int>(results.size()), c.failures);
    }
}

}  // namespace
}  // namespace simmer
