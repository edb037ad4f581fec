/*
 * Lends out prepared statements by SQL text, with a busy flag in the map entry that the returned
 * Use raises and its destructor lowers.
 */
#include "engine/cloud/statement_cache.h"

#include <utility>

namespace engine::cloud {

StatementCache::Use::Use(SQLite::Statement* statement, bool* busy,
                         std::unique_ptr<SQLite::Statement> own)
    : statement_(statement), busy_(busy), own_(std::move(own)) {
    if (busy_)
        *busy_ = true;
}

// Clearing the source's busy_ leaves one object to release the statement.
StatementCache::Use::Use(Use&& other) noexcept
    : statement_(other.statement_),
      busy_(std::exchange(other.busy_, nullptr)),
      own_(std::move(other.own_)) {
    other.statement_ = nullptr;
}

StatementCache::Use::~Use() {
    if (!busy_)
        return;
    // tryReset reports, not throws, the last step's error (already thrown to the user).
    statement_->tryReset();
    // An exception leaving a destructor would end the program, so it stops here.
    try {
        statement_->clearBindings();
    } catch (const SQLite::Exception&) {
    }
    *busy_ = false;
}

StatementCache::Use StatementCache::Get(const std::string& sql) {
    // If preparing throws, the entry stays with a null statement and the next call prepares again.
    Entry& entry = entries_[sql];
    if (!entry.statement)
        entry.statement = std::make_unique<SQLite::Statement>(db_, sql);
    if (entry.busy) {
        auto own = std::make_unique<SQLite::Statement>(db_, sql);
        SQLite::Statement* statement = own.get();
        return Use(statement, nullptr, std::move(own));
    }
    return Use(entry.statement.get(), &entry.busy);
}

}  // namespace engine::cloud
