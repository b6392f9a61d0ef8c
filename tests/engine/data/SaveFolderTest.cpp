/*
 * Checks how SaveFolder writes, names, sets aside and delays save files, each test working in a
 * ScratchFolder that goes when the test ends. The kill test forks a child that writes numbered
 * saves and reports each one through a pipe; the parent kills it and asks WhichSave whether the
 * file still holds one complete save, and a recent enough one. NthSave builds the contents from
 * the number alone, so writer and checker agree on them without sharing data. SaveFolder keeps its
 * folder and its pending writes between calls, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "engine/data/SaveFolder.h"
#include "engine/testing/TestRun.h"

namespace simmer {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own, gone with it.
struct ScratchFolder {
    ScratchFolder() {
        // The process id keeps test programs running side by side apart, and the counter keeps
        // apart the folders made within one of them.
        static int counter = 0;
        path = fs::temp_directory_path() /
               ("simmer-save-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(path);
    }
    ~ScratchFolder() {
        // With an error code to fill, remove_all reports a failed removal there instead of
        // throwing out of the destructor.
        std::error_code error;
        fs::remove_all(path, error);
    }
    fs::path path;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The n-th save: large enough that a kill lands inside its writing, and each byte telling
// which save it belongs to, so that a mix of two shows.
std::string NthSave(long n) {
    const std::string head = "save " + std::to_string(n) + "\n";
    std::string text = head;
    text.reserve(head.size() * 2 + (1 << 18));
    // The letter moves on by one every 4096 bytes, which gives 64 blocks, and save n + 1 differs
    // from save n at every one of these bytes: save 0 starts with 'a', save 1 with 'b'.
    for (int i = 0; i < (1 << 18); ++i) text += static_cast<char>('a' + (n + i / 4096) % 26);
    return text + head;
}

// Which save the text is, or -1 when it is none whole.
long WhichSave(const std::string& text) {
    long n = -1;
    if (std::sscanf(text.c_str(), "save %ld\n", &n) != 1 || n < 0) return -1;
    // The number in the first line is only a claim; the whole text is built again from it and
    // compared, so a cut or mixed file gives -1.
    return text == NthSave(n) ? n : -1;
}

TEST(SaveFolder, AWriterKilledAtAnyPointLeavesTheLastWholeSaveOrTheNewOne) {
    testing::TestRun run;
    ScratchFolder folder;
    const fs::path file = folder.path / "save.json";
    std::string why;
    ASSERT_TRUE(SaveFolder::WriteWhole(file, NthSave(0), why)) << why;

    std::mt19937 random(27);
    std::uniform_int_distribution<int> wholeWrites(0, 2);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    long last = 0;
    for (int round = 0; round < 150; ++round) {
        int told[2];
        ASSERT_EQ(::pipe(told), 0);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        // The child leaves by _exit or by the kill, so it does not run the ScratchFolder
        // destructor, which would delete the folder the parent still needs.
        if (writer == 0) {
            // Writes save after save until killed, saying after each that it is on disk.
            ::close(told[0]);
            for (long n = last + 1;; ++n) {
                std::string why;
                if (!SaveFolder::WriteWhole(file, NthSave(n), why)) {
                    std::fprintf(stderr, "save %ld not written: %s\n", n, why.c_str());
                    ::_exit(1);
                }
                const char done = 1;
                if (::write(told[1], &done, 1) != 1) ::_exit(1);
            }
        }
        ::close(told[1]);
        // Killed after a few whole writes, at a random point of the next ones.
        const int whole = wholeWrites(random);
        // Each read waits for one finished save. The parent has closed its own writing end, so if
        // the child stops early the read returns 0 and the assertion fails instead of hanging.
        for (int i = 0; i < whole; ++i) {
            char done = 0;
            ASSERT_EQ(::read(told[0], &done, 1), 1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ::close(told[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer stopped by itself";

        const long found = WhichSave(ReadAll(file));
        ASSERT_NE(found, -1) << "round " << round << ": the save on disk is torn";
        // With last at 4 and two saves reported, the child has finished 5 and 6, so anything below
        // 6 is a loss. More than 6 is fine, since the child kept writing during the delay.
        ASSERT_GE(found, last + whole) << "round " << round << ": a save written whole was lost";
        last = found;
    }
}

TEST(SaveFolder, NamesThatWouldLeaveTheFolderAreRefused) {
    testing::TestRun run;
    std::string why;
    EXPECT_TRUE(SaveFolder::FileNamed("save.json", why).empty()) << "no folder in use";
    ScratchFolder folder;
    SaveFolder::Use(folder.path);
    EXPECT_EQ(SaveFolder::FileNamed("save.json", why), folder.path / "save.json");
    EXPECT_EQ(SaveFolder::FileNamed("slot 2.json", why), folder.path / "slot 2.json");
    for (const char* name : {"", ".", "..", "../save.json", "a/../../b", "/etc/passwd", "sub/save.json",
                             "..\\save.json", ".hidden", "save.json.", "~/save.json", "save\njson"}) {
        why.clear();
        EXPECT_TRUE(SaveFolder::FileNamed(name, why).empty()) << "'" << name << "'";
        EXPECT_FALSE(why.empty()) << "'" << name << "'";
    }
}

TEST(SaveFolder, ABadFileIsSetAsideUnderTheFirstFreeName) {
    testing::TestRun run;
    ScratchFolder folder;
    const fs::path file = folder.path / "save.json";
    std::ofstream(folder.path / "save.json.bad-1") << "older";
    std::ofstream(file) << "garbage";
    std::string why;
    const fs::path aside = SaveFolder::SetAside(file, why);
    EXPECT_EQ(aside, folder.path / "save.json.bad-2") << why;
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadAll(aside), "garbage");
    EXPECT_EQ(ReadAll(folder.path / "save.json.bad-1"), "older");
}

TEST(SaveFolder, PendingWritesGoOutOnceWithTheLatestContentsAndAFailureIsSaidOnce) {
    testing::TestRun run;
    ScratchFolder folder;
    SaveFolder::Use(folder.path / "made");  // not there yet: the first write makes it
    const fs::path file = folder.path / "made" / "save.json";
    int asked = 0;
    SaveFolder::WriteLater(file, [&] { return ++asked, std::string("first"); });
    SaveFolder::WriteLater(file, [&] { return ++asked, std::string("second"); });
    SaveFolder::WritePending();
    // The second WriteLater for the same file replaced the first, whose function is not called at
    // all.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ReadAll(file), "second");
    SaveFolder::WritePending();
    EXPECT_EQ(asked, 1) << "nothing new to write";

    // A folder standing where the file should be: the write fails and says so once.
    const fs::path blocked = folder.path / "blocked";
    fs::create_directories(blocked / "save.json");
    for (int i = 0; i < 3; ++i) {
        SaveFolder::WriteLater(blocked / "save.json", [] { return std::string("x"); });
        SaveFolder::WritePending();
    }
    EXPECT_EQ(run.ErrorLines().size(), 1u);
    run.ExpectError("The save '" + (blocked / "save.json").string() + "' cannot be written (*");
}

}  // namespace
}  // namespace simmer
