// The program's own road from the boot scene through the sign-in to the switch to the main
// menu, with the start-up wiring the program installs (in-process cloud on the data folder,
// the boot scene's music player on the built-in clips): the sounds reach the headless audio
// recorder at the player's stored volumes. And the program itself run headless on a fresh
// data folder.
#include "account/unity_analytics.h"
#include "app/game_services.h"
#include "app/scenes.h"
#include "core/app/app.h"
#include "core/app/main_menu.h"
#include "core/dialogs/dialog_app_calls.h"
#include "core/player/user_sound_settings.h"
#include "core/services/player_record_services.h"
#include "core/services/services.h"
#include "core/settings/content_store_address.h"
#include "core/sound/music_player.h"
#include "data/cloud_client/cloud_platform.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "data/cloud_client/google_cloud_functions.h"
#include "engine/audio/audio_recorder.h"
#include "engine/audio/audio_system.h"
#include "engine/core/device.h"
#include "engine/core/paths.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "engine/ui/systems.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace {

namespace fs = std::filesystem;
constexpr const char* kMainMenu = "Zarvo Main Menu";

// The built-in content with the sample menu that the local cloud serves on a fresh data
// folder.
fs::path MakeContent(const fs::path& dir) {
    fs::create_directories(dir);
    fs::copy(fs::path(ZARVO_BINARY_DIR) / "content", dir,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(ZARVO_FIXTURES_DIR) / "menu_system_small.json",
                  dir / "Menu Exp Live.json", fs::copy_options::overwrite_existing);
    return dir;
}

// The game's class-wide fields (App::ResetClassState) and the program's services.
void ResetAll() {
    App::ResetClassState();
    zarvo::CloseGameCloud();  // its database is in the harness's folder, which goes
    App::RegisterDbAccess(nullptr);
    App::signInServices() = {};
    App::gameServices() = {};
    engine::Scenes::ClearRegistrations();
}

class ProgramRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAll();
        ::setenv("ZARVO_CONTENT_ROOT", "http://127.0.0.1:9/", 1);
        engine::Paths::SetContentDir(MakeContent(h.dataDir() / "content"));
        engine::ui::InstallSystems(h.engine());
        zarvo::InstallGameServices();
        zarvo::RegisterScenes();
        recorder = engine::audio::Recorder();
        ASSERT_NE(recorder, nullptr);
    }
    void TearDown() override {
        ResetAll();
        ::unsetenv("ZARVO_CONTENT_ROOT");
        engine::Paths::SetContentDir({});
        engine::Device::Reset();
    }

    // The switch to the main menu was asked for and made (or found missing in this build).
    bool AtTheMainMenuSwitch() const {
        auto last = engine::Scenes::LastLoad();
        return last && last->sceneName == kMainMenu && last->isDone;
    }
    std::vector<engine::AudioEvent> Plays(const std::string& clip) const {
        std::vector<engine::AudioEvent> out;
        for (const auto& e : recorder->Events(engine::AudioAction::Play))
            if (e.clip == clip)
                out.push_back(e);
        return out;
    }

    engine::testing::Harness h;
    engine::AudioRecorder* recorder = nullptr;
};

TEST_F(ProgramRoadTest, TheMenuMusicAndAppStartPlayAtTheStoredVolumesThroughTheSignIn) {
    UserSettingsSoundSettings stored;
    stored.MusicVolume = 40;
    stored.SoundsVolume = 70;
    stored.SaveToPrefs(true);  // the device's last sound settings

    engine::Scenes::Load(zarvo::FirstScene());
    ASSERT_TRUE(h.RunUntil([this] { return AtTheMainMenuSwitch(); }, 120))
        << "the first start did not reach the main menu";
    auto music = Plays("MenuMusic");
    ASSERT_FALSE(music.empty());
    EXPECT_FLOAT_EQ(music.front().volume, 0.4f);
    EXPECT_TRUE(music.front().loop);
    auto start = Plays("AppStart");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_FLOAT_EQ(start.front().volume, 0.7f);

    // The player keeps those volumes in the cloud; the next sign-in takes them over and the
    // music plays on at them.
    App::US->SS = stored;
    App::US->SS.SaveSoundSettingstoGS();
    ASSERT_TRUE(h.RunUntil([] { return GoogleCloudFunctions::PendingCalls() == 0; }, 60));
    recorder->Clear();
    App::ReLogin(nullptr, LoginMenuType::DefaultLogin, false, true);
    ASSERT_TRUE(h.RunUntil([] { return engine::Scenes::LastLoad()->sceneName != kMainMenu; }, 5));
    ASSERT_TRUE(h.RunUntil([this] { return AtTheMainMenuSwitch(); }, 120));
    EXPECT_EQ(App::US->SS.MusicVolume, 40) << "the player's settings came from the cloud";
    ASSERT_TRUE(MusicPlayer::MusicSource);
    EXPECT_TRUE(MusicPlayer::MusicSource->isPlaying());
    EXPECT_FLOAT_EQ(MusicPlayer::MusicSource->volume(), 0.4f);
    EXPECT_EQ(Plays("AppStart").size(), 1u) << "again at the second sign-in's start";
}

TEST(ZarvoHeadlessTest, AFreshDataFolderReachesTheMainMenu) {
    engine::testing::Harness h;  // a temporary folder for the run's data
    const fs::path data = h.dataDir() / "fresh";
    // The program's own built-in content; the content store is a closed port here.
    const std::string cmd = "ZARVO_CONTENT_ROOT=http://127.0.0.1:9/ " + std::string(ZARVO_EXE) +
                            " --headless --frames 900 --data '" + data.string() + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512] = {};
    std::string out;
    while (fgets(buf, sizeof buf, p))
        out += buf;
    EXPECT_EQ(pclose(p), 0);
    EXPECT_TRUE(std::regex_search(out, std::regex("scenes: .*Zarvo Main Menu\n$"))) << out;
    EXPECT_EQ(out.find("not in this build"), std::string::npos) << out;
}

}  // namespace
