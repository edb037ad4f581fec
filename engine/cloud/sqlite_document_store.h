#pragma once
// DocumentStore on SQLite: one table keyed by (collection, id) with the owner and the JSON
// body as text. Every statement is parameterised; JSON is handled in C++, never with SQL
// paths. Shares the backend's connection (and its lock: the backend serialises all use).
#include <SQLiteCpp/SQLiteCpp.h>

#include "engine/cloud/document_store.h"
#include "engine/cloud/statement_cache.h"

namespace engine::cloud {

class SqliteDocumentStore : public DocumentStore {
  public:
    // Creates the table when missing. Throws SQLite::Exception when the file is unusable.
    explicit SqliteDocumentStore(SQLite::Database& db);

    std::optional<StoredDocument> Get(const std::string& collection,
                                      const std::string& id) override;
    void Put(const std::string& collection, const std::string& id, const std::string& owner,
             const nlohmann::json& body) override;
    bool Delete(const std::string& collection, const std::string& id) override;
    std::vector<StoredDocument> List(const std::string& collection) override;
    std::vector<StoredDocument> ListOwned(const std::string& owner,
                                          const std::string& collection = "") override;
    void RunAtomically(const std::function<void()>& work) override;

  private:
    SQLite::Database& db_;
    StatementCache statements_{db_};
};

// Runs `work` inside a savepoint of `db`: all of its changes or none (it rethrows).
void RunInSavepoint(SQLite::Database& db, const std::function<void()>& work);

}  // namespace engine::cloud
