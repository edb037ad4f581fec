#pragma once
// The backend's documents: JSON bodies keyed by (collection, document id), each with the
// account that owns it ("" for shared documents such as content and default settings). Kept
// behind this small interface so the server can move to another database without touching
// the functions, which only ever see these calls (never SQL).
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::cloud {

struct StoredDocument {
    std::string collection;
    std::string id;
    std::string owner;
    nlohmann::json body;
    std::int64_t seq = 0;  // grows with each new document: insertion order
};

class DocumentStore {
  public:
    virtual ~DocumentStore() = default;

    virtual std::optional<StoredDocument> Get(const std::string& collection,
                                              const std::string& id) = 0;
    // Inserts or replaces; a replaced document keeps its place in insertion order.
    virtual void Put(const std::string& collection, const std::string& id, const std::string& owner,
                     const nlohmann::json& body) = 0;
    // True when there was such a document.
    virtual bool Delete(const std::string& collection, const std::string& id) = 0;
    // The collection's documents in insertion order.
    virtual std::vector<StoredDocument> List(const std::string& collection) = 0;
    // The documents `owner` owns, in every collection (or in one when given).
    virtual std::vector<StoredDocument> ListOwned(const std::string& owner,
                                                  const std::string& collection = "") = 0;
    // Runs `work` so that all its changes happen or none (when it throws, which is rethrown).
    // May nest.
    virtual void RunAtomically(const std::function<void()>& work) = 0;
    // Inside atomic work, holds `key` of `collection` (a document id, or a name of the
    // caller's own) to the end of the work, as reading a document holds its id: another
    // server process's work on the same key waits. Nothing where one writer runs at a time.
    virtual void Lock(const std::string& collection, const std::string& key) {
        (void)collection;
        (void)key;
    }
};

}  // namespace engine::cloud
