// layers: also tests/play publishing (the play scene's test set-up, and the admin screen)
// The maker's road, from the admin screen's controls to a level the game plays: the menu
// system built from its source list and merged with the level file, the level's master
// encoded by the production script with HandBrakeCLI and checked (ffprobe and the engine's
// player), the development tree published by the web check's copy script into a web store
// on 127.0.0.1 that takes uploads, and the play scene then playing the level from that
// store. The master is one second at low resolution, so the encode stays quick.
#include "engine/core/process.h"
#include "engine/ui/testing.h"
#include "publishing/admin_handbrake.h"
#include "publishing/admin_scene_builder.h"
#include "publishing/admin_screen.h"
#include "tests/play/play_scene_test_env.h"

namespace playscene {
namespace {

namespace uit = engine::ui::testing;

class MakerRoad : public PlaySceneTest {
  protected:
    void SetUp() override {
        h.Register(kAdminSceneName, BuildAdminScene);
        h.LoadScene(kAdminSceneName);
        ASSERT_TRUE(h.RunFrames(1));
        screen = engine::FindFirst<AdminScreen>();
        ASSERT_NE(screen, nullptr);
        screen->SourceTempDir = (maker / "render").generic_string();
        screen->MQListConvert = {"1"};
        screen->ConvertChar = {""};
        screen->CopyScriptFile = (maker / "out" / "copy.sh").generic_string();
        screen->WebErrorLogFile = (maker / "out" / "errors.txt").generic_string();
    }

    void Type(std::string_view field, const std::string& text) {
        ASSERT_TRUE(uit::SetInputText(field, text)) << field;
    }
    void Type(std::string_view field, const fs::path& path) { Type(field, path.generic_string()); }
    void Press(std::string_view control) {
        ASSERT_TRUE(uit::Press(control)) << control << " cannot be pressed";
    }
    // A program run to its end: its exit code, -1 when it did not end.
    int Run(const std::vector<std::string>& args) {
        bool done = false;
        int code = -1;
        std::string output;
        if (!engine::StartProcess(args, [&](const engine::ProcessResult& r) {
                done = true;
                code = r.exitCode;
                output = r.output;
            }))
            return -1;
        if (!h.RunUntilWorkDone([&] { return done; }))
            return -1;
        if (code != 0)
            ADD_FAILURE() << args.back() << ":\n" << output;
        return code;
    }

    fs::path maker = h.dataDir() / "maker";
    AdminScreen* screen = nullptr;
};

TEST_F(MakerRoad, ALevelBuiltEncodedCheckedAndUploadedPlaysFromTheStore) {
    // The maker's sources: the menu list, the file locations and the level file.
    const std::string levelJson =
        ReadAll(fs::path(ZARVO_FIXTURES_DIR) / "levels" / "level-BOXES-1-1.json");
    WriteAll(maker / "menus" / "Menu-MAIN.json",
             R"({"code": "MAIN", "SceneCode": "BOXES", "title": "Boxes", "MenuListItems": [
                 {"name": "Boxes EASY", "title": "Boxes", "LevelCode": "BOXES-1",
                  "VersionNo": 1}]})");
    WriteAll(maker / "locations.json", R"({"RootDir": "", "RootDirExt": ""})");
    WriteAll(maker / "levels" / "level-BOXES-1-1.json", levelJson);
    Type("MenuJSONDir", maker / "menus");
    Type("StartMenuCodeIF", std::string("MAIN"));
    Type("OutPutSortOrderDirIF", maker / "sort");
    Type("OutPutMenuSysFilenameIF", maker / "menus" / "built.json");
    Type("LocationOverrideFileIF", maker / "locations.json");
    Press("IncludeLocationOverride");
    Press("LoadJSONMenusButton");
    ASSERT_TRUE(fs::exists(maker / "menus" / "built.json")) << screen->Status->text;

