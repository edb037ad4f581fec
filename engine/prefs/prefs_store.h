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

class Store {
  public:
    // Opens or creates the file. A file that is not a database (damaged) is moved aside
    // as "<name>.bad" and started afresh, so the game keeps its settings from then on.
    // Empty with the reason in `error` when the file cannot be used.
    static std::unique_ptr<Store> Open(const std::filesystem::path& path, std::string& error);

    // Every stored row; rows of an unknown type are skipped.
    Values LoadAll();

    // Each returns false (with the reason in `error`) when SQLite failed.
    bool Put(std::string_view key, const Value& value, std::string& error);
    bool Remove(std::string_view key, std::string& error);
    bool RemoveAll(std::string& error);
    // Moves the WAL into the main file, with the file system synced on the way.
    bool Checkpoint(std::string& error);

  private:
    explicit Store(const std::filesystem::path& path);
    bool Run(SQLite::Statement& statement, std::string& error,
             const std::function<void(SQLite::Statement&)>& bind);

    SQLite::Database db_;
    SQLite::Statement put_;
    SQLite::Statement remove_;
    SQLite::Statement removeAll_;
};

}  // namespace engine::prefs
