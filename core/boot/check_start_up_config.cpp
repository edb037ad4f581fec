/*
 * Asks for the headers of one marker file and turns the outcome into a single int: a size of 0 or
 * more, or a negative code. The request is polled from a routine, so the scene keeps running
 * meanwhile. The int is stored in LastResult and then applied to the settings in force, which must
 * exist by that time.
 */
#include "core/boot/check_start_up_config.h"

#include "core/app/app.h"
#include "core/settings/content_store_address.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/web_request.h"

#include <charconv>
#include <string_view>

namespace {

constexpr std::size_t kKeptPrefix = 10;
constexpr int kSilentFromBytes = 5;

// The header's value as an int; empty when it is missing or not a whole number.
std::optional<int> ReadLength(const std::optional<std::string>& header) {
    // No header gives an empty optional, which the caller turns into kNoLength.
    if (!header)
        return std::nullopt;
    std::string_view v = *header;
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t'))
        v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r'))
        v.remove_suffix(1);
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The whole text has to be the number: "12" gives 12, while "12 bytes" stops at the space and
    // gives nothing. A value too large for an int sets ec and gives nothing either.
    if (v.empty() || ec != std::errc() || end != v.data() + v.size())
        return std::nullopt;
    return n;
}

}  // namespace

CheckStartUpConfig::CheckStartUpConfig() : Filename(ContentStoreAddress::MarkerFileUrl()) {}

void CheckStartUpConfig::Start() {
    if (RunTest)
        StartRoutine(CheckStartUpConfigExists(Filename));
}

std::string CheckStartUpConfig::NormaliseAddress(const std::string& address) {
    if (address.size() <= kKeptPrefix)
        return address;
    // The prefix is kept apart so that the double slash after the scheme survives.
    std::string out = address.substr(0, kKeptPrefix);
    const std::string_view rest = std::string_view(address).substr(kKeptPrefix);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        out += rest[i];
        // Each pair is consumed once, so three slashes leave two: "a//b///c" in the rest becomes
        // "a/b//c".
        if (rest[i] == '/' && i + 1 < rest.size() && rest[i + 1] == '/')
            ++i;  // "//" becomes "/"; the next character starts a fresh pair
    }
    return out;
}

engine::Routine CheckStartUpConfig::CheckStartUpConfigExists(std::string fileName) {
    engine::Log::Info("CheckStartUpConfigExists Start");
    request_ = engine::WebRequest::Head(NormaliseAddress(fileName));
    request_->SetTimeout(kTimeoutSeconds);
    request_->Start();
    // Real time, so that a paused game does not stretch the time-out.
    const double start = engine::Time::realtimeSinceStartup();
    const auto elapsed = [start] { return engine::Time::realtimeSinceStartup() - start; };
    while (!request_->IsDone() && elapsed() <= kTimeoutSeconds)
        co_await engine::RealSeconds(kPollSeconds);

    int result = kFailed;
    // The clock is looked at before the request's state, so an answer that arrives during a last
    // poll ending after 30 s still counts as timed out.
    if (elapsed() > kTimeoutSeconds) {
        result = kTimedOut;
        request_->Abort();
    } else if (request_->Succeeded()) {
        result = ReadLength(request_->ResponseHeader("Content-Length")).value_or(kNoLength);
    }
    engine::Log::Warning("CheckStartUpConfigExists end res {}", result);
    LastResult = result;
    SetStartUpOPtion(result);
}

void CheckStartUpConfig::SetStartUpOPtion(int Nobytes) {
    // One comparison is enough because both failure codes, -2 and -3, lie below kNoLength (-1).
    if (Nobytes < kNoLength)
        return;
    App::CSI->DefAndroidStartupLogin = LoginTypeEnum::Google;
    if (Nobytes >= kSilentFromBytes)
        App::CSI->DefGoogleInLoginSilent = true;
}
