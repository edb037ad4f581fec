/*
 * Compares the stored version with the running build, does the clean-ups that the change calls
 * for, then stores the build version so that the next start finds no change. The write comes last,
 * so a run cut short during a clean-up still sees the old version next time. Versions are compared
 * as lists of numbers, because as text "1.100" would sort before "1.22".
 */
#include "core/player/installation_check.h"

#include "core/app/app.h"
#include "core/services/services.h"
#include "core/zrf/zrf_device.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr const char* kCurrentVersionKey = "CurrentVersion";
constexpr const char* kClearVideosVersion = "1.06";
constexpr const char* kClearUserListVersion = "1.22";

void ClearLocalVidDir() {
    if (auto& clear = App::gameServices().ClearLocalVidDir)
        clear();
    else
        engine::Log::Warning("InstallationCheck: no download cache to clear");
}

}  // namespace

std::optional<std::vector<long long>> InstallationCheck::VersionParts(const std::string& version) {
    std::vector<long long> parts;
    std::size_t start = 0;
    while (true) {
        const auto end = version.find('.', start);
        const std::string part =
            version.substr(start, end == std::string::npos ? end : end - start);
        long long value = 0;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars alone would read "1b" as 1; the ptr test refuses it. Empty parts, as in
        // "1..2" or "1.", and numbers too large for long long are refused too.
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size() || value < 0)
            return std::nullopt;
        parts.push_back(value);
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

bool InstallationCheck::VersionAtLeast(const std::string& version, const std::string& minimum) {
    auto v = VersionParts(version);
    auto m = VersionParts(minimum);
    if (!v || !m)
        return false;
    // Padding with zeros makes "1.22" equal to "1.22.0"; unpadded, the shorter list would rank
    // lower. The first differing part then decides: {1, 100} against {1, 22} is settled by 100 >
    // 22.
    const std::size_t n = std::max(v->size(), m->size());
    v->resize(n, 0);
    m->resize(n, 0);
    return *v >= *m;
}

void InstallationCheck::CheckThisInstallationVersion() {
    const std::string stored = engine::Prefs::GetString(kCurrentVersionKey, "");
    const std::string build = ZRF::X::BuildVersion();
    if (stored.empty())
        engine::Log::Info("InstallationCheck: first run of version {}", build);
    // Once, also on a first run of the version that needs it. Stored settings that were
    // damaged or cannot be read say nothing of a first run: the player's cache stays.
    const bool firstRun = stored.empty() && !engine::Prefs::StartedOver();
    // An empty stored value can only meet the first condition, a filled one only the second.
    if (firstRun || (!stored.empty() && stored != build && build == kClearVideosVersion))
        ClearLocalVidDir();
    // A first run counts as a change here, since the empty text differs from the build. Later
    // changes between versions from 1.22 on, such as 1.30 to 1.31, clear the list again.
    if (stored != build) {
        if (!VersionParts(build))
            engine::Log::Warning("InstallationCheck: the build version '{}' is not a number",
                                 build);
        else if (VersionAtLeast(build, kClearUserListVersion))
            App::ClearLoginUserList();
    }
    engine::Prefs::SetString(kCurrentVersionKey, build);
}
