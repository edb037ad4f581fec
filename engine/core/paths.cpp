/*
 * Works out the data, cache and content folders on first request and remembers them, and checks
 * names before they are joined to a base. A default is computed only while the stored path is
 * empty. The application name therefore has to be set before the first DataDir or CacheDir call to
 * affect that folder.
 */
#include "engine/core/paths.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string& AppName() {
    static std::string name = "game";
    return name;
}

// An empty variable counts as unset. With XDG_DATA_HOME unset, HOME as /home/u and the name
// "game", the data folder is /home/u/.local/share/game.
fs::path XdgDir(const char* var, const char* fallback) {
    if (const char* v = std::getenv(var); v && *v)
        return fs::path(v) / AppName();
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / fallback / AppName();
}

#ifndef ZARVO_DEFAULT_CONTENT_DIR
#define ZARVO_DEFAULT_CONTENT_DIR "content"
#endif

struct PathState {
    fs::path data, cache, content;
    bool dataMade = false, cacheMade = false;
};

PathState& State() {
    static PathState s;
    return s;
}

// The error_code overload reports a failure without throwing. The path is returned either way, and
// creation is tried once per path set.
const fs::path& Ensure(fs::path& p, bool& made) {
    if (!made) {
        std::error_code ec;
        fs::create_directories(p, ec);
        made = true;
    }
    return p;
}

}  // namespace

const fs::path& Paths::DataDir() {
    auto& s = State();
    if (s.data.empty())
        s.data = XdgDir("XDG_DATA_HOME", ".local/share");
    return Ensure(s.data, s.dataMade);
}

const fs::path& Paths::CacheDir() {
    auto& s = State();
    if (s.cache.empty())
        s.cache = XdgDir("XDG_CACHE_HOME", ".cache");
    return Ensure(s.cache, s.cacheMade);
}

const fs::path& Paths::ContentDir() {
    auto& s = State();
    if (s.content.empty())
        s.content = ZARVO_DEFAULT_CONTENT_DIR;
    return s.content;
}

void Paths::SetDataDir(const fs::path& dir) {
    State().data = dir;
    // Makes Ensure create the new folder at the next request.
    State().dataMade = false;
}

void Paths::SetCacheDir(const fs::path& dir) {
    State().cache = dir;
    State().cacheMade = false;
}

void Paths::SetContentDir(const fs::path& dir) {
    State().content = dir;
}

void Paths::SetApplicationName(const std::string& name) {
    // IsSafeRelative accepts "a/b", so the slash needs its own check to keep this a single folder
    // name.
    if (IsSafeRelative(name) && name.find('/') == std::string::npos)
        AppName() = name;
}

bool Paths::IsSafeRelative(std::string_view name) {
    if (name.empty())
        return false;
    if (name.find('\\') != std::string_view::npos)
        return false;
    if (name.find('\0') != std::string_view::npos)
        return false;
    fs::path p{std::string(name)};
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
        return false;
    for (const auto& part : p) {
        // Parts are compared whole: "a/../b" is refused, while "a..b" passes.
        if (part == "..")
            return false;
    }
    return true;
}

std::optional<fs::path> Paths::SafeJoin(const fs::path& base, std::string_view name) {
    if (!IsSafeRelative(name))
        return std::nullopt;
    return base / fs::path(std::string(name));
}

}  // namespace engine