    // The merge takes the level file's data into the built menu system.
    Type("LevelJSONDir", maker / "levels");
    Type("ImpMenuJSONFileName", maker / "menus" / "built.json");
    Type("ExpMenuJSONFileName", maker / "menus" / "merged.json");
    Press("UseExportMenuSystemsFile");
    Press("LoadMenuSystemButton");
    Press("MergeLevelDataButton");
    auto merged = MenuSystem::ReadJson(ReadAll(maker / "menus" / "merged.json"));
    ASSERT_TRUE(merged) << screen->Status->text;
    ASSERT_TRUE(merged->FindLevel("BOXES-1", 1));
    EXPECT_FALSE(merged->FindLevel("BOXES-1", 1)
                     ->trackerlistarr.value_or(std::vector<std::string>{})
                     .empty())
        << "the level's trackers came with the merge";

    // The rendered master (one second) and the render-quality list; the production script
    // encodes it with HandBrakeCLI into the development tree.
    const fs::path dev = maker / "dev";
    Type("CheckLocalDir", dev);
    fs::create_directories(fs::path(screen->FinalMovieFile("BOXES-1")).parent_path());
    ASSERT_EQ(Run({"ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                   "testsrc2=size=1920x1080:rate=25", "-frames:v", "25", "-pix_fmt", "yuv420p",
                   "-c:v", "libx264", "-preset", "ultrafast", screen->FinalMovieFile("BOXES-1")}),
              0);
    WriteAll(fs::path(screen->LevelVidTmpOutPutDir("BOXES-1")) / "level-BOXES-1-1.json", levelJson);
    auto* hb = engine::FindFirst<AdminHandBrake>();
    ASSERT_NE(hb, nullptr);
    WriteAll(hb->HBTESTTempDir + hb->RenderQualList,
             R"({"Levels": [{"ID": "BOXES-1-1", "LevelCode": "BOXES-1", "MovieQuality": "1",
                             "Version": 1, "RenderQuality": 750}]})");
    Press("CreateHBBatchFileButton");
    ASSERT_EQ(Run({"/bin/sh", hb->HBTESTTempDir + "CreateHB.sh"}), 0);
    const fs::path video = dev / "BOXES" / "BOXES-1" / "BOXES-1-1-1.mp4";
    ASSERT_TRUE(fs::exists(video));

    // The checks of the finished encode: ffprobe's and the engine's player's.
    hb->testVidStartEnd = true;
    Press("ValidateHBFilesButton");
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return !hb->Validating; }));
    EXPECT_EQ(hb->ValidationResult, "");

    // The level file joins the development tree; the web check finds nothing on the store
    // and its copy script uploads everything.
    Type("CheckMenuJSONFileName", maker / "menus" / "merged.json");
    Press("CopyAllLevelVideosButton");
    ASSERT_TRUE(fs::exists(dev / "BOXES" / "BOXES-1" / "level-BOXES-1-1.json"));
    fs::create_directories(webRoot);
    store->SetAcceptUploads(true);
    std::string web = store->Url("");
    web.pop_back();
    Type("CheckWebDir", web);
    Press("CheckLevelFilesExistButton");
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return !screen->WebCheckRunning(); }));
    EXPECT_TRUE(screen->NotFoundFile.count("BOXES-1-1-1.mp4"));
    ASSERT_EQ(Run({"/bin/sh", screen->CopyScriptFile}), 0) << ReadAll(screen->CopyScriptFile);
    EXPECT_EQ(ReadAll(webRoot / "BOXES" / "BOXES-1" / "BOXES-1-1-1.mp4"), ReadAll(video));
    EXPECT_TRUE(fs::exists(webRoot / "BOXES" / "BOXES-1" / "level-BOXES-1-1.json"));

    // The game, on the merged menu system with the store as its root, plays the uploaded
    // level from it.
    h.LoadScene(kMenuScene);
    ASSERT_TRUE(h.RunFrames(1));
    App::MS = merged;
    App::MS->OverrideDirLocations->RootDir = web;
    const int before = store->RequestCount("BOXES/BOXES-1/BOXES-1-1-1.mp4");
    StartGame();
    ASSERT_TRUE(RunUntilStatusAfterTheDownloads(GMProgressStatus::Finished));
    EXPECT_GT(store->RequestCount("BOXES/BOXES-1/BOXES-1-1-1.mp4"), before)
        << "the uploaded encode";
    EXPECT_GE(store->RequestCount("BOXES/BOXES-1/level-BOXES-1-1.json"), 1);
    EXPECT_EQ(controller->Initialised, GMProgressStatus::Finished);
}

}  // namespace
}  // namespace playscene
