#pragma once
// Stored settings: string, int and float values by key, kept in one SQLite file and
// cached in memory so reading a value every frame costs a map look-up.
//
// Values are typed: reading a key stored as another type gives the default. Every Set is
// written through at once (WAL journal, one autocommitted statement), so a value survives
// a restart and a crash of the process as soon as Set returns. Save() additionally
// checkpoints the journal into the main file with a sync, which makes the values safe
// from a power cut too; calling it is never needed for a restart.
//
// Meant for the main thread; the calls are guarded by a mutex all the same.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
  public:
    // Uses this file from now on (closing the one in use). Returns false when the file
    // cannot be opened (locked by another process, a folder in its place, ...): the values
    // then live in memory, and every later change and Save tries the file again and, once
    // it opens, writes the changes of the session over what the file holds.
    // A damaged file is repaired at open: see TakeDamageReport.
    // Using Prefs before any Open opens Paths::DataDir()/"prefs.sqlite".
    static bool Open(const std::filesystem::path& path);
    // Closes the file and forgets the cache; the next use opens the default file.
    static void Close();

    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int def = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static void SetFloat(std::string_view key, float value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    // True while the file could not be opened and changes wait in memory.
    static bool InMemoryOnly();
    // True when this session's values may lack some the player had: the file was damaged or
    // unusable and started afresh, or could not be opened at all. A missing value then does
    // not mean a first start.
    static bool StartedOver();
    // Once after an open found the file damaged (and moved it aside, keeping every value it
    // could read): the text to tell the player; "" otherwise. The engine shows no dialogs,
    // so the game polls this and shows it.
    static std::string TakeDamageReport();
};

}  // namespace engine
