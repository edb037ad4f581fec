/*
 * Builds and updates the cloud's PostgreSQL tables from an ordered list of SQL changes.
 * MigratePostgresSchema locks out other servers, reads the number stored in schema_version and
 * uses it as an index into the list: a count of changes applied is also the position of the next
 * one. Each change is run together with the update of that number, so the two cannot disagree
 * after a failure. The caller gets the version reached, or an exception.
 */
#include "engine/cloud/postgres_schema.h"

#include "engine/cloud/postgres_connection.h"

namespace engine::cloud {
namespace {

// Any number of our own: the lock only keeps two of our servers from migrating at once.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7215063301)";

}  // namespace

// The position in the list is the version: element 0 is change 1, and size() is the newest version
// this program knows. The list is built on the first call and handed out by reference, so later
// calls cost nothing and callers need not copy it.
const std::vector<std::string>& PostgresSchemaChanges() {
    // Adjacent string literals join into one string, so only the comma after a literal ends a
    // change. A comma lost between two changes would merge them and shift the number of those that
    // follow. Statements inside one change are parted by ";" in the text itself.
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
        // 2: accounts with their sign-in providers (seq: the order linked) and sessions
        // (token digests only), and the analytics record.
        "CREATE TABLE accounts ("
        " uid TEXT PRIMARY KEY,"
        " email TEXT NOT NULL DEFAULT '',"
        " email_key TEXT UNIQUE,"
        " display_name TEXT NOT NULL DEFAULT '',"
        " photo_url TEXT NOT NULL DEFAULT '',"
        " phone_number TEXT NOT NULL DEFAULT '',"
        " anonymous INTEGER NOT NULL DEFAULT 0,"
        " email_verified INTEGER NOT NULL DEFAULT 0,"
        " password_hash TEXT,"
        " created_ms BIGINT NOT NULL,"
        " last_sign_in_ms BIGINT NOT NULL);"
        "CREATE TABLE providers ("
        " seq BIGSERIAL,"
        " uid TEXT NOT NULL,"
        " provider_id TEXT NOT NULL,"
        " provider_uid TEXT NOT NULL,"
        " email TEXT NOT NULL DEFAULT '',"
        " display_name TEXT NOT NULL DEFAULT '',"
        " photo_url TEXT NOT NULL DEFAULT '',"
        " PRIMARY KEY (uid, provider_id),"
        " UNIQUE (provider_id, provider_uid));"
        "CREATE TABLE sessions ("
        " digest TEXT PRIMARY KEY,"
        " uid TEXT NOT NULL,"
        " created_ms BIGINT NOT NULL,"
        " last_used_ms BIGINT NOT NULL DEFAULT 0);"
        "CREATE INDEX sessions_uid ON sessions (uid);"
        "CREATE TABLE analytics ("
        " seq BIGSERIAL PRIMARY KEY,"
        " time_ms BIGINT NOT NULL,"
        " kind TEXT NOT NULL,"
        " session_uid TEXT NOT NULL,"
        " user_id TEXT NOT NULL,"
        " name TEXT NOT NULL,"
        " params TEXT NOT NULL)",
        // 3: the devices known to have signed in (token digests only), each player's use of
        // the documents (kept by a trigger, so every write is counted and the count commits
        // or rolls back with it), and the counts of sign-in limits and quotas, which every
        // server process shares.
        "CREATE TABLE known_devices ("
        " digest TEXT PRIMARY KEY,"
        " uid TEXT NOT NULL,"
        " issued_ms BIGINT NOT NULL);"
        "CREATE INDEX known_devices_uid ON known_devices (uid, issued_ms);"
        "CREATE TABLE storage_use ("
        " owner TEXT PRIMARY KEY,"
        " documents BIGINT NOT NULL,"
        " bytes BIGINT NOT NULL);"
        "CREATE FUNCTION storage_use_change() RETURNS trigger LANGUAGE plpgsql AS $$"
        " BEGIN"
        "  IF TG_OP IN ('DELETE', 'UPDATE') THEN"
        "   UPDATE storage_use SET documents = documents - 1,"
        "    bytes = bytes - octet_length(OLD.body) WHERE owner = OLD.owner;"
        "  END IF;"
        "  IF TG_OP IN ('INSERT', 'UPDATE') THEN"
        "   INSERT INTO storage_use (owner, documents, bytes)"
        "    VALUES (NEW.owner, 1, octet_length(NEW.body))"
        "    ON CONFLICT (owner) DO UPDATE SET documents = storage_use.documents + 1,"
        "    bytes = storage_use.bytes + excluded.bytes;"
        "  END IF;"
        "  RETURN NULL;"
        " END $$;"
        "CREATE TRIGGER storage_use_change AFTER INSERT OR DELETE OR UPDATE OF owner, body"
        " ON documents FOR EACH ROW EXECUTE FUNCTION storage_use_change();"
        "INSERT INTO storage_use (owner, documents, bytes)"
        " SELECT owner, count(*), coalesce(sum(octet_length(body)), 0)"
        " FROM documents GROUP BY owner;"
        "CREATE TABLE attempt_counts ("
        " limiter TEXT NOT NULL,"
        " key TEXT NOT NULL,"
        " attempts INTEGER NOT NULL DEFAULT 0,"
        " next_allowed_ms BIGINT NOT NULL DEFAULT 0,"
        " last_attempt_ms BIGINT NOT NULL DEFAULT 0,"
        " PRIMARY KEY (limiter, key));"
        "CREATE TABLE allowance_uses ("
        " key TEXT PRIMARY KEY,"
        " window_no BIGINT NOT NULL DEFAULT 0,"
        " ends_ms BIGINT NOT NULL DEFAULT 0,"
        " uses BIGINT NOT NULL DEFAULT 0)",
    };
    return changes;
}

