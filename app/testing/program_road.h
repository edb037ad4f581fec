#pragma once
// The player's road through the program as it starts up (the services and scenes that
// main() installs, the built-in content store), for the end-to-end tests and the road's
// benchmark: boot, sign-in, the main menu, a tap on a
// level's tile, every difference found by taps at the places its level file gives, the
// level's end and the way back to the menu. One road for every backend: the engine and
// the way a tap reaches it are handed in.
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/testing/harness.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class MyGridItemViewsHolder;
class scr;

namespace road {

namespace fs = std::filesystem;

// The level the road plays: a normal game with no next level, so its end leads back to
// the menu. Its tile shows the level's title.
inline constexpr const char* kLevel = "CITY-4";
inline constexpr const char* kLevelTitle = "Station";
inline constexpr const char* kScene = "CITY";

// The content the build made (sounds, fonts, the content store).
fs::path BuiltContent();
// The level file of kLevel in a content store folder.
fs::path LevelFile(const fs::path& store);

// The program's start-up on an engine that has its systems installed: the game's services
// (the embedded cloud on the data folder, the content store address), the scenes. And the
// reset that undoes it, as the program's end does.
void InstallProgram();
// The same on another content folder (a copy the test changes).
void InstallProgram(const fs::path& content);
void ResetProgram();
// Points the engine at a data folder of the test's own, which outlives one start of the
// program, so that the next start finds what this one left.
void UseDataFolder(const fs::path& folder);

// One difference of a level file: its id and key frames.
struct Difference {
    int id = 0;
    bool bonus = false;
    float width = 0, height = 0;
    struct Key {
        int frame;
        float x, y;
    };
    std::vector<Key> keys;
    // Where its tracker is at a frame of the level, linear between key frames.
    engine::Vec2 At(int frame) const;
};
// The differences in use in a level file.
std::vector<Difference> ReadDifferences(const fs::path& levelFile);

class Road {
  public:
    using TapFn = std::function<void(engine::Vec2)>;
    Road(engine::Engine& engine, TapFn tap);

    // Frames until the predicate holds, waiting for the workers' jobs before each frame; real
    // seconds bound it.
    bool Until(const std::function<bool()>& predicate, double realSeconds = 120);
    // Frames for this much game time.
    void RunFor(double seconds);
    void Tap(engine::Vec2 screenPoint) { tap_(screenPoint); }

    // The scenes loaded so far, each once, in the order they first were.
    const std::vector<std::string>& ScenesSeen() const { return scenes_; }
    // Until the game's writes (cloud calls, files) are done, as before the program ends.
    void Settle();

    // The first scene loaded, until the main menu runs with its tiles.
    bool BootToMenu();
    bool MenuRunning() const;
    // The tile that shows this text, among the grid's cells on the screen.
    MyGridItemViewsHolder* Tile(const std::string& text) const;
    static engine::Vec2 CentreOf(const MyGridItemViewsHolder& tile);
    // The tiles' level codes in grid order (fillers and the information tile left out).
    std::vector<std::string> TileCodes() const;

    // A tap on the level's tile, until the level plays.
    bool OpenLevel(const std::string& title);
    scr* Play() const;
    bool Playing() const;
    // The screen point of a difference's centre on a half (0 first, 1 second) at the frame
    // playing now.
    engine::Vec2 ScreenOf(const Difference& d, int half) const;
    // Taps each difference on the second half where the level file says it is now; true when
    // each tap was counted as a find.
    bool FindAll(const std::vector<Difference>& diffs);
    bool LevelFinished() const;
    // After the level's end, until the menu runs again.
    bool BackToMenu();
    // The letters the title banner shows.
    static std::string TitleLetters();

  private:
    void NoteScenes();

    engine::Engine& engine_;
    TapFn tap_;
    std::vector<std::string> scenes_;
};

// One start of the program on a data folder (UseDataFolder), in a headless engine with the
// device profile given, as main() makes it; the program ends, its writes done, when it goes.
struct HeadlessStart {
    explicit HeadlessStart(const fs::path& data, const std::string& deviceProfile = "desktop");
    ~HeadlessStart();

    engine::testing::Harness h;
    Road road;
};

}  // namespace road
