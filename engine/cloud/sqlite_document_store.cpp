/*
 * Stores JSON documents as text in one SQLite table, keyed by collection and id. Each method takes
 * a prepared statement from statements_, binds its values and steps it; reads pass through Row,
 * which ties their SELECT lists to one column order. RunAtomically groups several calls by way of
 * RunInSavepoint.
 */
#include "engine/cloud/sqlite_document_store.h"

#include "engine/cloud/wire.h"

namespace engine::cloud {
namespace {

// Expects a statement already stepped onto a row, with the columns collection, id, owner, body,
// seq in that order. A SELECT that orders them otherwise would fill the wrong fields.
StoredDocument Row(SQLite::Statement& q) {
    StoredDocument doc;
    doc.collection = q.getColumn(0).getString();
    doc.id = q.getColumn(1).getString();
    doc.owner = q.getColumn(2).getString();
    // Bodies are only ever written by Put from valid JSON; a damaged row reads as empty.
    doc.body = ParseJson(q.getColumn(3).getString(), kMaxStoredJsonDepth)
                   .value_or(nlohmann::json::object());
    doc.seq = q.getColumn(4).getInt64();
    return doc;
}

std::vector<StoredDocument> Rows(SQLite::Statement& q) {
    std::vector<StoredDocument> docs;
    while (q.executeStep()) {
        docs.push_back(Row(q));
    }
    return docs;
}

}  // namespace

SqliteDocumentStore::SqliteDocumentStore(SQLite::Database& db) : db_(db) {
    // Runs at every opening, hence IF NOT EXISTS. AUTOINCREMENT never gives out the seq of a
    // deleted row again, so a later document always sorts after earlier ones.
    db_.exec(
        "CREATE TABLE IF NOT EXISTS documents ("
        " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
        " collection TEXT NOT NULL,"
        " id TEXT NOT NULL,"
        " owner TEXT NOT NULL,"
        " body TEXT NOT NULL,"
        " UNIQUE (collection, id))");
    db_.exec("CREATE INDEX IF NOT EXISTS documents_owner ON documents (owner, collection)");
}

std::optional<StoredDocument> SqliteDocumentStore::Get(const std::string& collection,
                                                       const std::string& id) {
    // Keep q_use in scope as long as q is used: q is only a reference obtained through it.
    auto q_use = statements_.Get(
        "SELECT collection, id, owner, body, seq FROM documents"
        " WHERE collection = ? AND id = ?");
    SQLite::Statement& q = *q_use;
    q.bind(1, collection);
    q.bind(2, id);
    if (!q.executeStep()) {
        return std::nullopt;
    }
    return Row(q);
}

// Rewriting a document changes owner and body but not seq, so it keeps its place: with A at 1 and
// B at 2, putting A again still lists A, B. INSERT OR REPLACE would delete the row and give it a
// new seq.
void SqliteDocumentStore::Put(const std::string& collection, const std::string& id,
                              const std::string& owner, const nlohmann::json& body) {
    auto q_use = statements_.Get(
        "INSERT INTO documents (collection, id, owner, body) VALUES (?, ?, ?, ?)"
        " ON CONFLICT (collection, id) DO UPDATE SET"
        " owner = excluded.owner, body = excluded.body");
    SQLite::Statement& q = *q_use;
    q.bind(1, collection);
    q.bind(2, id);
    q.bind(3, owner);
    q.bind(4, DumpJson(body));
    q.exec();
}

bool SqliteDocumentStore::Delete(const std::string& collection, const std::string& id) {
    auto q_use = statements_.Get("DELETE FROM documents WHERE collection = ? AND id = ?");
    SQLite::Statement& q = *q_use;
    q.bind(1, collection);
    q.bind(2, id);
    // exec returns the number of rows changed, which the unique key limits to 0 or 1.
    return q.exec() > 0;
}

std::vector<StoredDocument> SqliteDocumentStore::List(const std::string& collection) {
    auto q_use = statements_.Get(
        "SELECT collection, id, owner, body, seq FROM documents"
        " WHERE collection = ? ORDER BY seq");
    SQLite::Statement& q = *q_use;
    q.bind(1, collection);
    return Rows(q);
}

std::vector<StoredDocument> SqliteDocumentStore::ListOwned(const std::string& owner,
                                                           const std::string& collection) {
    auto q_use = statements_.Get(
        "SELECT collection, id, owner, body, seq FROM documents"
        " WHERE owner = ? AND (? = '' OR collection = ?) ORDER BY seq");
    SQLite::Statement& q = *q_use;
    q.bind(1, owner);
    // Each "?" is a parameter of its own, so the collection is bound twice.
    q.bind(2, collection);
    q.bind(3, collection);
    return Rows(q);
}

void SqliteDocumentStore::RunAtomically(const std::function<void()>& work) {
    RunInSavepoint(db_, work);
}

// A call within `work` opens sp1 inside sp0. If the inner one throws and the outer work catches
// it, only the changes since sp1 are undone.
void RunInSavepoint(SQLite::Database& db, const std::function<void()>& work) {
    // Savepoints nest, unlike transactions. The names are ours, never from outside.
    static thread_local int depth = 0;
    const std::string name = "sp" + std::to_string(depth);
    db.exec("SAVEPOINT " + name);
    // Raised only once the savepoint exists, so a failing SAVEPOINT leaves the count as it was.
    ++depth;
    try {
        work();
    } catch (...) {
        --depth;
        // An error from the rollback is dropped so that the caller gets the exception `work`
        // threw.
        try {
            // ROLLBACK TO keeps the savepoint open; RELEASE then ends it (and the
            // transaction it began, when it was the outermost).
            db.exec("ROLLBACK TO SAVEPOINT " + name);
            db.exec("RELEASE SAVEPOINT " + name);
        } catch (const SQLite::Exception&) {
        }
        throw;
    }
    --depth;
    // Releasing an inner savepoint only merges its changes into the outer one; releasing the
    // outermost commits, unless a BEGIN came before it.
    db.exec("RELEASE SAVEPOINT " + name);
}

}  // namespace engine::cloud
