// The backend's store on one SQLite file.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/cloud/backend_store.h"
#include "engine/cloud/sqlite_document_store.h"
#include "engine/cloud/sqlite_sql.h"
#include "engine/core/log.h"

namespace engine::cloud {
namespace {

// Accounts, sessions and players' data: for the owner's eyes only. SQLite gives its journal
// files the mode of the database file, so setting it before the first use covers them.
void MakePrivate(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;  // SQLite reports why it cannot open the file
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) {
        Log::Warning("cloud: {} was readable by others; now only by its owner", path.string());
        ::fchmod(fd, 0600);
    }
    ::close(fd);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path journal = path;
        journal += suffix;
        ::chmod(journal.c_str(), 0600);
    }
}

SQLite::Database OpenWriter(const std::filesystem::path& path) {
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    MakePrivate(path);
    SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.setBusyTimeout(5000);
    // WAL: a committed call survives a crash of the process; NORMAL sync keeps calls cheap.
    db.exec("PRAGMA journal_mode = WAL");
    db.exec("PRAGMA synchronous = NORMAL");
    // Checkpoints (which sync the disk) run on a thread of their own, not in a request
    // holding the write lock.
    db.exec("PRAGMA wal_autocheckpoint = 0");
    return db;
}

SQLite::Database OpenReaderConnection(const std::filesystem::path& path) {
    SQLite::Database db(path, SQLite::OPEN_READWRITE);
    db.setBusyTimeout(5000);
    // A reader that tries to write fails at once and is run again as a writer.
    db.exec("PRAGMA query_only = 1");
    return db;
}

class SqliteStore : public BackendStore {
  public:
    SqliteStore(std::filesystem::path path, SQLite::Database db, PasswordCost cost)
        : path_(std::move(path)), db_(std::move(db)) {
        sql_ = std::make_unique<SqliteSql>(db_);
        documents_ = std::make_unique<SqliteDocumentStore>(db_);
        MakeParts(cost);
    }
    ~SqliteStore() override { Close(); }

    void BeginWrite() override { db_.exec("BEGIN IMMEDIATE"); }
    void Commit() override { db_.exec("COMMIT"); }
    void Rollback() noexcept override {
        try {
            db_.exec("ROLLBACK");
        } catch (const SQLite::Exception&) {
        }
    }
    std::unique_ptr<BackendStore> OpenReader(
        std::chrono::milliseconds session_lifetime) const override {
        auto reader = std::make_unique<SqliteStore>(path_, OpenReaderConnection(path_),
                                                    PasswordCost::Minimum);
        reader->accounts().SetSessionLifetime(session_lifetime);
        return reader;
    }
    bool RefusedAsReader(const std::exception& e) const override {
        const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&e);
        return sqlite && (sqlite->getErrorCode() & 0xff) == SQLITE_READONLY;
    }
    std::string Describe() const override { return path_.string(); }
    std::unique_ptr<AttemptLimiter> NewAttemptLimiter(const std::string&,
                                                      AttemptLimiter::Rule rule) const override {
        return AttemptLimiter::InMemory(rule);
    }
    std::unique_ptr<Allowances> NewAllowances() const override { return Allowances::InMemory(); }

  private:
    std::filesystem::path path_;
    SQLite::Database db_;
};

}  // namespace

std::unique_ptr<BackendStore> OpenSqliteStore(const std::filesystem::path& path,
                                              PasswordCost cost) {
    return std::make_unique<SqliteStore>(path, OpenWriter(path), cost);
}

}  // namespace engine::cloud
