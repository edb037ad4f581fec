#pragma once
// The SQLite file behind Prefs: one table of typed key-value rows. Each write is its own
// autocommitted statement, so it is in the file (its WAL) once the call returns and
// survives a crash of the process. Internal to engine/prefs: use engine::Prefs.
// internal: engine/prefs
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine::prefs {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

// What opening found wrong with a damaged or unusable file and did about it.
struct Repair {
    bool damaged = false;
    std::size_t recovered = 0;       // rows read back out of it into the new file
    std::filesystem::path moved_to;  // where the damaged file now is ("" when it could not move)
    // Why the file could not be opened at all ("" when it opened but was damaged).
    std::string unusable;
};

class Store {
  public:
    // Opens or creates the file, waiting up to `busy_ms` for another process's lock. A file
    // that SQLite's quick check finds damaged has every row it can still read taken out
    // (by scans both ways and by look-ups of each key its index still names), is moved
    // aside under a name no earlier one has ("<name>.bad", "<name>.bad2", ...), and a new
    // file is started with those rows; `repair` says so. A file that cannot be opened for
    // another reason than another process's lock (a folder in its place, no permission) is
    // moved aside the same way. Empty with the reason in `error` when no file can be used
    // (locked, a folder that cannot be written, no room).
    static std::unique_ptr<Store> Open(const std::filesystem::path& path, std::string& error,
                                       Repair* repair = nullptr, int busy_ms = 2000);

    // Every stored row; rows of an unknown type are skipped.
    Values LoadAll();

    // Each returns false (with the reason in `error`) when SQLite failed.
    bool Put(std::string_view key, const Value& value, std::string& error);
    bool Remove(std::string_view key, std::string& error);
    bool RemoveAll(std::string& error);
    // Moves the WAL into the main file, with the file system synced on the way.
    bool Checkpoint(std::string& error);

  private:
    Store(const std::filesystem::path& path, int busy_ms);
    bool Run(SQLite::Statement& statement, std::string& error,
             const std::function<void(SQLite::Statement&)>& bind);

    SQLite::Database db_;
    SQLite::Statement put_;
    SQLite::Statement remove_;
    SQLite::Statement removeAll_;
};

}  // namespace engine::prefs
