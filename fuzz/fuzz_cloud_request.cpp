// The cloud server's request handling as the HTTP server does it, from any bytes, dispatched
// to the game's functions on a database in a temporary folder; every answer is one of the
// wire's replies. Three forms of input:
//   "+call/Name\n<body>"          the route (+: signed in) and the body, parsed with the
//                                  server's bounds
//   "+call/Name *N\n<item>"       the same, the payload's DATA a flat list of N copies of
//                                  <item> (N up to 200,000): large flat lists from small inputs
//   "POST /v1/... HTTP/1.1\r\n..."  the bytes of a connection, read by the server's request
//                                  reader in pieces and each whole request answered; a first
//                                  line ending in " *N" repeats the second line N times (many
//                                  headers)
#include "data/server/game_functions.h"
#include "engine/cloud/backend.h"
#include "engine/cloud/http_request_reader.h"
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

constexpr std::size_t kMostCopies = 200000;

// The " *N" at the end of a line, taken off it; 1 when there is none.
std::size_t Copies(std::string& line) {
    const auto star = line.rfind(" *");
    if (star == std::string::npos) {
        return 1;
    }
    std::size_t n = 0;
    for (std::size_t i = star + 2; i < line.size(); ++i) {
        if (line[i] < '0' || line[i] > '9' || n > kMostCopies) {
            return 1;
        }
        n = n * 10 + static_cast<std::size_t>(line[i] - '0');
    }
    line.erase(star);
    return std::min(std::max<std::size_t>(n, 1), kMostCopies);
}

void CheckReply(const engine::cloud::WireReply& reply) {
    const bool one_of =
        reply.body.is_object() && (reply.body.contains("result") != reply.body.contains("error"));
    if (!one_of || reply.status < 200 || reply.status > 599)
        std::abort();
    (void)engine::cloud::DumpJson(reply.body);
}

// The bytes of one connection, in pieces whose sizes come from the input itself.
void Connection(std::string bytes) {
    const auto end_of_line = bytes.find("\r\n");
    if (end_of_line != std::string::npos) {
        std::string first = bytes.substr(0, end_of_line);
        const std::size_t copies = Copies(first);
        const auto next = bytes.find("\r\n", end_of_line + 2);
        if (copies > 1 && next != std::string::npos) {
            const std::string line = bytes.substr(end_of_line + 2, next - end_of_line);
            std::string repeated;
            repeated.reserve(line.size() * copies);
            for (std::size_t i = 0; i < copies; ++i)
                repeated += line;
            bytes = first + "\r\n" + repeated + bytes.substr(next + 2);
        } else {
            bytes = first + bytes.substr(end_of_line);
        }
    }
    engine::cloud::HttpLimits limits;
    engine::cloud::RequestReader reader(limits);
    const std::size_t piece = 1 + bytes.size() % 4093;
    using State = engine::cloud::RequestReader::State;
    for (std::size_t at = 0; at < bytes.size() || reader.state() == State::Done;) {
        const std::size_t n = std::min(piece, bytes.size() - at);
        reader.Feed(bytes.data() + at, n);
        at += n;
        while (reader.state() == State::Done) {
            (void)reader.TakeContinue();
            CheckReply(engine::cloud::AnswerRequest(*backend, reader.Take(), "192.0.2.1"));
            reader.Feed(nullptr, 0);
        }
        if (reader.state() == State::Refused) {
            const auto& refusal = reader.Refusal();
            if (refusal.status < 400 || refusal.status > 599)
                std::abort();
            CheckReply(refusal);
            return;
        }
    }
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
    for (const char* method : {"POST ", "GET ", "PUT ", "HEAD "}) {
        if (text.rfind(method, 0) == 0) {
            Connection(std::string(text));
            return 0;
        }
    }
    const auto newline = text.find('\n');
    if (newline == std::string_view::npos)
        return 0;
    std::string route(text.substr(0, newline));
    const bool signed_in = !route.empty() && route[0] == '+';
    if (signed_in)
        route.erase(0, 1);
    const std::size_t copies = Copies(route);
    std::string body_text(text.substr(newline + 1));
    if (copies > 1) {
        std::string list;
        list.reserve((body_text.size() + 1) * copies + 64);
        list = R"({"data":{"COLLNAME":"Fuzz","FIELDNAME":"x","DATA":[)";
        for (std::size_t i = 0; i < copies; ++i) {
            if (i)
                list += ',';
            list += body_text;
        }
        body_text = list + "]}}";
    }
    auto body = engine::cloud::ParseJson(body_text, engine::cloud::kMaxJsonDepth,
                                         engine::cloud::kMaxRequestJsonValues, nullptr);
    if (!body)
        return 0;  // the server answers 400 itself
    engine::cloud::WireRequest request{route, std::move(*body), signed_in ? token : "",
                                       "192.0.2.1"};
    engine::cloud::WireReply reply = backend->Handle(request);
    CheckReply(reply);
    if (signed_in && reply.status == 401)
        NewSession();
    return 0;
}
