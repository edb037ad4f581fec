#pragma once
// A damaged or unusable file of the program's own moved out of the way, so that a fresh one
// can be started and nothing the old one holds is lost: renamed to a name that no earlier
// one has ("<name>.bad", "<name>.bad2", ...), with its SQLite journals ("-wal", "-shm")
// when it has them. A folder in the file's place is renamed the same way.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// "<name>.bad", else "<name>.bad2", ...: a name that neither the file nor its journals has.
std::filesystem::path FreeAsideName(const std::filesystem::path& file);
// The new name; nothing (the reason in `error`) when the file or a journal could not move.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file,
                                               std::string* error = nullptr);

}  // namespace engine
