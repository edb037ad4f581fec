#include "engine/core/credentials.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
namespace {

constexpr mode_t kPrivate = 0600;

std::filesystem::path File() {
    return Paths::DataDir() / "credentials.json";
}

struct Loaded {
    nlohmann::json entries = nlohmann::json::object();
    // The file is there but could not be read: it must not be replaced, or every password
    // in it would be lost.
    bool unreadable = false;
};

// Only its owner may read a file of secrets; one that others could read is fixed, and said.
void MakePrivate(int fd, const std::string& what) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) {
        Log::Warning("{} could be read by others (mode {:o}); it is made private again", what,
                     st.st_mode & 0777);
        ::fchmod(fd, kPrivate);
    }
}

// The key/text pairs of the object, each as soon as it is complete, so a damaged or cut
// short file still gives every entry before the damage; `whole` tells whether it was all
// good.
nlohmann::json ReadableEntries(const std::string& text, bool& whole) {
    nlohmann::json entries = nlohmann::json::object();
    std::string key;
    bool skipped = false;
    using Event = nlohmann::json::parse_event_t;
    auto take = [&](int depth, Event event, nlohmann::json& parsed) {
        if (depth == 1 && event == Event::key) {
            key = parsed.get<std::string>();
        } else if (depth == 1 && event == Event::value) {
            if (parsed.is_string())
                entries[key] = parsed;
            else
                skipped = true;
        } else if (depth == 1 && (event == Event::object_end || event == Event::array_end)) {
            skipped = true;  // a nested value where a secret belongs
        }
        return true;
    };
    auto root = nlohmann::json::parse(text, take, false);
    whole = !skipped && !root.is_discarded() && root.is_object();
    return entries;
}

// "<name>.unreadable", else "<name>.unreadable2", ...: never over an earlier one.
std::filesystem::path FreeBadName(const std::filesystem::path& path) {
    for (int n = 1;; ++n) {
        std::filesystem::path bad = path;
        bad += n == 1 ? ".unreadable" : ".unreadable" + std::to_string(n);
        std::error_code ec;
        if (!std::filesystem::exists(bad, ec))
            return bad;
    }
}

bool Store(const nlohmann::json& j);

Loaded Load() {
    Loaded loaded;
    const auto file = File();
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            loaded.unreadable = true;
            Log::Error("the credential store cannot be read ({}); stored passwords are not changed",
                       std::strerror(errno));
        }
        return loaded;
    }
    MakePrivate(fd, "the credential store " + file.string());
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    const bool read_failed = n < 0;
    ::close(fd);
    if (read_failed) {
        loaded.unreadable = true;
        Log::Error("the credential store cannot be read ({}); stored passwords are not changed",
                   std::strerror(errno));
        return loaded;
    }
    bool whole = true;
    loaded.entries = ReadableEntries(text, whole);
    if (!whole) {
        // Keep the damaged file for whoever wants to look, and go on with what it gave.
        const auto bad = FreeBadName(file);
        std::error_code ec;
        std::filesystem::rename(file, bad, ec);
        if (ec) {
            loaded.unreadable = true;
            Log::Error("the credential store {} is damaged and cannot be moved aside",
                       file.string());
            return loaded;
        }
        Log::Warning(
            "the credential store is unreadable in part: {} entries kept, the file is "
            "kept as {}",
            loaded.entries.size(), bad.string());
        Store(loaded.entries);
    }
    return loaded;
}

bool Store(const nlohmann::json& j) {
    const auto target = File();
    const auto temp = target.string() + ".tmp";
    // A temporary file left from before may have any mode: start a new one.
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivate);
    if (fd < 0) {
        Log::Error("cannot write the credential store");
        return false;
    }
    ::fchmod(fd, kPrivate);  // whatever the umask
    const std::string text = j.dump();
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    if (!ok || std::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        Log::Error("cannot write the credential store");
        return false;
    }
    return true;
}

}  // namespace

bool Credentials::Set(const std::string& key, const std::string& secret) {
    auto loaded = Load();
    if (loaded.unreadable)
        return false;
    loaded.entries[key] = secret;
    return Store(loaded.entries);
}

std::optional<std::string> Credentials::Get(const std::string& key) {
    auto loaded = Load();
    auto it = loaded.entries.find(key);
    if (it == loaded.entries.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

void Credentials::Delete(const std::string& key) {
    auto loaded = Load();
    if (!loaded.unreadable && loaded.entries.erase(key))
        Store(loaded.entries);
}

void Credentials::DeleteAll() {
    Store(nlohmann::json::object());
}

}  // namespace engine
