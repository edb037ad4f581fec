#pragma once
// What the player's records ask of services built elsewhere: analytics (the sign-in and
// analytics subsystem) and the music player. Each service registers its function at
// start-up; an empty function means the service is not there and the call does nothing,
// as in tests and tools that run without it.
#include <functional>

struct UserSettingsSoundSettings;

struct PlayerRecordServices {
    // Reports the player's total score and completed levels to analytics.
    static inline std::function<void(int Score, int LevelCount)> PostScore;
    // Gives the sound settings to the music player, which then starts the menu music
    // without restarting it.
    static inline std::function<void(const UserSettingsSoundSettings& SS)> ApplySoundSettings;
};
