/*
 * Keeps a per-owner count of documents and bytes in SQLite through triggers, and checks it around
 * writes. Put reads the owner's use, lets the inner store write, then reads again, so it compares
 * real stored sizes instead of predicting them. The refusal therefore comes after the write, and
 * undoing it is left to the caller's transaction. The documents table must exist before
 * SqlStorageUsage is built, since its triggers attach to it.
 */
#include "engine/cloud/storage_quota.h"

#include "engine/cloud/errors.h"

namespace engine::cloud {

SqlStorageUsage::SqlStorageUsage(SqlDatabase& db) : db_(db) {
    if (db_.dialect() != SqlDatabase::Dialect::Sqlite) {
        return;
    }
    // One atomic run: a failure halfway cannot leave the table without its triggers or first
    // count, which a later start would take for complete.
    db_.Atomically([&] { CreateSqliteCount(); });
}

void SqlStorageUsage::CreateSqliteCount() {
    // Asked before the CREATE below, after which the table would be found in any case.
    const bool fresh =
        db_.Run("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'storage_use'")
            .empty();
    db_.Exec(
        "CREATE TABLE IF NOT EXISTS storage_use ("
        " owner TEXT PRIMARY KEY,"
        " documents INTEGER NOT NULL,"
        " bytes INTEGER NOT NULL) WITHOUT ROWID");
    // The bytes are those of the stored text.
    db_.Exec(
        "CREATE TRIGGER IF NOT EXISTS storage_use_insert AFTER INSERT ON documents BEGIN"
        " INSERT INTO storage_use (owner, documents, bytes)"
        "  VALUES (NEW.owner, 1, length(CAST(NEW.body AS BLOB)))"
        "  ON CONFLICT (owner) DO UPDATE SET documents = documents + 1,"
        "  bytes = bytes + excluded.bytes;"
        " END");
    db_.Exec(
        "CREATE TRIGGER IF NOT EXISTS storage_use_delete AFTER DELETE ON documents BEGIN"
        " UPDATE storage_use SET documents = documents - 1,"
        "  bytes = bytes - length(CAST(OLD.body AS BLOB)) WHERE owner = OLD.owner;"
        " END");
    // Takes the old row from its old owner and adds the new one to its new owner, which also
    // covers a document changing hands. Replacing 10 bytes with 15 for the same owner nets 0
    // documents and 5 bytes.
    db_.Exec(
        "CREATE TRIGGER IF NOT EXISTS storage_use_update AFTER UPDATE OF owner, body"
        " ON documents BEGIN"
        " UPDATE storage_use SET documents = documents - 1,"
        "  bytes = bytes - length(CAST(OLD.body AS BLOB)) WHERE owner = OLD.owner;"
        " INSERT INTO storage_use (owner, documents, bytes)"
        "  VALUES (NEW.owner, 1, length(CAST(NEW.body AS BLOB)))"
        "  ON CONFLICT (owner) DO UPDATE SET documents = documents + 1,"
        "  bytes = bytes + excluded.bytes;"
        " END");
    // Counts the rows that were there before the triggers; doing this on a later start would clash
    // with the owners already listed.
    if (fresh) {
        db_.Exec(
            "INSERT INTO storage_use (owner, documents, bytes)"
            " SELECT owner, count(*), coalesce(sum(length(CAST(body AS BLOB))), 0)"
            " FROM documents GROUP BY owner");
    }
}

// An owner without a row has stored nothing yet and gets zeros.
StorageUse SqlStorageUsage::Of(const std::string& owner) {
    SqlRows q = db_.Run("SELECT documents, bytes FROM storage_use WHERE owner = ?", {owner});
    StorageUse use;
    if (!q.empty()) {
        use.documents = q.Int64(0, 0);
        use.bytes = q.Int64(0, 1);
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
    // With a quota of 10, going from 10 to 11 documents throws, while rewriting one of 11 passes,
    // because the number did not grow.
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
