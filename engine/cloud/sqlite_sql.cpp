/*
 * Runs SQL text with positional parameters on one SQLite connection. Run borrows a prepared
 * statement from the cache, binds, steps through it and copies the cells out as optional strings,
 * so the rows stay valid after the statement goes back.
 */
#include "engine/cloud/sqlite_sql.h"

#include <sqlite3.h>

#include "engine/cloud/sqlite_document_store.h"

namespace engine::cloud {

SqlRows SqliteSql::Run(const std::string& sql, const std::vector<SqlValue>& params) {
    // Kept prepared, and ready for the next use however this one ends.
    auto use = statements_.Get(sql);
    SQLite::Statement& q = *use;
    for (std::size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1, so params[0] binds at index 1.
        const int index = static_cast<int>(i) + 1;
        if (const auto* number = std::get_if<std::int64_t>(&params[i])) {
            q.bind(index, *number);
        } else if (const auto* text = std::get_if<std::string>(&params[i])) {
            q.bind(index, *text);
        } else {
            // A bind with just an index binds NULL, the remaining case of the value.
            q.bind(index);
        }
    }
    SqlRows rows;
    const int columns = q.getColumnCount();
    while (q.executeStep()) {
        std::vector<std::optional<std::string>> row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            SQLite::Column column = q.getColumn(c);
            row.push_back(column.isNull() ? std::nullopt
                                          : std::optional<std::string>(column.getString()));
        }
        rows.AddRow(std::move(row));
    }
    rows.SetAffected(db_.getChanges());
    return rows;
}

// SQLite reports a primary key clash under a code of its own, so both are tested. An exception of
// another type makes the cast null and the answer false.
bool SqliteSql::IsUniqueViolation(const std::exception& e) const {
    const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&e);
    return sqlite && (sqlite->getExtendedErrorCode() == SQLITE_CONSTRAINT_UNIQUE ||
                      sqlite->getExtendedErrorCode() == SQLITE_CONSTRAINT_PRIMARYKEY);
}

void SqliteSql::Atomically(const std::function<void()>& work) {
    RunInSavepoint(db_, work);
}

}  // namespace engine::cloud
