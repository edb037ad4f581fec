/*
 * Checks a web address, starts the program with it as its one argument and keeps the child's pid
 * until the child has been collected. Open reaps earlier children first, so the list doesn't grow
 * with finished ones.
 */
#include "engine/backend/sdl/url_opener.h"

#include "engine/core/log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

extern char** environ;

namespace engine::sdl {
namespace {

// Only `s` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i])
            return false;
    return true;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (url.size() == rest)
        return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

UrlOpener::~UrlOpener() {
    Reap();
}

bool UrlOpener::Open(std::string_view url) {
    Reap();
    if (!IsWebAddress(url)) {
        Log::Warning("not opening '{}': only http and https addresses go to the browser", url);
        return false;
    }
    std::string program = program_, arg(url);
    // argv wants writable, null-terminated strings, which a string_view can't promise; hence the
    // local copies.
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        Log::Warning("cannot start {} for a web address: {}", program_, std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

std::size_t UrlOpener::Reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // WNOHANG gives 0 while the child runs; its pid (ended) or -1 (nothing to wait for)
        // removes it from the list.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
    return children_.size();
}

void UrlOpener::WaitAll() {
    for (pid_t pid : children_) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    children_.clear();
}

}  // namespace engine::sdl
