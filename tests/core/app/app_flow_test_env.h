#pragma once
// A headless run for App's level loading, scene switching, account and exit operations:
// every service of the higher subsystems that App calls is replaced by a recorder, so the
// tests see what App asked for, in which order and with which values.
//
// core_tests links neither the content loader nor the play scene, so this file gives the
// two records App only holds pointers to (CurrentGame, GameLog) a stand-in definition that
// keeps what made them. Never include it in a program that links those subsystems.
#include "core/app/app.h"
#include "core/app/main_menu.h"
#include "core/records/user_audit.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/testing/harness.h"
#include "engine/testing/log_capture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CurrentGame {
  public:
    App::CurrentGameRequest request;
    int CGLT = -1;            // made by type
    std::string PlayerVideo;  // made for one of the player's videos
};

class GameLog {
  public:
    int serial = 0;
};

namespace appflow {

inline engine::testing::HarnessOptions Options() {
    engine::testing::HarnessOptions o;
    o.stepMicros = 50000;  // 0.05 s a frame
    return o;
}

class AppFlowTest : public ::testing::Test {
  protected:
    AppFlowTest() : h(Options()) {}

    void SetUp() override {
        savedGame = App::gameServices();
        savedSignIn = App::signInServices();
        Clean();
        Install();
        for (const char* scene :
             {"Zarvo Main Menu", "Main Game", "Moszel", "Initial Login", "ADs Test Scene"})
            h.Register(scene, [this, scene](engine::Scene&) { built.push_back(scene); });
        h.LoadScene("Zarvo Main Menu");
        built.clear();
    }
    void TearDown() override {
        Clean();
        App::gameServices() = savedGame;
        App::signInServices() = savedSignIn;
    }
    static void Clean() {
        App::ResetClassState();
        MainMenu::ResetClassState();
    }

    // Recorders in place of the content loader, play scene, menu and sign-in services.
    void Install() {
        auto& g = App::gameServices();
        g = {};
        g.MakeCurrentGame = [this](const App::CurrentGameRequest& r) {
            requests.push_back(r);
            auto game = std::make_shared<CurrentGame>();
            game->request = r;
            return game;
        };
        g.MakeCurrentGameOfType = [](int CGLT) {
            auto game = std::make_shared<CurrentGame>();
            game->CGLT = CGLT;
            return game;
        };
        g.MakePlayerVideoGame = [this](const std::string& id) -> std::shared_ptr<CurrentGame> {
            if (!playerVideos.contains(id))
                return nullptr;
            auto game = std::make_shared<CurrentGame>();
            game->PlayerVideo = id;
            return game;
        };
        g.StartCurrentGameDownloads = [this](App& app) { downloads.push_back({&app, App::CG}); };
        g.MakeGameLog = [this] {
            auto log = std::make_shared<GameLog>();
            log->serial = ++gameLogs;
            return log;
        };
        g.ClearLocalVidDir = [this] { ++videoFolderCleared; };
        g.ClearCacheCheck = [this] { ++cacheChecks; };
        g.TitleSetToLarge = [this] { ++titleGrown; };
        g.ClearImagePool = [this] { ++imagePoolCleared; };

        auto& s = App::signInServices();
        s = {};
        s.CreateAndSendGameStartEndEventLog = [this](bool start) { gameEvents.push_back(start); };
        s.CreateAndSendLevelStartEndEventLog = [this](const std::string& code, bool start) {
            levelEvents.emplace_back(code, start);
        };
        s.LevelStart = [this](const std::string& name) { levelStarts.push_back(name); };
        s.ShowEndVideo = [this](std::function<void()> closed) {
            ++endVideos;
            closed();
        };
    }

    bool Loaded(const std::string& scene) const { return engine::Scenes::IsLoaded(scene); }

    engine::testing::Harness h;
    App::GameServices savedGame;
    App::SignInServices savedSignIn;

    std::vector<std::string> built;  // scenes built, in order
    std::vector<App::CurrentGameRequest> requests;
    std::set<std::string> playerVideos;
    struct Download {
        App* app;
        std::shared_ptr<CurrentGame> game;
    };
    std::vector<Download> downloads;
    int gameLogs = 0, videoFolderCleared = 0, cacheChecks = 0, titleGrown = 0, imagePoolCleared = 0,
        endVideos = 0;
    std::vector<bool> gameEvents;
    std::vector<std::pair<std::string, bool>> levelEvents;
    std::vector<std::string> levelStarts;
};

}  // namespace appflow
