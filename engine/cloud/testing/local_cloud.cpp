/*
 * Assembles a backend, an optional HTTP server and a transport for tests, and takes them down
 * again. Open builds them in order of dependence and Close releases them in reverse, so Restart is
 * one after the other on the same stored data. Clients are built on the transport of the moment,
 * so after a Restart a test needs a new one.
 */
#include "engine/cloud/testing/local_cloud.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "engine/cloud/http_transport.h"
#include "engine/cloud/in_process_transport.h"
#include "engine/cloud/testing/postgres_server.h"

namespace engine::cloud::testing {

std::string TransportName(TransportKind kind) {
    return kind == TransportKind::InProcess ? "InProcess" : "Http";
}

std::string TestPostgresDatabase() {
    const char* store = std::getenv("ZARVO_TEST_CLOUD_STORE");
    // Unset or any other value selects the file; a server that was asked for but is not running
    // throws instead of falling back to it.
    if (!store || std::string(store) != "postgres") {
        return {};
    }
    PostgresTestServer& server = PostgresTestServer::Shared();
    if (!server.running()) {
        throw std::runtime_error("no test database server: " + server.error());
    }
    return server.NewDatabase();
}

LocalCloud::LocalCloud(TransportKind kind, std::filesystem::path database,
                       std::function<void(Backend&)> setup)
    : kind_(kind),
      database_(std::move(database)),
      postgres_(TestPostgresDatabase()),
      setup_(std::move(setup)) {
    // postgres_ was filled once above, so a later Restart reopens that same database rather than a
    // fresh one.
    Open();
}

LocalCloud::~LocalCloud() {
    Close();
}

void LocalCloud::Open() {
    BackendOptions options;
    options.database = database_;
    options.postgres = postgres_;
    options.password_cost = PasswordCost::Minimum;
    std::string error;
    backend_ = Backend::Open(options, &error);
    if (!backend_) {
        throw std::runtime_error(error);
    }
    // Runs before a transport exists, so no client can call a backend that is not set up.
    if (setup_) {
        setup_(*backend_);
    }
    if (kind_ == TransportKind::InProcess) {
        transport_ = std::make_shared<InProcessTransport>(backend_);
        return;
    }
    server_ = std::make_unique<HttpServer>(backend_);
    if (!server_->Start(&error)) {
        throw std::runtime_error(error);
    }
    // The port is known once Start has succeeded, hence the address is built here.
    transport_ =
        std::make_shared<HttpTransport>("http://127.0.0.1:" + std::to_string(server_->Port()));
}

void LocalCloud::Close() {
    transport_.reset();
    // server_ is null for the in-process kind.
    if (server_) {
        server_->Stop();
        server_.reset();
    }
    backend_.reset();
}

void LocalCloud::Restart() {
    Close();
    Open();
}

std::unique_ptr<Client> LocalCloud::NewClient() const {
    return std::make_unique<Client>(transport_);
}

bool LocalCloud::Await(const TaskPtr& task) {
    // The steady clock keeps the cap at 30 s even if the system time is changed meanwhile.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!task->IsDone()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

TempFolder::TempFolder() {
    // The process id separates test programs running side by side, the counter the folders within
    // one: process 4711 gets cloud-test-4711-1, then cloud-test-4711-2.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("cloud-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // Process ids are reused, so an earlier run may have left a folder of this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports a failed removal instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace engine::cloud::testing
