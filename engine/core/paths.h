#pragma once
// Where the game keeps its files: the persistent data folder, the cache folder and the
// folder of built-in content. Defaults follow the XDG base directories (a folder named
// after the application); --data and --content override them.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Paths {
  public:
    static const std::filesystem::path& DataDir();
    static const std::filesystem::path& CacheDir();
    static const std::filesystem::path& ContentDir();

    // Sets a folder; an empty path restores the default. Folders are created on first use.
    static void SetDataDir(const std::filesystem::path& dir);
    static void SetCacheDir(const std::filesystem::path& dir);
    static void SetContentDir(const std::filesystem::path& dir);
    // The folder name used under the XDG folders (a plain name; others are ignored).
    static void SetApplicationName(const std::string& name);

    // Joins a name that came from outside (a level code, a file name from JSON or the
    // network) to a base folder. Empty when the name is empty, absolute, holds a ".."
    // part or a backslash, or would otherwise leave the base folder.
    static std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& base,
                                                         std::string_view name);
    // True when the name is a plain relative path inside its base (see SafeJoin).
    static bool IsSafeRelative(std::string_view name);
};

}  // namespace engine
