/*
 * Reads and writes a run's files with POSIX calls, so that a reader finds either the old content
 * or the complete new one. Use sets the folder first, FileNamed turns names into paths inside it,
 * and WriteLater queues a callback for each file until WritePending runs them through WriteWhole.
 * The folder, the queue and the set of failing files share one run-local state, which Use resets.
 */
#include "engine/data/SaveFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/ContentName.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"

namespace simmer {
namespace {

namespace fs = std::filesystem;

// The text is produced only when the file is written, so whatever `contents` refers to must live
// until WritePending.
struct Pending {
    fs::path file;
    std::function<std::string()> contents;
};

struct State {
    fs::path folder;
    std::vector<Pending> pending;
    std::set<fs::path> failing;  // files whose last write failed, and said so
};
RunLocal<State> state;

// Must be called before any cleanup, since close and unlink can change errno.
std::string Reason() { return std::strerror(errno); }

// Every byte of `text`, or false with errno set.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            // Interrupted before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than offered; the rest goes out in the next round.
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// So that the rename itself outlasts a power cut, not only the file's bytes.
void FlushFolder(const fs::path& folder) {
    // The parent path of a bare file name is empty, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void SaveFolder::Use(fs::path folder) {
    state->folder = std::move(folder);
    // Queued writes are dropped, not written; call WritePending first if they matter.
    state->pending.clear();
    state->failing.clear();
}

bool SaveFolder::InUse() { return !state->folder.empty(); }

const fs::path& SaveFolder::Folder() { return state->folder; }

fs::path SaveFolder::FileNamed(std::string_view name, std::string& why) {
    if (!InUse()) {
        why = "this run keeps no files";
        return {};
    }
    // A name from content or a saved file: one plain name, never a path out of the folder.
    if (!IsSafeContentName(name) || name.back() == '.' || name.back() == ' ') {
        why = "'" + std::string(name) + "' is not a plain file name";
        return {};
    }
    return state->folder / std::string(name);
}

SaveFolder::Found SaveFolder::Read(const fs::path& file, std::string& text) {
    text.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // Only a missing file counts as None. One that exists but cannot be opened is Unreadable, so a
    // caller can avoid treating it as a fresh start.
    if (fd < 0) return errno == ENOENT ? Found::None : Found::Unreadable;
    char buffer[1 << 14];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            return Found::Unreadable;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return Found::Read;
}

bool SaveFolder::WriteWhole(const fs::path& file, std::string_view text, std::string& why) {
    std::error_code error;
    // A bare file name has no folder to make.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
    if (error) {
        why = "the folder cannot be made: " + error.message();
        return false;
    }
    // Named for this process: a second game writing the same save must not write into ours.
    fs::path temporary = file;
    // Staying in the same folder keeps both names on one file system, which rename needs to
    // replace the file in one step. For process 4321, "a.json" is written as "a.json.tmp-4321".
    temporary += ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = Reason();
        return false;
    }
    // The bytes must be on the disk before the rename, or a power cut could leave the final name
    // on an incomplete file.
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        why = Reason();
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::close(fd) != 0 || ::rename(temporary.c_str(), file.c_str()) != 0) {
        why = Reason();
        ::unlink(temporary.c_str());
        return false;
    }
    FlushFolder(file.parent_path());
    return true;
}

fs::path SaveFolder::SetAside(const fs::path& file, std::string& why) {
    std::error_code error;
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = file;
        aside += ".bad-" + std::to_string(n);
        // With "a.json.bad-1" taken, the file goes to "a.json.bad-2"; 999 names are tried.
        if (fs::exists(aside, error)) continue;
        fs::rename(file, aside, error);
        if (error) {
            why = error.message();
            return {};
        }
        FlushFolder(file.parent_path());
        return aside;
    }
    why = "every name for it is taken";
    return {};
}

void SaveFolder::WriteLater(const fs::path& file, std::function<std::string()> contents) {
    for (Pending& pending : state->pending) {
        if (pending.file == file) {
            // Keeps its place in the queue: requests for A, B and A again write the newer A first,
            // then B.
            pending.contents = std::move(contents);
            return;
        }
    }
    state->pending.push_back({file, std::move(contents)});
}

void SaveFolder::WritePending() {
    // The queue is emptied before any callback runs, so a callback that calls WriteLater adds to
    // the next round and does not disturb this loop.
    std::vector<Pending> pending = std::exchange(state->pending, {});
    for (const Pending& write : pending) {
        std::string why;
        if (WriteWhole(write.file, write.contents(), why)) {
            // Success clears the mark, so a later failure is logged again. A failed write is not
            // queued again; it takes another WriteLater.
            state->failing.erase(write.file);
        } else if (state->failing.insert(write.file).second) {
            Log::Error("The save '{0}' cannot be written ({1}); progress since the last save may be lost",
                       write.file.string(), why);
        }
    }
}

}  // namespace simmer
