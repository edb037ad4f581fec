#pragma once
// For scene tests whose records go to a real cloud: the game's cloud embedded in the test (in
// process, its database in the test's folder, the game's functions under the test's token)
// and the database client signed in with this device's account, as the sign-in scene leaves
// it. A fixture derives from it beside its scene fixture and calls SignInOnCloud in SetUp.
#include "core/app/app.h"
#include "data/cloud_client/cloud_platform.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "data/cloud_client/google_cloud_functions.h"
#include "data/server/game_functions.h"
#include "data/server/server_config.h"
#include "engine/cloud/testing/local_cloud.h"
#include "engine/core/device.h"
#include "engine/core/object.h"
#include "engine/testing/harness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cloud_client_test {

class DeviceOnCloud {
  protected:
    // The device's id, the server's token and, when given, more of the server's settings
    // (made after the device id is set, so they may name this device's address).
    ::testing::AssertionResult SignInOnCloud(
        engine::testing::Harness& h, const std::string& deviceId, const std::string& token,
        std::function<void(server::ServerConfig&)> configure = {}) {
        GoogleCloudAuthentication::DeviceAccount.Password = "TestDevicePass16";
        engine::Device::mutableInfo().uniqueIdentifier = deviceId;
        server::ServerConfig config;
        config.PSToken = token;
        if (configure)
            configure(config);
        cloud = std::make_unique<engine::cloud::testing::LocalCloud>(
            engine::cloud::testing::TransportKind::InProcess, h.dataDir() / "cloud.sqlite",
            [config](engine::cloud::Backend& b) { server::RegisterGameFunctions(b, config); });
        CloudPlatform::Use(std::shared_ptr<engine::cloud::Client>(cloud->NewClient()), token);
        engine::Object* object = engine::Object::Create("Database");
        object->AddComponent<GoogleCloudAuthentication>();
        cloudDb = object->AddComponent<GoogleCloudFunctions>();
        h.RunFrames(1);
        cloudDb->DeviceAuthentication("DEVICE");
        if (!h.RunUntil([] { return !GoogleCloudAuthentication::TestingAuthentication; }, 3600))
            return ::testing::AssertionFailure() << "the device sign-in did not end";
        if (!cloudDb->DBConnected())
            return ::testing::AssertionFailure() << "not signed in: " << App::LastGSError;
        uid = cloudDb->UserId();
        return ::testing::AssertionSuccess();
    }
    // After the fixture's last writes have been settled.
    void LeaveCloud() {
        CloudPlatform::Clear();
        engine::Device::Reset();
    }
    // The signed-in player's documents of a collection, in the order they were written.
    std::vector<nlohmann::json> Docs(const std::string& collection) {
        std::vector<nlohmann::json> bodies;
        cloud->backend().Inspect([&](engine::cloud::DocumentStore& docs, engine::cloud::Accounts&,
                                     engine::cloud::AnalyticsLog&) {
            for (const auto& d : docs.ListOwned(uid, collection))
                bodies.push_back(d.body);
        });
        return bodies;
    }

    std::unique_ptr<engine::cloud::testing::LocalCloud> cloud;
    GoogleCloudFunctions* cloudDb = nullptr;
    std::string uid;
};

}  // namespace cloud_client_test
