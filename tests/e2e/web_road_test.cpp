// layers: also tests/engine (a data folder of the test's own, from the window tests' fixture)
// The same road with the content store served over HTTP by the local web store on
// 127.0.0.1: the level's video answers only half of itself, so the level ends in the
// play scene's video error and its dialog, and nothing of the broken download is kept in
// the download cache. "Close" leads back to the menu; once the store answers whole again, a
// second tap on the tile downloads the video, caches it and plays the level to its end.
#include "app/testing/program_road.h"
#include "core/app/app.h"
#include "core/dialogs/dialog.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/net/testing/local_web_store.h"
#include "engine/testing/harness.h"
#include "engine/ui/label.h"
#include "engine/ui/systems.h"
#include "engine/ui/testing.h"
#include "play/scr.h"
#include "tests/engine/backend/sdl/sdl_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

using road::Road;
namespace fs = std::filesystem;
namespace uit = engine::ui::testing;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The level's videos in every quality the store has, plain and packaged, as paths of the
// store.
std::vector<std::string> VideoPaths() {
    std::vector<std::string> paths;
    const fs::path folder = road::BuiltContent() / road::kScene / road::kLevel;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("level-"))
            continue;
        paths.push_back(std::string(road::kScene) + "/" + road::kLevel + "/" + name);
    }
    return paths;
}

// The files in a folder and below it, by name.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file())
            names.push_back(it->path().filename().string());
    return names;
}

class WebRoad : public ::testing::Test {
  protected:
    WebRoad()
        : store(road::BuiltContent()), road(h.engine(), [this](engine::Vec2 p) { h.Tap(p); }) {
        ::setenv("ZARVO_CONTENT_ROOT", store.Url("").c_str(), 1);
        road::UseDataFolder(data.path());
        road::ResetProgram();
        engine::ui::InstallSystems(h.engine());
        road::InstallProgram();
    }
    ~WebRoad() override {
        store.ResetSwitches();
        road.Settle();
        road::ResetProgram();
        ::unsetenv("ZARVO_CONTENT_ROOT");
    }

    bool VideoFailed() const {
        const scr* play = road.Play();
        return play && play->Initialised == GMProgressStatus::VidLoadFailed;
    }
    // What the cache holds of the level's videos: index entries and files.
    std::vector<std::string> CachedVideos() const {
        std::vector<std::string> found;
        for (const auto& path : VideoPaths()) {
            const std::string name = fs::path(path).filename().string();
            if (VidDownLoadManager::InList(name))
                found.push_back("index: " + name);
        }
        for (const auto& name : FilesIn(data.path()))
            if (name.find(road::kLevel) != std::string::npos)
                found.push_back("file: " + name);
        return found;
    }

    sdltest::TempDir data;
    engine::testing::Harness h;
    engine::testing::LocalWebStore store;
    Road road;
};

TEST_F(WebRoad, AVideoDroppedHalfWayEndsInTheErrorDialogCachesNothingAndPlaysOnTheRetry) {
    ASSERT_TRUE(road.BootToMenu());
    ASSERT_NE(road.Tile(road::kLevelTitle), nullptr);
    EXPECT_GE(store.RequestCount("CITY/CITY.jpg"), 1) << "the icons come from the web store";
    for (const auto& path : VideoPaths())
        store.SetDropHalfway(true, path);

    road.Tap(Road::CentreOf(*road.Tile(road::kLevelTitle)));
    ASSERT_TRUE(road.Until([this] { return VideoFailed(); }))
        << "status " << (road.Play() ? static_cast<int>(road.Play()->Initialised) : -1);
    int videoRequests = 0;
    for (const auto& path : VideoPaths())
        videoRequests += store.RequestCount(path);
    EXPECT_EQ(videoRequests, 1) << "one download, given up when the answer broke off";
    // Half the video is more than the smallest size that counts: a broken transfer, which
    // fails the current game.
    EXPECT_EQ(App::LastGameErrorStatus, GMGameError::VidDataLoadFailed);
    // The dialog names the error; "Close" leaves the level.
    const scr* play = road.Play();
    ASSERT_TRUE(play->VidErrorDlg);
    engine::Object* dialog = play->VidErrorDlg->object();
    EXPECT_TRUE(
        dialog->FindDescendant("Message")->GetComponent<engine::ui::Label>()->text.starts_with(
            std::string("Unfortunately could not play the video.\n") +
            GMGameErrorName(App::LastGameErrorStatus)));
    road.Settle();
    EXPECT_EQ(CachedVideos(), std::vector<std::string>{}) << "nothing of the broken download";

    ASSERT_TRUE(uit::Press("Close"));
    ASSERT_TRUE(road.BackToMenu());

    // The retry: the store answers whole again.
    store.ResetSwitches();
    ASSERT_TRUE(road.OpenLevel(road::kLevelTitle)) << "the second tap plays the level";
    const auto diffs = road::ReadDifferences(road::LevelFile(road::BuiltContent()));
    ASSERT_TRUE(road.FindAll(diffs));
    ASSERT_TRUE(road.BackToMenu());
    road.Settle();
    // The cached video is the store's, byte for byte.
    const auto cached = CachedVideos();
    ASSERT_FALSE(cached.empty());
    bool same = false;
    for (const auto& path : VideoPaths()) {
        const std::string name = fs::path(path).filename().string();
        if (VidDownLoadManager::InList(name))
            same = ReadAll(VidDownLoadManager::GetFullName(name)) ==
                   ReadAll(road::BuiltContent() / path);
    }
    EXPECT_TRUE(same) << ::testing::PrintToString(cached);
}

}  // namespace
