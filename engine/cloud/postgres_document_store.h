#pragma once
// DocumentStore on PostgreSQL, for servers that share one database. The same table as on
// SQLite (collection, id, owner, body as JSON text, seq for the order of first writing).
//
// A read inside RunAtomically locks its key until the work ends, so a read-change-write
// (an increment, an append) from another process waits for this one and then reads its
// result: both changes are kept. Keys are locked even when no document exists yet, so
// two processes creating one document do not both start from nothing.
#include "engine/cloud/document_store.h"

namespace engine::cloud {

class PostgresConnection;

class PostgresDocumentStore : public DocumentStore {
  public:
    // Uses `db` (which must outlive it) and its schema as MigratePostgresSchema leaves it.
    explicit PostgresDocumentStore(PostgresConnection& db) : db_(db) {}

    std::optional<StoredDocument> Get(const std::string& collection,
                                      const std::string& id) override;
    void Put(const std::string& collection, const std::string& id, const std::string& owner,
             const nlohmann::json& body) override;
    bool Delete(const std::string& collection, const std::string& id) override;
    std::vector<StoredDocument> List(const std::string& collection) override;
    std::vector<StoredDocument> ListOwned(const std::string& owner,
                                          const std::string& collection = "") override;
    void RunAtomically(const std::function<void()>& work) override;
    void Lock(const std::string& collection, const std::string& key) override;

  private:
    PostgresConnection& db_;
};

}  // namespace engine::cloud
