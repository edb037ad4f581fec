#pragma once
// The few texts the program shows from its own code (dialog titles, hint messages, the
// information buttons' texts), in English, addressed by upper-case keys. The downloaded
// settings may add entries or replace built-in ones (CurrentSettings::AddToLangDict), so the
// wording can change without a new build. The table is built by the first lookup from the
// settings in force then; later settings do not rebuild it.
#include <map>
#include <string>
#include <vector>

class Language {
  public:
    // The built-in entries, each "KEY-text": the key is the part before the first "-".
    static const std::vector<std::string> Inbuilt;
    // The table in use: key to text; keys compare exactly (case-sensitive).
    static inline std::map<std::string, std::string> InbuiltDict;
    // True once the table has been built.
    static inline bool Init = false;

    // The text for the key, or "Not Found". The first call builds the table.
    static std::string Text(const std::string& textCode);
    // The same lookup under the name older callers use.
    static std::string GetText(const std::string& key) { return Text(key); }

    // Rebuilds the table: the built-in entries, then the settings' AddToLangDict.
    static void Initialise();
    // Adds "KEY-text" entries in order; a later entry replaces an earlier one of the same
    // key. Entries that are empty, hold no "-" or begin with "-" are skipped. Sets Init.
    static void SetupDict(const std::vector<std::string>& AddToDict);

    // An empty table, not built (a new run; used by tests).
    static void ResetClassState();
};
