#pragma once
// Writing text files (the publishing tools' menu, level and batch files), keeping the
// earlier version as a numbered backup: dir/menu.json goes to dir/Backup/menu000.json,
// then menu001.json, and so on up to 998.
#include <string>
#include <string_view>

namespace ZRF::X {

// The outcome of a file operation: file-system failures go back to the caller as text.
struct FileResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
};

// Writes contents line by line, each line ending with "\n" and the last one too (a "\r"
// before a "\n" stays in its line), into a file beside it that is renamed over the old one
// once whole. With BackupThisFile an existing file is first copied to its next backup. The
// path is refused when it holds a backslash or a ".." part.
FileResult SaveTextFile(std::string_view filename, std::string_view contents, bool BackupThisFile);
// Copies the file to the first free number 000..998 in the Backup folder next to it
// (made when missing). Fails, changing nothing, when every number is taken.
FileResult BackupFile(std::string_view filename);

}  // namespace ZRF::X
