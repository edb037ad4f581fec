/*
 * Keeps typed settings as rows of one SQLite table and rescues what it can when the file is
 * damaged. Opening checks an existing file first: a good one goes straight to the constructor,
 * while a damaged or unopenable one is read for its remaining rows, moved aside and replaced by a
 * new file that receives them. Changes then run through one helper that reuses statements prepared
 * at construction and turns exceptions into false plus a text. Those statements are shared and
 * nothing here locks, so calls on one store must not overlap.
 */
#include "engine/prefs/prefs_store.h"

#include "engine/core/keep_aside.h"
#include "engine/core/log.h"

#include <sqlite3.h>

#include <limits>
#include <set>
#include <system_error>

namespace engine::prefs {
namespace {

// The type column, so a value reads back as the type it was stored as.
enum StoredType { kInt = 0, kFloat = 1, kString = 2 };

SQLite::Database OpenDatabase(const std::filesystem::path& path, int busy_ms) {
    SQLite::Database db(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.setBusyTimeout(busy_ms);  // another instance of the game may hold the write lock briefly
    // SQLite reads a file lazily, so one that is no database throws here rather than in the
    // constructor above. Changing the journal mode needs a lock, hence the busy timeout set first.
    db.exec("PRAGMA journal_mode=WAL");
    db.exec("PRAGMA synchronous=NORMAL");
    // The value column has no declared type, so SQLite converts nothing and an int, a double or a
    // text stays as it was bound.
    db.exec(
        "CREATE TABLE IF NOT EXISTS prefs ("
        "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
    return db;
}

bool IsDamaged(const SQLite::Exception& e) {
    // An extended code carries its primary code in the low byte: 267 (a corrupt virtual table) &
    // 0xff gives 11, SQLITE_CORRUPT.
    const int code = e.getErrorCode() & 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// Takes the row (key, type, value from column `first`) into `values`; false for an unknown
// type.
bool TakeRow(SQLite::Statement& q, Values& values, int first = 0) {
    std::string key = q.getColumn(first).getString();
    switch (q.getColumn(first + 1).getInt()) {
        case kInt:
            values[std::move(key)] = q.getColumn(first + 2).getInt();
            return true;
        // Put widened the float to a double, so narrowing it here gives back the same number.
        case kFloat:
            // SQLite stores a NaN as NULL.
            values[std::move(key)] = q.getColumn(first + 2).isNull()
                                         ? std::numeric_limits<float>::quiet_NaN()
                                         : static_cast<float>(q.getColumn(first + 2).getDouble());
            return true;
        case kString:
            values[std::move(key)] = q.getColumn(first + 2).getString();
            return true;
        default:
            return false;
    }
}

// Whether SQLite's quick check passes; throws for a file that cannot be opened at all.
bool PassesQuickCheck(const std::filesystem::path& path, int busy_ms) {
    try {
        // Without OPEN_CREATE a missing file throws instead of being created empty.
        SQLite::Database db(path.string(), SQLite::OPEN_READWRITE);
        db.setBusyTimeout(busy_ms);
        SQLite::Statement q(db, "PRAGMA quick_check");
        // A sound file gives the single row "ok" and a damaged one gives a row per problem, so the
        // first row decides.
        return q.executeStep() && q.getColumn(0).getString() == "ok";
    } catch (const SQLite::Exception& e) {
        if (IsDamaged(e))
            return false;
        // Lock and access errors say nothing about the content, so they go on to Store::Open,
        // which tells them apart.
        throw;
    }
}

// Every row a damaged file still gives: a scan stops at the first bad page, so the table is
// scanned from both ends, and each key that the key index still names (scanned from both
// ends too) is looked up on its own.
Values Recover(const std::filesystem::path& path) {
    Values values;
    try {
        SQLite::Database db(path.string(), SQLite::OPEN_READONLY);
        // Each scan swallows its own error: the rows taken before a bad page stay in `values`, and
        // the next scan still runs.
        auto scan = [&](const char* sql, auto&& take) {
            try {
                SQLite::Statement q(db, sql);
                while (q.executeStep())
                    take(q);
            } catch (const std::exception&) {
            }
        };
        auto row = [&](SQLite::Statement& q) { TakeRow(q, values); };
        scan("SELECT key, type, value FROM prefs", row);
        // With the rows on pages 1 to 9 and page 5 bad, the first scan gives pages 1 to 4 and this
        // one 9 down to 6.
        scan("SELECT key, type, value FROM prefs ORDER BY rowid DESC", row);
        std::set<std::string> keys;
        auto key = [&](SQLite::Statement& q) { keys.insert(q.getColumn(0).getString()); };
        // The index behind the primary key answers this alone, so bad table pages do not stop it.
        scan("SELECT key FROM prefs ORDER BY key", key);
        scan("SELECT key FROM prefs ORDER BY key DESC", key);
        for (const std::string& k : keys) {
            if (values.count(k))
                continue;
            try {
                // A look-up goes through the index to the one page with the row, so it can reach
                // rows stranded between two bad pages, where neither scan arrives. A failure costs
                // this key only.
                SQLite::Statement q(db, "SELECT key, type, value FROM prefs WHERE key = ?");
                q.bind(1, k);
                if (q.executeStep())
                    TakeRow(q, values);
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception& e) {
        Log::Warning("Prefs: nothing could be read out of {}: {}", path.string(), e.what());
    }
    return values;
}

// Another process holds the file: waiting (or trying again later) is the cure, not a new file.
bool IsBusy(const SQLite::Exception& e) {
    const int code = e.getErrorCode() & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

}  // namespace

// The order of the members matters: OpenDatabase has created the table before the statements
// naming it are prepared, and they are destroyed before the database they belong to. Any failure
// throws, which Open catches.
Store::Store(const std::filesystem::path& path, int busy_ms)
    : db_(OpenDatabase(path, busy_ms)),
      put_(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)"),
      remove_(db_, "DELETE FROM prefs WHERE key = ?"),
      removeAll_(db_, "DELETE FROM prefs") {}

std::unique_ptr<Store> Store::Open(const std::filesystem::path& path, std::string& error,
                                   Repair* repair, int busy_ms) {
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    Values recovered;
    bool damaged = false;
    std::string unusable;
    try {
        // A missing path or a folder skips the check. The constructor below then creates the
        // missing file, or throws for the folder and so leads to the move aside.
        if (std::filesystem::is_regular_file(path, ec) && !PassesQuickCheck(path, busy_ms)) {
            damaged = true;
            recovered = Recover(path);
        }
        if (!damaged)
            return std::unique_ptr<Store>(new Store(path, busy_ms));
    } catch (const SQLite::Exception& e) {
        // Leaves before anything is moved: the file is in use by another process, and the caller
        // can try again later.
        if (IsBusy(e)) {
            error = e.what();
            return nullptr;
        }
        damaged = true;
        if (!IsDamaged(e))
            unusable = e.what();
        recovered = Recover(path);
    } catch (const std::exception& e) {
        damaged = true;
        unusable = e.what();
    }
    // symlink_status does not follow links, so a dangling link counts as present and is moved
    // aside too.
    const bool present =
        std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
    if (!present && !unusable.empty()) {
        // Nothing in the way: the folder itself cannot take the file.
        error = unusable;
        return nullptr;
    }
    std::string aside_error;
    const std::optional<std::filesystem::path> bad = KeepAside(path, &aside_error);
    if (!bad) {
        // Never start over on top of the damaged file: what could not be read stays there.
        error = (unusable.empty() ? std::string() : unusable + "; ") + aside_error;
        return nullptr;
    }
    if (unusable.empty())
        Log::Warning("Prefs: {} is damaged; {} values recovered, the file kept as {}",
                     path.string(), recovered.size(), bad->string());
    else
        Log::Warning("Prefs: {} cannot be opened ({}); kept as {}", path.string(), unusable,
                     bad->string());
    std::unique_ptr<Store> store;
    try {
        // The path is free now, so this creates an empty database under the old name.
        store.reset(new Store(path, busy_ms));
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    std::size_t written = 0;
    try {
        // One transaction makes the rescued rows a single commit; if an exception leaves the block
        // before that, its destructor rolls back.
        SQLite::Transaction transaction(store->db_);
        for (const auto& [key, value] : recovered) {
            std::string put_error;
            // A row that fails returns false instead of throwing, so it is left out of the count
            // and the others still go in.
            written += store->Put(key, value, put_error) ? 1 : 0;
        }
        transaction.commit();
    } catch (const std::exception& e) {
        Log::Error("Prefs: the recovered values could not all be written: {}", e.what());
    }
    // Filled only after a replacement; an ordinary open returned earlier and leaves the caller's
    // record untouched.
    if (repair) {
        repair->damaged = true;
        repair->recovered = written;
        repair->moved_to = *bad;
        repair->unusable = unusable;
    }
    return store;
}

// An error ends the reading but not the call: the rows read up to then are returned, and the log
// has the reason.
Values Store::LoadAll() {
    Values values;
    try {
        SQLite::Statement query(db_, "SELECT key, type, value FROM prefs");
        while (query.executeStep())
            TakeRow(query, values);
    } catch (const std::exception& e) {
        Log::Error("Prefs: could not read the stored values: {}", e.what());
    }
    return values;
}

bool Store::Run(SQLite::Statement& statement, std::string& error,
                const std::function<void(SQLite::Statement&)>& bind) {
    try {
        // The statement is reused and a reset keeps its old bindings, so both are cleared before
        // new ones are set.
        statement.reset();
        statement.clearBindings();
        bind(statement);
        statement.exec();
        statement.reset();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        try {
            // After a failed step, reset reports the same error again and would throw out of this
            // handler; the text is already in `error`.
            statement.reset();
        } catch (const std::exception&) {
        }
        return false;
    }
}

// A key has one row whatever its type: after 0.5f and then 3 under "volume", only the row with
// type 0 and value 3 is left.
bool Store::Put(std::string_view key, const Value& value, std::string& error) {
    return Run(put_, error, [&](SQLite::Statement& s) {
        // bind copies the text, so the temporary string may end before the statement runs.
        s.bind(1, std::string(key));
        if (const int* i = std::get_if<int>(&value)) {
            s.bind(2, kInt);
            s.bind(3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            s.bind(2, kFloat);
            // A NaN becomes NULL here, which TakeRow turns back into a NaN.
            s.bind(3, static_cast<double>(*f));
        } else {
            s.bind(2, kString);
            s.bind(3, std::get<std::string>(value));
        }
    });
}

// Deleting a key that has no row is a success too: true means that SQLite raised no error.
bool Store::Remove(std::string_view key, std::string& error) {
    return Run(remove_, error, [&](SQLite::Statement& s) { s.bind(1, std::string(key)); });
}

bool Store::RemoveAll(std::string& error) {
    return Run(removeAll_, error, [](SQLite::Statement&) {});
}

bool Store::Checkpoint(std::string& error) {
    try {
        // PASSIVE copies what it can without waiting for other connections to finish reading or
        // writing.
        db_.exec("PRAGMA wal_checkpoint(PASSIVE)");
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace engine::prefs
