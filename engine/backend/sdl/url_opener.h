#pragma once
// Web addresses to the desktop's browser: `xdg-open <url>` started with posix_spawn and an
// argument list, never through a shell, and only for http and https addresses without
// spaces or control characters (anything else is logged and dropped). The children are
// reaped without waiting, on the next call and when the opener goes.
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace engine::sdl {

// True for an http:// or https:// address that is safe to pass on as one argument.
bool IsWebAddress(std::string_view url);

class UrlOpener {
  public:
    explicit UrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // True when the program was started for the address.
    bool Open(std::string_view url);
    // Collects the programs that have ended; the number still running.
    std::size_t Reap();
    // Waits for every program started (tests).
    void WaitAll();

  private:
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace engine::sdl
