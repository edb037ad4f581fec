#pragma once
// Prepared statements kept for one SQLite connection: each SQL text is prepared on its first
// use and then reused, so a call does not parse and plan its SQL again. A use holds its
// statement until the use goes; the statement is then reset (no read stays open) and its
// bindings cleared. The same text asked for again while in use (a nested use) gets a
// statement of its own for that use. Used under the connection's own serialisation.
// internal: engine/cloud
#include <SQLiteCpp/SQLiteCpp.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace engine::cloud {

class StatementCache {
  public:
    class Use {
      public:
        Use(Use&& other) noexcept;
        Use& operator=(Use&&) = delete;
        ~Use();
        SQLite::Statement& operator*() const { return *statement_; }
        SQLite::Statement* operator->() const { return statement_; }

      private:
        friend class StatementCache;
        Use(SQLite::Statement* statement, bool* busy,
            std::unique_ptr<SQLite::Statement> own = nullptr);
        SQLite::Statement* statement_;
        bool* busy_;                              // the kept statement's mark; null for `own_`
        std::unique_ptr<SQLite::Statement> own_;  // a nested use's statement
    };

    explicit StatementCache(SQLite::Database& db) : db_(db) {}
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The statement for `sql`, ready for its bindings. Throws SQLite::Exception for bad SQL.
    Use Get(const std::string& sql);

  private:
    struct Entry {
        std::unique_ptr<SQLite::Statement> statement;
        bool busy = false;
    };
    SQLite::Database& db_;
    std::unordered_map<std::string, Entry> entries_;  // nodes: an entry never moves
};

}  // namespace engine::cloud
