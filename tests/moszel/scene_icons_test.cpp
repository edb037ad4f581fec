// layers: also tests/menu (the icons are the pictures the menu tests serve from the local store)
// The scene-icon registry: icons read from the download cache or downloaded from the local
// web store once and handed to every image that waits, a missing icon, the look-ups by
// code and by file, and the first screen's download count in the connecting display.
#include "moszel/scene_icon_manager.h"

#include "moszel/mz_grid_setup.h"

#include "core/app/app.h"
#include "core/boot/connecting_panel_builder.h"
#include "core/boot/connecting_text.h"
#include "core/menu_system/menu_system.h"
#include "core/menu_system/menu_system_file_locations.h"
#include "core/records/error_log.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/object.h"
#include "engine/net/testing/local_web_store.h"
#include "engine/testing/harness.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/builders.h"
#include "menu/menu_scene_display.h"
#include "tests/menu/menu_scene_env.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace ui = engine::ui;

class SceneIconsTest : public ::testing::Test {
  protected:
    SceneIconsTest() : store(h.dataDir() / "store") {
        VidDownLoadManager::Initialise();
        App::MS = std::make_shared<MenuSystem>();
        App::MS->OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
        App::MS->OverrideDirLocations->RootDir = store.Url("");
        App::MS->OverrideDirLocations->RootDirExt = "Live";
        ErrorLog::SendToAnalytics = [this](const ErrorLog& e) { errors.push_back(e); };
    }
    // An icon of the video-grid game's levels in the store's folder "MOSZEL", w pixels wide.
    void Serve(const std::string& code, int w) {
        menu_test::WriteIcon(store.Root() / "Live" / "MOSZEL" / (code + ".jpg"), {1, 0, 0, 1}, w);
    }
    // The same icon put into the download cache, and the wait for its file.
    void Cache(const std::string& code, int w) {
        const fs::path made = h.dataDir() / (code + ".png");
        menu_test::WriteIcon(made, {0, 0, 1, 1}, w);
        std::ifstream in(made, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        auto write = VidDownLoadManager::StoreVideo(bytes, code + ".jpg", 0, true, true);
        ASSERT_TRUE(write);
        ASSERT_TRUE(h.RunUntilWorkDone([&] { return write->Finished; }));
        ASSERT_TRUE(write->Succeeded);
    }
    ui::Image* NewImage(const std::string& name) {
        return ui::CreateImage(name, engine::Object::Create(name + "Holder"));
    }
    bool Loaded(const std::shared_ptr<SceneIcon>& icon) {
        return h.RunUntilWorkDone([&] {
            return icon->Initialised == enumLoadStatus::Ready ||
                   icon->Initialised == enumLoadStatus::Failed;
        });
    }
    static int WidthOf(const ui::Image* image) {
        return image->texture ? image->texture->width() : 0;
    }

    engine::testing::Harness h;
    engine::testing::LocalWebStore store;
    std::vector<ErrorLog> errors;
};

TEST_F(SceneIconsTest, AnIconComesFromTheCacheOrTheStoreOnceForEveryImageThatWaits) {
    Cache("CACHED", 20);
    Serve("CACHED", 21);
    Serve("WEB", 30);

    // The cache lists it: read from the cache's file, the store never asked.
    ui::Image* cachedIcon = NewImage("CachedIcon");
    ui::Image* reflection = NewImage("Reflection");
    auto cached = SceneIconManager::GetSetSceneIcon("CACHED", cachedIcon, "MOSZEL");
    EXPECT_TRUE(cached->IsCached);
    EXPECT_EQ(cached->SceneIconFileName, VidDownLoadManager::GetFullName("CACHED.jpg"));
    SceneIconManager::StartLoad(cached, reflection, false);
    ASSERT_TRUE(Loaded(cached));
    EXPECT_EQ(cached->Initialised, enumLoadStatus::Ready);
    EXPECT_EQ(WidthOf(cachedIcon), 20);
    EXPECT_EQ(WidthOf(reflection), 20) << "the extra image gets the picture too";
    EXPECT_EQ(store.TotalRequests(), 0);

    // Not cached: from the web folder of "MOSZEL". A second image registered while it loads
    // waits for the same download; one registered once it is there gets it at once.
    ui::Image* first = NewImage("First");
    ui::Image* second = NewImage("Second");
    ui::Image* gone = NewImage("Gone");
    first->object()->SetActive(false);
    auto web = SceneIconManager::GetSetSceneIcon("WEB", first, "MOSZEL");
    EXPECT_FALSE(web->IsCached);
    EXPECT_EQ(web->SceneIconFileName, store.Url("Live/MOSZEL/WEB.jpg"));
    SceneIconManager::StartLoad(web, nullptr, false);
    h.RunFrames(1);
    EXPECT_EQ(SceneIconManager::GetSetSceneIcon("WEB", second, "MOSZEL"), web);
    EXPECT_EQ(SceneIconManager::GetSetSceneIcon("WEB", gone, "MOSZEL"), web);
    engine::Destroy(gone->object()->parent());  // its scene went while the icon came
    SceneIconManager::StartLoad(web, nullptr, false);
    ASSERT_TRUE(Loaded(web));
    h.RunFrames(3);
    EXPECT_EQ(web->Initialised, enumLoadStatus::Ready);
    EXPECT_EQ(WidthOf(first), 30);
    EXPECT_TRUE(first->object()->activeSelf()) << "a waiting image is shown";
    EXPECT_EQ(WidthOf(second), 30);
    EXPECT_TRUE(web->ListImages.empty());
    ui::Image* later = NewImage("Later");
    SceneIconManager::GetSetSceneIcon("WEB", later, "MOSZEL");
    EXPECT_EQ(WidthOf(later), 30);
    EXPECT_EQ(store.TotalRequests(), 2) << "two routines on a loading icon ask twice, no more";
    EXPECT_EQ(SceneIconManager::DownloadingCount, 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneIconsTest, AMissingIconDisablesItsImagesAndIsRecorded) {
    struct Case {
        const char* code;
        const char* error;  // in the debug line
        bool recorded;
    };
    const Case cases[] = {
        {"MISSING", "HTTP 404", true},
        {"a/../b", "Local icon File not found", false},  // never becomes a path or an address
    };
    for (const Case& c : cases) {
        errors.clear();
        engine::testing::LogCapture log;
        ui::Image* image = NewImage(std::string("Icon") + c.code);
        auto icon = SceneIconManager::GetSetSceneIcon(c.code, image, "MOSZEL");
        SceneIconManager::StartLoad(icon, nullptr, false);
        ASSERT_TRUE(Loaded(icon)) << c.code;
        h.RunFrames(2);
        EXPECT_EQ(icon->Initialised, enumLoadStatus::Failed) << c.code;
        EXPECT_FALSE(image->enabled()) << c.code;
        EXPECT_FALSE(icon->wwwtexture) << c.code;
        EXPECT_TRUE(log.Contains("load icon file error ------")) << c.code;
        EXPECT_TRUE(log.Contains(c.error)) << c.code;
        ASSERT_EQ(errors.size(), c.recorded ? 1u : 0u) << c.code;
        if (c.recorded) {
            EXPECT_EQ(errors[0].EventName, "Icon Download");
            EXPECT_EQ(errors[0].EventType, "Icon");
        }
    }
    EXPECT_EQ(store.TotalRequests(), 1);
}

TEST_F(SceneIconsTest, IconsAreFoundByTheirWholeCodeAndFileName) {
    for (const char* code : {"RARUREZI", "GIRA"})
        SceneIconManager::GetSetSceneIcon(code, nullptr, "MOSZEL");
    struct Case {
        const char* asked;
        const char* byCode;  // the entry's code, "" for none
        const char* byFile;
    };
    const Case cases[] = {
        {"RARUREZI", "RARUREZI", ""},     {"GIRA", "GIRA", ""}, {"REZI", "", ""}, {"RARU", "", ""},
        {"RARUREZI.jpg", "", "RARUREZI"}, {"REZI.jpg", "", ""}, {"", "", ""},
    };
    for (const Case& c : cases) {
        auto byCode = SceneIconManager::FindSceneCode(c.asked);
        EXPECT_EQ(byCode ? byCode->SceneCode : "", c.byCode) << c.asked;
        auto byFile = SceneIconManager::FindFileLoad(c.asked);
        EXPECT_EQ(byFile ? byFile->SceneCode : "", c.byFile) << c.asked;
    }
    EXPECT_EQ(SceneIconManager::FindFileLoad(store.Url("Live/MOSZEL/GIRA.jpg")),
              SceneIconManager::FindSceneCode("GIRA"));
    EXPECT_EQ(SceneIconManager::ReadyFilesCount(), 0);
    SceneIconManager::CheckFiles();
    EXPECT_FALSE(SceneIconManager::AllFilesLoaded);
    SceneIconManager::ResetManager();
    EXPECT_TRUE(SceneIconManager::AllFilesLoaded);
}

TEST_F(SceneIconsTest, TheFirstScreensDownloadCountShowsWhileThereAreAny) {
    CreateConnectingPanel();
    engine::Object::Create("MenuScreen")->AddComponent<MenuSceneDisplay>();
    h.RunFrames(1);
    connectingtext* panel = connectingtext::instance.get();
    ASSERT_TRUE(panel);
    auto shown = [&] { return panel->ConnectText ? panel->ConnectText->text : std::string(); };
    auto other = [&] { panel->SetConnectingText("Other"); };

    other();
    SceneIconManager::SetConnectDownloadText();
    EXPECT_TRUE(shown().starts_with("Other")) << "no first-screen download: nothing shown";
    SceneIconManager::InitialDownloadingCount = 1;
    MZGridTiles().SetConnectDownloadText();  // as the main menu's grid builders ask it
    EXPECT_TRUE(shown().starts_with("Downloads: 1")) << shown();
    SceneIconManager::InitialDownloadingCount = 0;
    SceneIconManager::SetConnectDownloadText();
    EXPECT_TRUE(shown().starts_with("Downloads: 0")) << shown();
    other();
    SceneIconManager::SetConnectDownloadText();
    EXPECT_TRUE(shown().starts_with("Other")) << "the fall to 0 shows once";
}

}  // namespace
