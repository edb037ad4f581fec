#pragma once
// Shared by the database client tests: a headless engine with a fresh game state, the
// game's nine cloud functions on a real backend behind the transport under test (each call
// recorded as it arrived, and made to fail or answer otherwise on demand), the database and
// authentication components on one object, and a log capture.
#include "core/app/app.h"
#include "core/records/error_log.h"
#include "data/cloud_client/cloud_platform.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "data/cloud_client/google_cloud_functions.h"
#include "data/server/cloud_functions.h"
#include "data/server/game_functions.h"
#include "engine/cloud/accounts.h"
#include "engine/cloud/errors.h"
#include "engine/cloud/testing/local_cloud.h"
#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/testing/harness.h"
#include "engine/testing/log_capture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cloud_client_test {

using engine::testing::LogCapture;

using engine::cloud::testing::TransportKind;
using nlohmann::json;

inline constexpr const char* kPS = "TestTokenA";

struct RecordedCall {
    std::string function;
    json payload;
};

// The game's functions on a backend, each wrapped to record its payload and, when a test
// asks, to fail or to give another answer. Safe for the HTTP server's threads.
class FunctionRecorder {
  public:
    using When = std::function<bool(const json& payload)>;

    void Install(engine::cloud::Backend& backend, const server::ServerConfig& config) {
        server::RegisterGameFunctions(backend, config);
        const std::map<std::string, engine::cloud::Handler> real{
            {"SaveJSONDoc", server::SaveJSONDoc},
            {"IncrementDocumentValues", server::IncrementDocumentValues},
            {"InsertOBJARR", server::InsertOBJARR},
            {"DeleteDocsFromCollection", server::DeleteDocsFromCollection},
            {"DeleteUserFromCollection", server::DeleteUserFromCollection},
            {"AdminDeleteUserFromCollectionUID", server::AdminDeleteUserFromCollectionUID},
            {"GETJSONDOCS", server::GETJSONDOCS},
            {"GetUserLevelStates", server::GetUserLevelStates},
            {"GetGameSettings31",
             [config](const engine::cloud::CallContext& c, const json& p) {
                 return server::GetGameSettings31(c, p, config);
             }},
        };
        for (const auto& [name, handler] : real)
            backend.Register(name, [this, name = name, handler = handler](
                                       const engine::cloud::CallContext& c, const json& p) {
                return Handle(name, handler, c, p);
            });
    }

    std::vector<RecordedCall> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    std::vector<RecordedCall> CallsTo(const std::string& function) const {
        std::vector<RecordedCall> out;
        for (auto& c : Calls())
            if (c.function == function)
                out.push_back(c);
        return out;
    }
    // The documents written to a collection through "SaveJSONDoc", DATA read back as JSON.
    std::vector<json> SavedTo(const std::string& collection) const {
        std::vector<json> out;
        for (auto& c : CallsTo("SaveJSONDoc")) {
            if (c.payload.value("COLLNAME", "") != collection)
                continue;
            const json& data = c.payload["DATA"];
            out.push_back(data.is_string() ? json::parse(data.get<std::string>()) : data);
        }
        return out;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }
    // Calls of the function fail with this message while `when` holds (always without it).
    void Fail(const std::string& function, const std::string& message = "boom", When when = {}) {
        std::lock_guard lock(mutex_);
        failures_[function] = {message, std::move(when)};
    }
    // Calls of the function answer `reply` instead of running.
    void Answer(const std::string& function, json reply) {
        std::lock_guard lock(mutex_);
        answers_[function] = std::move(reply);
    }
    void Restore() {
        std::lock_guard lock(mutex_);
        failures_.clear();
        answers_.clear();
    }

  private:
    json Handle(const std::string& name, const engine::cloud::Handler& handler,
                const engine::cloud::CallContext& context, const json& payload) {
        {
            std::lock_guard lock(mutex_);
            calls_.push_back({name, payload});
            if (auto it = failures_.find(name);
                it != failures_.end() && (!it->second.second || it->second.second(payload)))
                throw engine::cloud::CloudError(engine::cloud::errc::kInternal, it->second.first);
            if (auto it = answers_.find(name); it != answers_.end())
                return it->second;
        }
        return handler(context, payload);
    }

    mutable std::mutex mutex_;
    std::vector<RecordedCall> calls_;
    std::map<std::string, std::pair<std::string, When>> failures_;
    std::map<std::string, json> answers_;
};

