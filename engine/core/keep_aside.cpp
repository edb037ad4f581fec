/*
 * Moves a file and its SQLite journals to a free name by renaming, with one suffix list driving
 * both the search for the name and the moves.
 */
#include "engine/core/keep_aside.h"

#include <system_error>

namespace engine {
namespace {

// The empty suffix stands for the file itself, which is therefore moved first.
constexpr const char* kJournals[] = {"", "-wal", "-shm"};

std::filesystem::path WithSuffix(std::filesystem::path path, const char* suffix) {
    path += suffix;
    return path;
}

}  // namespace

std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path bad = file;
        bad += n == 1 ? ".bad" : ".bad" + std::to_string(n);
        std::error_code ec;
        bool taken = false;
        // A leftover journal alone makes a name taken: with "x.bad-wal" present, "x" goes to
        // "x.bad2", so no old journal ends up beside the wrong database. symlink_status does not
        // follow links, so a dangling link also counts as taken.
        for (const char* suffix : kJournals)
            taken = taken || std::filesystem::symlink_status(WithSuffix(bad, suffix), ec).type() !=
                                 std::filesystem::file_type::not_found;
        if (!taken)
            return bad;
    }
}

std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file,
                                               std::string* error) {
    const std::filesystem::path bad = FreeAsideName(file);
    for (const char* suffix : kJournals) {
        const auto from = WithSuffix(file, suffix);
        std::error_code ec;
        // Missing pieces are skipped, so a file without journals, or a journal without its file,
        // is no error.
        if (std::filesystem::symlink_status(from, ec).type() ==
            std::filesystem::file_type::not_found)
            continue;
        std::filesystem::rename(from, WithSuffix(bad, suffix), ec);
        if (ec) {
            if (error)
                *error = "cannot move " + from.string() + " aside: " + ec.message();
            return std::nullopt;
        }
    }
    return bad;
}

}  // namespace engine
