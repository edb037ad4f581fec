#include "engine/core/credentials.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {

std::filesystem::path File() {
    return Paths::DataDir() / "credentials.json";
}

nlohmann::json Load() {
    std::ifstream in(File());
    if (!in)
        return nlohmann::json::object();
    std::stringstream text;
    text << in.rdbuf();
    auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!j.is_object()) {
        Log::Warning("the credential store is unreadable; starting it afresh");
        return nlohmann::json::object();
    }
    return j;
}

void Store(const nlohmann::json& j) {
    const auto target = File();
    const auto temp = target.string() + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        Log::Error("cannot write the credential store");
        return;
    }
    const std::string text = j.dump();
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    if (!ok || std::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        Log::Error("cannot write the credential store");
    }
}

}  // namespace

void Credentials::Set(const std::string& key, const std::string& secret) {
    auto j = Load();
    j[key] = secret;
    Store(j);
}

std::optional<std::string> Credentials::Get(const std::string& key) {
    auto j = Load();
    auto it = j.find(key);
    if (it == j.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

void Credentials::Delete(const std::string& key) {
    auto j = Load();
    if (j.erase(key))
        Store(j);
}

void Credentials::DeleteAll() {
    Store(nlohmann::json::object());
}

}  // namespace engine
