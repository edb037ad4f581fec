#include "engine/core/credentials.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace engine {
namespace {

std::filesystem::path File() {
    return Paths::DataDir() / "credentials.json";
}

// The store's secrets; nothing when the file is there but cannot be read, so that a write
// never replaces secrets it could not see. A file others may read is made private again; a
// file that is not JSON is kept beside the store (".unreadable") before a new one starts.
std::optional<nlohmann::json> Load() {
    const auto file = File();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return nlohmann::json::object();
    const auto perms = std::filesystem::status(file, ec).permissions();
    using P = std::filesystem::perms;
    if (!ec && (perms & (P::group_all | P::others_all)) != P::none) {
        Log::Warning("the credential store could be read by others; it is made private again");
        std::filesystem::permissions(file, P::owner_read | P::owner_write, ec);
    }
    std::ifstream in(file);
    if (!in) {
        Log::Error("the credential store cannot be read; stored passwords are not changed");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!j.is_object()) {
        const auto aside = file.string() + ".unreadable";
        std::filesystem::rename(file, aside, ec);
        Log::Warning("the credential store is unreadable; it is kept as {} and a new one starts",
                     aside);
        return nlohmann::json::object();
    }
    return j;
}

bool Store(const nlohmann::json& j) {
    const auto target = File();
    const auto temp = target.string() + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        Log::Error("cannot write the credential store");
        return false;
    }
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
    auto j = Load();
    if (!j)
        return false;
    (*j)[key] = secret;
    return Store(*j);
}

std::optional<std::string> Credentials::Get(const std::string& key) {
    auto j = Load();
    if (!j)
        return std::nullopt;
    auto it = j->find(key);
    if (it == j->end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

void Credentials::Delete(const std::string& key) {
    auto j = Load();
    if (j && j->erase(key))
        Store(*j);
}

void Credentials::DeleteAll() {
    Store(nlohmann::json::object());
}

}  // namespace engine
