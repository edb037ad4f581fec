/*
 * Maps the document operations onto single SQL statements over one table, with Documents turning
 * result rows back into StoredDocument values. Get takes the key's lock before it reads; Put,
 * Delete and the two lists take none themselves. RunAtomically opens the transaction that gives
 * those locks their duration, so a read-change-write belongs inside it.
 */
#include "engine/cloud/postgres_document_store.h"

#include "engine/cloud/postgres_connection.h"
#include "engine/cloud/wire.h"

namespace engine::cloud {
namespace {

// Documents reads these columns by position, so a change of order here must be made there too.
constexpr const char* kColumns = "SELECT collection, id, owner, body, seq FROM documents";

std::vector<StoredDocument> Documents(const PostgresRows& rows) {
    std::vector<StoredDocument> docs;
    docs.reserve(static_cast<std::size_t>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        StoredDocument doc;
        doc.collection = rows.Text(r, 0);
        doc.id = rows.Text(r, 1);
        doc.owner = rows.Text(r, 2);
        // Bodies are only ever written by Put from valid JSON; a damaged row reads as empty.
        doc.body =
            ParseJson(rows.Text(r, 3), kMaxStoredJsonDepth).value_or(nlohmann::json::object());
        doc.seq = rows.Int64(r, 4);
        docs.push_back(std::move(doc));
    }
    return docs;
}

}  // namespace

std::optional<StoredDocument> PostgresDocumentStore::Get(const std::string& collection,
                                                         const std::string& id) {
    // Must come before the query: locked afterwards, two processes could both read the old body
    // and one change would be lost.
    Lock(collection, id);
    std::vector<StoredDocument> docs = Documents(
        db_.Query(std::string(kColumns) + " WHERE collection = $1 AND id = $2", {collection, id}));
    if (docs.empty()) {
        return std::nullopt;
    }
    return std::move(docs.front());
}

void PostgresDocumentStore::Put(const std::string& collection, const std::string& id,
                                const std::string& owner, const nlohmann::json& body) {
    // A conflict updates only owner and body, so a rewritten document keeps its seq and its place
    // in the lists.
    db_.Query(
        "INSERT INTO documents (collection, id, owner, body) VALUES ($1, $2, $3, $4)"
        " ON CONFLICT (collection, id) DO UPDATE SET owner = excluded.owner, body = excluded.body",
        {collection, id, owner, DumpJson(body)});
}

bool PostgresDocumentStore::Delete(const std::string& collection, const std::string& id) {
    return db_.Query("DELETE FROM documents WHERE collection = $1 AND id = $2", {collection, id})
               .Affected() > 0;
}

std::vector<StoredDocument> PostgresDocumentStore::List(const std::string& collection) {
    return Documents(
        db_.Query(std::string(kColumns) + " WHERE collection = $1 ORDER BY seq", {collection}));
}

std::vector<StoredDocument> PostgresDocumentStore::ListOwned(const std::string& owner,
                                                             const std::string& collection) {
    // An empty collection makes the first half of the OR true, which gives the owner's documents
    // from every collection.
    return Documents(db_.Query(
        std::string(kColumns) + " WHERE owner = $1 AND ($2 = '' OR collection = $2) ORDER BY seq",
        {owner, collection}));
}

void PostgresDocumentStore::Lock(const std::string& collection, const std::string& key) {
    // Outside a transaction the lock would end with its own statement and protect nothing, so it
    // is skipped.
    if (db_.depth() > 0) {
        // Held to the end of the transaction. A hash collision only makes two keys wait
        // for each other.
        db_.Query("SELECT pg_advisory_xact_lock(hashtextextended($1 || '/' || $2, 0))",
                  {collection, key});
    }
}

// The work may run more than once, since Transaction repeats it after a serialisation conflict or
// deadlock; effects outside the database must bear repeating.
void PostgresDocumentStore::RunAtomically(const std::function<void()>& work) {
    db_.Transaction(work);
}

}  // namespace engine::cloud