// A new database starts at 0, runs elements 0, 1 and 2, stores 1, 2 and 3 in turn, and the call
// returns 3. A database at 2 runs element 2 alone; one already at 3 runs none.
int MigratePostgresSchema(PostgresConnection& db) {
    int version = 0;
    // The lock belongs to the transaction: PostgreSQL frees it at commit or rollback, so there is
    // no unlock call, and taking it outside a transaction would not hold it over the steps below.
    db.Transaction([&] {
        // Must come before the version is read. A second server waits here until the first has
        // committed, then reads the new number; if it read first, both could see the same old
        // number and run the same change.
        db.Exec(kMigrationLock);
        db.Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        PostgresRows rows = db.Query("SELECT version FROM schema_version");
        // The table holds a single row. It has to exist before the loop, because the UPDATE there
        // has no WHERE and adds nothing: with no row the number would be lost, and the next start
        // would try to create the tables again.
        if (rows.empty()) {
            db.Query("INSERT INTO schema_version (version) VALUES (0)");
        } else {
            version = static_cast<int>(rows.Int64(0, 0));
        }
        const auto& changes = PostgresSchemaChanges();
        // With three changes known, a stored 4 stops here. Without this check the loop would
        // simply not run, and the server would go on to use tables it does not know.
        if (version > static_cast<int>(changes.size())) {
            throw PostgresError("schema", "database: its schema (version " +
                                              std::to_string(version) +
                                              ") is newer than this server knows (" +
                                              std::to_string(changes.size()) + ")");
        }
        for (; version < static_cast<int>(changes.size()); ++version) {
            // Nested in the outer transaction, so this relies on Transaction accepting a call from
            // within its own work.
            db.Transaction([&] {
                db.Exec(changes[static_cast<std::size_t>(version)]);
                // The number is stored as version + 1 because the loop raises version only after
                // this body: element 0 records version 1.
                db.Query("UPDATE schema_version SET version = $1", {std::to_string(version + 1)});
            });
        }
    });
    // Equals the size of the list whenever this is reached, since a larger number has thrown and a
    // smaller one was raised by the loop.
    return version;
}

}  // namespace engine::cloud
