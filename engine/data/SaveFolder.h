#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace simmer {

// The folder a run keeps files in from one run to the next (the player's data folder), or
// none: a run without one keeps everything in memory. Files in it are named by content, so a
// name that could reach outside the folder is refused. A file is always replaced whole: a
// run cut off in the middle of a write leaves the last complete one.
class SaveFolder {
public:
    // The run's folder; empty: none. Made when the first file is written.
    static void Use(std::filesystem::path folder);
    static bool InUse();
    static const std::filesystem::path& Folder();

    // The file of that name in the run's folder; empty, with why, when there is no folder or
    // the name is not one plain file name.
    static std::filesystem::path FileNamed(std::string_view name, std::string& why);

    enum class Found { None, Read, Unreadable };
    static Found Read(const std::filesystem::path& file, std::string& text);

    // Writes a temporary file beside `file` (named for this process), flushes it to the disk and
    // renames it over `file`.
    static bool WriteWhole(const std::filesystem::path& file, std::string_view text, std::string& why);

    // Moves a file that cannot be used out of the way, to the first free "<name>.bad-<n>";
    // the new path, or empty (with why) when it could not be moved.
    static std::filesystem::path SetAside(const std::filesystem::path& file, std::string& why);

    // Asks for `file` to be written with what `contents` gives at the end of the frame (the
    // player's, or a test's WritePending): a store that changes many times in a frame is
    // written once. A later request for the same file replaces an earlier one.
    static void WriteLater(const std::filesystem::path& file, std::function<std::string()> contents);
    // Writes every file asked for, in the order first asked; a failure is an error line, said
    // once until that file is written again.
    static void WritePending();
};

}  // namespace simmer
