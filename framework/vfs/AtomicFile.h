#pragma once
// The one writer of the game's save files (options, players, profiles, high
// scores). The new content goes to a temporary file in the target's folder;
// every write is checked, the file is flushed to the disk and closed, and only
// then renamed over the target. A crash or a failed step at any point leaves
// the old file whole: the temporary file is removed and the caller is told
// why. Nothing is thrown: a save that fails must not end the game.
#include <string>
#include <string_view>

namespace lum {

struct FileWriteResult {
    int error = 0;        // errno of the step that failed; 0 when the file was written
    std::string message;  // what failed, the file and the system's reason; empty on success
    bool ok() const { return error == 0; }
};

// Replaces the file at path (UTF-8 on disk, "\\" read as "/") with bytes.
FileWriteResult writeFileAtomically(const std::wstring& path, std::string_view bytes);

}  // namespace lum
