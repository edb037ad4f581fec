#include "engine/cloud/postgres_schema.h"

#include "engine/cloud/postgres_connection.h"

namespace engine::cloud {
namespace {

// Any number of our own: the lock only keeps two of our servers from migrating at once.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7215063301)";

}  // namespace

const std::vector<std::string>& PostgresSchemaChanges() {
    static const std::vector<std::string> changes = {
        // 1: documents, keyed by (collection, id); seq keeps the order of first writing.
        "CREATE TABLE documents ("
        " seq BIGSERIAL PRIMARY KEY,"
        " collection TEXT NOT NULL,"
        " id TEXT NOT NULL,"
        " owner TEXT NOT NULL,"
        " body TEXT NOT NULL,"
        " UNIQUE (collection, id));"
        "CREATE INDEX documents_owner ON documents (owner, collection, seq)",
    };
    return changes;
}

int MigratePostgresSchema(PostgresConnection& db) {
    int version = 0;
    db.Transaction([&] {
        db.Exec(kMigrationLock);
        db.Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        PostgresRows rows = db.Query("SELECT version FROM schema_version");
        if (rows.empty()) {
            db.Query("INSERT INTO schema_version (version) VALUES (0)");
        } else {
            version = static_cast<int>(rows.Int64(0, 0));
        }
        const auto& changes = PostgresSchemaChanges();
        if (version > static_cast<int>(changes.size())) {
            throw PostgresError("schema", "database: its schema (version " +
                                              std::to_string(version) +
                                              ") is newer than this server knows (" +
                                              std::to_string(changes.size()) + ")");
        }
        for (; version < static_cast<int>(changes.size()); ++version) {
            db.Transaction([&] {
                db.Exec(changes[static_cast<std::size_t>(version)]);
                db.Query("UPDATE schema_version SET version = $1", {std::to_string(version + 1)});
            });
        }
    });
    return version;
}

}  // namespace engine::cloud
