#include "engine/cloud/storage_quota.h"

#include "engine/cloud/errors.h"

namespace engine::cloud {

SqliteStorageUsage::SqliteStorageUsage(SQLite::Database& db) : db_(db) {
    SQLite::Transaction transaction(db_);
    const bool fresh = !db_.tableExists("storage_use");
    db_.exec(
        "CREATE TABLE IF NOT EXISTS storage_use ("
        " owner TEXT PRIMARY KEY,"
        " documents INTEGER NOT NULL,"
        " bytes INTEGER NOT NULL) WITHOUT ROWID");
    // The bytes are those of the stored text.
    db_.exec(
        "CREATE TRIGGER IF NOT EXISTS storage_use_insert AFTER INSERT ON documents BEGIN"
        " INSERT INTO storage_use (owner, documents, bytes)"
        "  VALUES (NEW.owner, 1, length(CAST(NEW.body AS BLOB)))"
        "  ON CONFLICT (owner) DO UPDATE SET documents = documents + 1,"
        "  bytes = bytes + excluded.bytes;"
        " END");
    db_.exec(
        "CREATE TRIGGER IF NOT EXISTS storage_use_delete AFTER DELETE ON documents BEGIN"
        " UPDATE storage_use SET documents = documents - 1,"
        "  bytes = bytes - length(CAST(OLD.body AS BLOB)) WHERE owner = OLD.owner;"
        " END");
    db_.exec(
        "CREATE TRIGGER IF NOT EXISTS storage_use_update AFTER UPDATE OF owner, body"
        " ON documents BEGIN"
        " UPDATE storage_use SET documents = documents - 1,"
        "  bytes = bytes - length(CAST(OLD.body AS BLOB)) WHERE owner = OLD.owner;"
        " INSERT INTO storage_use (owner, documents, bytes)"
        "  VALUES (NEW.owner, 1, length(CAST(NEW.body AS BLOB)))"
        "  ON CONFLICT (owner) DO UPDATE SET documents = documents + 1,"
        "  bytes = bytes + excluded.bytes;"
        " END");
    if (fresh) {
        db_.exec(
            "INSERT INTO storage_use (owner, documents, bytes)"
            " SELECT owner, count(*), coalesce(sum(length(CAST(body AS BLOB))), 0)"
            " FROM documents GROUP BY owner");
    }
    transaction.commit();
}

StorageUse SqliteStorageUsage::Of(const std::string& owner) {
    SQLite::Statement q(db_, "SELECT documents, bytes FROM storage_use WHERE owner = ?");
    q.bind(1, owner);
    StorageUse use;
    if (q.executeStep()) {
        use.documents = q.getColumn(0).getInt64();
        use.bytes = q.getColumn(1).getInt64();
    }
    return use;
}

void QuotaDocumentStore::Put(const std::string& collection, const std::string& id,
                             const std::string& owner, const nlohmann::json& body) {
    if (owner.empty()) {
        inner_.Put(collection, id, owner, body);
        return;
    }
    const StorageUse before = usage_.Of(owner);
    inner_.Put(collection, id, owner, body);
    const StorageUse after = usage_.Of(owner);
    if (after.documents > quota_.documents && after.documents > before.documents) {
        throw CloudError(
            errc::kResourceExhausted,
            "the player's quota of " + std::to_string(quota_.documents) + " documents is used up");
    }
    if (after.bytes > quota_.bytes && after.bytes > before.bytes) {
        throw CloudError(
            errc::kResourceExhausted,
            "the player's quota of " + std::to_string(quota_.bytes) + " stored bytes is used up");
    }
}

}  // namespace engine::cloud
