#pragma once
// The built-in texts of the game, looked up by key.
#include <string>

class Language {
  public:
    // The text of the key, or "Not Found".
    static std::string GetText(const std::string& key);
};
