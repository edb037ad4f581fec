#pragma once
// Shared by the cloud tests (of engine/cloud and of the game's cloud functions): a backend on a
// temporary file behind the transport under test, a client on it, and helpers that poll a task to
// its end as the game's main thread does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/cloud/backend.h"
#include "engine/cloud/testing/local_cloud.h"

namespace cloud_test {

using engine::cloud::TaskPtr;
using engine::cloud::testing::LocalCloud;
using engine::cloud::testing::TempFolder;
using engine::cloud::testing::TransportKind;

// Runs the cases of a fixture over both transports.
#define CLOUD_OVER_BOTH_TRANSPORTS(Fixture)                                               \
    INSTANTIATE_TEST_SUITE_P(                                                             \
        Transports, Fixture,                                                              \
        ::testing::Values(engine::cloud::testing::TransportKind::InProcess,               \
                          engine::cloud::testing::TransportKind::Http),                   \
        [](const ::testing::TestParamInfo<engine::cloud::testing::TransportKind>& info) { \
            return engine::cloud::testing::TransportName(info.param);                     \
        })

class CloudTest : public ::testing::TestWithParam<TransportKind> {
  protected:
    // Override to register functions and administrators on each (re)opened backend.
    virtual void SetUpBackend(engine::cloud::Backend&) {}

    void SetUp() override {
        cloud =
            std::make_unique<LocalCloud>(GetParam(), folder.path() / "cloud.sqlite",
                                         [this](engine::cloud::Backend& b) { SetUpBackend(b); });
        client = cloud->NewClient();
    }

    // Closes everything and opens the same database, with a new client (a new run).
    void Restart() {
        client.reset();
        cloud->Restart();
        client = cloud->NewClient();
    }

    // Polls the task to its end.
    static TaskPtr Run(TaskPtr task) {
        EXPECT_TRUE(LocalCloud::Await(task)) << "the task never finished";
        return task;
    }
    static TaskPtr Ok(TaskPtr task) {
        Run(task);
        EXPECT_TRUE(task->Ok()) << task->ErrorCode() << ": " << task->Error();
        return task;
    }
    static std::string Code(TaskPtr task) {
        Run(task);
        return task->Ok() ? "ok" : task->ErrorCode();
    }

    TempFolder folder;
    std::unique_ptr<LocalCloud> cloud;
    std::unique_ptr<engine::cloud::Client> client;
};

// A backend of its own on `file`, with the cheapest password hashing; fails the test when
// it cannot be opened.
inline std::shared_ptr<engine::cloud::Backend> OpenBackend(const std::filesystem::path& file) {
    engine::cloud::BackendOptions options;
    options.database = file;
    options.password_cost = engine::cloud::PasswordCost::Minimum;
    std::string error;
    std::shared_ptr<engine::cloud::Backend> backend = engine::cloud::Backend::Open(options, &error);
    EXPECT_TRUE(backend) << error;
    return backend;
}

}  // namespace cloud_test
