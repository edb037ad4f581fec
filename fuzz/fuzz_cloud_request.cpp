// The cloud server's request handling as the HTTP server does it, from any bytes: the first
// line picks the route and whether the caller is signed in, the rest is the body. The
// body is parsed with the server's bounds and dispatched to the game's functions on a
// database in a temporary folder; every answer is one of the wire's replies.
#include "data/server/game_functions.h"
#include "engine/cloud/backend.h"
#include "engine/cloud/wire.h"
#include "engine/core/log.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace {

std::shared_ptr<engine::cloud::Backend> backend;
std::string token;
int accounts = 0;

// A new account's session: the fuzzer may sign out, or change the password, of the last.
void NewSession() {
    auto reply = backend->Handle({"auth/createUser",
                                  {{"email", "fuzz" + std::to_string(accounts++) + "@example.test"},
                                   {"password", "secret-1"}},
                                  "",
                                  ""});
    token = reply.body["result"]["token"].get<std::string>();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    const auto dir =
        std::filesystem::temp_directory_path() / ("zarvo-fuzz-cloud-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::cloud::BackendOptions options;
    options.database = dir / "cloud.sqlite";
    options.password_cost = engine::cloud::PasswordCost::Minimum;
    server::ServerConfig config;
    config.PSToken = "FuzzTokenA";
    std::string error;
    backend = server::OpenGameBackend(options, config, &error);
    if (!backend)
        std::abort();
    NewSession();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto newline = text.find('\n');
    if (newline == std::string_view::npos)
        return 0;
    std::string route(text.substr(0, newline));
    const bool signed_in = !route.empty() && route[0] == '+';
    if (signed_in)
        route.erase(0, 1);
    auto body = engine::cloud::ParseJson(text.substr(newline + 1));
    if (!body)
        return 0;  // the server answers 400 itself
    engine::cloud::WireRequest request{route, std::move(*body), signed_in ? token : "",
                                       "192.0.2.1"};
    engine::cloud::WireReply reply = backend->Handle(request);
    const bool one_of =
        reply.body.is_object() && (reply.body.contains("result") != reply.body.contains("error"));
    if (!one_of || reply.status < 200 || reply.status > 599)
        std::abort();
    (void)engine::cloud::DumpJson(reply.body);
    if (signed_in && reply.status == 401)
        NewSession();
    return 0;
}
