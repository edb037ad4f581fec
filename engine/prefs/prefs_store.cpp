#include "engine/prefs/prefs_store.h"

#include "engine/core/log.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>

namespace engine::prefs {
namespace {

// The type column, so a value reads back as the type it was stored as.
enum StoredType { kInt = 0, kFloat = 1, kString = 2 };

SQLite::Database OpenDatabase(const std::filesystem::path& path) {
    SQLite::Database db(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.setBusyTimeout(2000);  // another instance of the game may hold the write lock briefly
    db.exec("PRAGMA journal_mode=WAL");
    db.exec("PRAGMA synchronous=NORMAL");
    db.exec(
        "CREATE TABLE IF NOT EXISTS prefs ("
        "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
    return db;
}

bool IsDamaged(const SQLite::Exception& e) {
    const int code = e.getErrorCode();
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

}  // namespace

Store::Store(const std::filesystem::path& path)
    : db_(OpenDatabase(path)),
      put_(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)"),
      remove_(db_, "DELETE FROM prefs WHERE key = ?"),
      removeAll_(db_, "DELETE FROM prefs") {}

std::unique_ptr<Store> Store::Open(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    try {
        return std::unique_ptr<Store>(new Store(path));
    } catch (const SQLite::Exception& e) {
        if (!IsDamaged(e)) {
            error = e.what();
            return nullptr;
        }
        Log::Warning("Prefs: {} is damaged ({}); moving it aside and starting afresh",
                     path.string(), e.what());
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        auto file = path;
        file += suffix;
        auto bad = file;
        bad += ".bad";
        std::filesystem::rename(file, bad, ec);
    }
    try {
        return std::unique_ptr<Store>(new Store(path));
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

Values Store::LoadAll() {
    Values values;
    try {
        SQLite::Statement query(db_, "SELECT key, type, value FROM prefs");
        while (query.executeStep()) {
            std::string key = query.getColumn(0).getString();
            switch (query.getColumn(1).getInt()) {
                case kInt:
                    values[std::move(key)] = query.getColumn(2).getInt();
                    break;
                case kFloat:
                    // SQLite stores a NaN as NULL.
                    values[std::move(key)] =
                        query.getColumn(2).isNull()
                            ? std::numeric_limits<float>::quiet_NaN()
                            : static_cast<float>(query.getColumn(2).getDouble());
                    break;
                case kString:
                    values[std::move(key)] = query.getColumn(2).getString();
                    break;
                default:
                    break;
            }
        }
    } catch (const std::exception& e) {
        Log::Error("Prefs: could not read the stored values: {}", e.what());
    }
    return values;
}

bool Store::Run(SQLite::Statement& statement, std::string& error,
                const std::function<void(SQLite::Statement&)>& bind) {
    try {
        statement.reset();
        statement.clearBindings();
        bind(statement);
        statement.exec();
        statement.reset();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        try {
            statement.reset();
        } catch (const std::exception&) {
        }
        return false;
    }
}

bool Store::Put(std::string_view key, const Value& value, std::string& error) {
    return Run(put_, error, [&](SQLite::Statement& s) {
        s.bind(1, std::string(key));
        if (const int* i = std::get_if<int>(&value)) {
            s.bind(2, kInt);
            s.bind(3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            s.bind(2, kFloat);
            s.bind(3, static_cast<double>(*f));
        } else {
            s.bind(2, kString);
            s.bind(3, std::get<std::string>(value));
        }
    });
}

bool Store::Remove(std::string_view key, std::string& error) {
    return Run(remove_, error, [&](SQLite::Statement& s) { s.bind(1, std::string(key)); });
}

bool Store::RemoveAll(std::string& error) {
    return Run(removeAll_, error, [](SQLite::Statement&) {});
}

bool Store::Checkpoint(std::string& error) {
    try {
        db_.exec("PRAGMA wal_checkpoint(PASSIVE)");
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace engine::prefs
