#pragma once
// How much each player keeps in the documents (their number and bytes), and a document
// store that refuses a write taking its owner past the quota ("ResourceExhausted"). The
// use is kept up to date by the database itself (triggers on the documents table), so
// every path that writes is counted and the count commits or rolls back with the write.
// Shared documents (owner "") are not counted against anyone.
#include <cstdint>
#include <string>

#include "engine/cloud/document_store.h"
#include "engine/cloud/sql_database.h"

namespace engine::cloud {

struct StorageUse {
    std::int64_t documents = 0;
    std::int64_t bytes = 0;
};

struct StorageQuota {
    std::int64_t documents = 100'000;
    std::int64_t bytes = 64LL * 1024 * 1024;
};

// Behind an interface so another database can keep the count its own way.
class StorageUsage {
  public:
    virtual ~StorageUsage() = default;
    virtual StorageUse Of(const std::string& owner) = 0;
};

// In the backend's database, SQLite or PostgreSQL.
class SqlStorageUsage : public StorageUsage {
  public:
    // On SQLite, creates the count and its triggers when missing (counting what is there
    // already; PostgreSQL's schema is versioned apart); throws the database's exception
    // when it is unusable.
    explicit SqlStorageUsage(SqlDatabase& db);
    StorageUse Of(const std::string& owner) override;

  private:
    void CreateSqliteCount();
    SqlDatabase& db_;
};

// Passes everything to `inner`; a Put that leaves its owner over the quota, and with more
// than before, throws CloudError(ResourceExhausted): the caller's atomic run undoes it.
// A write that shrinks what an owner keeps always passes.
class QuotaDocumentStore : public DocumentStore {
  public:
    QuotaDocumentStore(DocumentStore& inner, StorageUsage& usage, StorageQuota quota)
        : inner_(inner), usage_(usage), quota_(quota) {}

    std::optional<StoredDocument> Get(const std::string& collection,
                                      const std::string& id) override {
        return inner_.Get(collection, id);
    }
    void Put(const std::string& collection, const std::string& id, const std::string& owner,
             const nlohmann::json& body) override;
    bool Delete(const std::string& collection, const std::string& id) override {
        return inner_.Delete(collection, id);
    }
    std::vector<StoredDocument> List(const std::string& collection) override {
        return inner_.List(collection);
    }
    std::vector<StoredDocument> ListOwned(const std::string& owner,
                                          const std::string& collection = "") override {
        return inner_.ListOwned(owner, collection);
    }
    void RunAtomically(const std::function<void()>& work) override { inner_.RunAtomically(work); }
    void Lock(const std::string& collection, const std::string& key) override {
        inner_.Lock(collection, key);
    }

  private:
    DocumentStore& inner_;
    StorageUsage& usage_;
    StorageQuota quota_;
};

}  // namespace engine::cloud
