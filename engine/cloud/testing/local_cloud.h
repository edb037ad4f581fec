#pragma once
// A cloud backend on a database file behind either transport, for tests: in process, or
// served by an HttpServer on 127.0.0.1 at a port the system picks. Restart() closes it all
// and opens the same file again, as a new run of the game or of the server would.
// With ZARVO_TEST_CLOUD_STORE=postgres in the environment, the backend is on a fresh
// database of the test PostgreSQL server instead of the file, so the same tests run on
// both stores.
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/cloud/backend.h"
#include "engine/cloud/client.h"
#include "engine/cloud/http_server.h"
#include "engine/cloud/transport.h"

namespace engine::cloud::testing {

enum class TransportKind { InProcess, Http };
std::string TransportName(TransportKind kind);
// Lets GoogleTest print the kind by name.
inline void PrintTo(TransportKind kind, std::ostream* out) {
    *out << TransportName(kind);
}

// The postgresql:// address of a fresh database when the environment asks for the
// PostgreSQL store (ZARVO_TEST_CLOUD_STORE=postgres), else "" (the file). Throws when it
// asks and no server could be started.
std::string TestPostgresDatabase();

class LocalCloud {
  public:
    // `setup` runs on every (re)opened backend: register functions, administrators, ...
    // Passwords are hashed at the minimum cost, so tests stay fast.
    LocalCloud(TransportKind kind, std::filesystem::path database,
               std::function<void(Backend&)> setup = {});
    ~LocalCloud();

    Backend& backend() { return *backend_; }
    const std::shared_ptr<Transport>& transport() const { return transport_; }
    // A new client (a new device, or the next run of the game) on this backend.
    std::unique_ptr<Client> NewClient() const;
    void Restart();

    // Polls the task as the main thread would until it is done; false only when a safety
    // cap of 30 s ran out (a hang, never a timing the tests rely on).
    static bool Await(const TaskPtr& task);

  private:
    void Open();
    void Close();

    TransportKind kind_;
    std::filesystem::path database_;
    std::string postgres_;  // the connection string, on PostgreSQL
    std::function<void(Backend&)> setup_;
    std::shared_ptr<Backend> backend_;
    std::unique_ptr<HttpServer> server_;
    std::shared_ptr<Transport> transport_;
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace engine::cloud::testing