// Puts every class-wide field of the game and the database layer back.
inline void ResetGameState() {
    GoogleCloudFunctions::ResetClassState();
    GoogleCloudAuthentication::ResetClassState();
    CloudPlatform::Clear();
    App::ResetClassState();
    App::RegisterDbAccess(nullptr);
    ErrorLog::SendToAnalytics = nullptr;
}

// A headless engine on a fresh data folder whose content folder serves the fixture menu.
class GameStateTest : public ::testing::Test {
  protected:
    GameStateTest() {
        ResetGameState();
        // The device accounts' password is configuration of the program.
        GoogleCloudAuthentication::DeviceAccount.Password = "TestDevicePass16";
        auto& info = engine::Device::mutableInfo();
        info.uniqueIdentifier = "dev-0042";
        info.model = "Test phone";
        info.systemLanguage = "German";
        const auto content = h.dataDir() / "content";
        std::filesystem::create_directories(content);
        std::filesystem::copy_file(
            std::filesystem::path(ZARVO_FIXTURES_DIR) / "menu_system_small.json",
            content / "Menu Exp Live.json");
        std::ofstream(content / "CSI.json") << R"({"MaxLoginErrorCount": 6, "WebGLFiles": "w/"})";
        engine::Paths::SetContentDir(content);
    }
    ~GameStateTest() override {
        ResetGameState();
        engine::Paths::SetContentDir({});
        engine::Device::Reset();
    }

    engine::testing::Harness h;
};

// The cloud client and its authentication on a backend with the game's functions. The
// device account is an administrator, so that the administrators' functions answer too.
class CloudClientTest : public GameStateTest {
  protected:
    explicit CloudClientTest(TransportKind kind = TransportKind::InProcess,
                             std::string clientToken = kPS)
        : kind_(kind), clientToken_(std::move(clientToken)) {}

    void SetUp() override {
        adminEmail_ = GoogleCloudAuthentication::DeviceEmail();
        cloud = std::make_unique<engine::cloud::testing::LocalCloud>(
            kind_, h.dataDir() / "cloud.sqlite",
            [this](engine::cloud::Backend& b) { recorder.Install(b, Config()); });
        client = std::shared_ptr<engine::cloud::Client>(cloud->NewClient());
        CloudPlatform::Use(client, clientToken_);
        CreateComponents();
    }
    void TearDown() override { ResetGameState(); }

    virtual server::ServerConfig Config() {
        server::ServerConfig config;
        config.PSToken = kPS;
        config.Administrators = {adminEmail_};
        return config;
    }
    void CreateComponents() {
        auto [a, d] = h.CreateAndWake<GoogleCloudAuthentication, GoogleCloudFunctions>("Database");
        auth = a.get();
        db = d.get();
    }

    // Runs frames until no call waits for its answer any more.
    bool CallsDone() {
        return h.RunUntil([] { return GoogleCloudFunctions::PendingCalls() == 0; }, 3600);
    }
    // Runs frames until the sign-in under way has ended.
    bool SignInDone() {
        return h.RunUntil([] { return !GoogleCloudAuthentication::TestingAuthentication; }, 3600);
    }
    // Signs in with the device account, the game's first sign-in.
    void SignInDevice() {
        db->DeviceAuthentication("DEVICE");
        ASSERT_TRUE(SignInDone());
        ASSERT_TRUE(db->DBConnected()) << App::LastGSError << " / " << App::LastGSErrorJSON;
        ASSERT_TRUE(CallsDone());
        // The configured administrator's address counts once the operator has verified it.
        cloud->backend().Inspect([this](auto&, engine::cloud::Accounts& accounts, auto&) {
            accounts.MarkEmailVerified(adminEmail_);
        });
    }
    // The "DBError" records saved, as written to the backend.
    std::vector<json> ErrorLogs() const { return recorder.SavedTo("ErrorLog"); }

    FunctionRecorder recorder;
    std::unique_ptr<engine::cloud::testing::LocalCloud> cloud;
    std::shared_ptr<engine::cloud::Client> client;
    GoogleCloudAuthentication* auth = nullptr;
    GoogleCloudFunctions* db = nullptr;

  private:
    TransportKind kind_;
    std::string clientToken_;
    std::string adminEmail_;
};

}  // namespace cloud_client_test
