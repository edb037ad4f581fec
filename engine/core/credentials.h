#pragma once
// Secrets (passwords) kept apart from the ordinary stored settings: one file in the data
// folder that only the user can read (mode 0600, fixed with a warning when it was wider),
// replaced atomically on every change. A damaged file gives every entry still readable and
// is kept beside the store ("credentials.json.unreadable", then ".unreadable2", ...); one
// that cannot be read at all is never overwritten: Set then fails and Get finds nothing.
#include <optional>
#include <string>

namespace engine {

class Credentials {
  public:
    // False when the secret could not be stored.
    static bool Set(const std::string& key, const std::string& secret);
    static std::optional<std::string> Get(const std::string& key);
    static void Delete(const std::string& key);
    static void DeleteAll();
};

}  // namespace engine
