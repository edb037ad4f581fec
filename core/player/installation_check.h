#pragma once
// Run at the start of every sign-in: compares the build version with the one that last ran
// on this device ("CurrentVersion") and clears what an older version left that the new one
// cannot use: the video folder on a first run and on the change to 1.06, the stored list of
// e-mail users on a change to 1.22 or later.
#include <optional>
#include <string>
#include <vector>

class InstallationCheck {
  public:
    static void CheckThisInstallationVersion();

    // "1.100" as {1, 100}; nothing when a part is not a whole number (a text such as "dev").
    static std::optional<std::vector<long long>> VersionParts(const std::string& version);
    // Compared part by part, missing parts as 0: "1.100" is after "1.22". False for a version
    // that is not made of numbers.
    static bool VersionAtLeast(const std::string& version, const std::string& minimum);
};
