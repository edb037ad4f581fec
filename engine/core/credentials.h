#pragma once
// Secrets (passwords) kept apart from the ordinary stored settings: one file in the data
// folder that only the user can read (mode 0600), replaced atomically on every change. A
// store that cannot be read is never overwritten: Set then fails and Get finds nothing.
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
