// layers: also data tests/data (the uploads go to the cloud on 127.0.0.1 of the database
// client's tests)
// Every publishing tool started by its control on the admin screen, as the maker starts it,
// on a small render and development tree made here: the uploads to the cloud over HTTP, the
// web check against a store on 127.0.0.1, the icons, the copies and the cache index.
#include "engine/core/process.h"
#include "engine/net/testing/local_web_store.h"
#include "engine/ui/testing.h"
#include "publishing/admin_scene_builder.h"
#include "publishing/admin_screen.h"
#include "publishing/admin_vdlm_json.h"
#include "tests/publishing/admin_cloud_env.h"
#include "tests/publishing/admin_test_env.h"
#include "tests/publishing/level_files.h"

namespace publishing_test {
namespace {

class AdminControlsTest : public AdminCloudTest {
  protected:
    AdminControlsTest() : AdminCloudTest(engine::cloud::testing::TransportKind::Http) {}

    void SetUp() override {
        AdminCloudTest::SetUp();
        root = h.dataDir() / "maker";
        render = root / "render";
        dev = root / "dev";
        screen->SourceTempDir = render.generic_string();
        screen->TestOutputDir = (root / "test out").generic_string();
        screen->MQListConvert = {"5"};
        screen->ConvertChar = {""};
        Type("CheckLocalDir", dev);
        Type("MenuJSONDir", root / "menus");
        Type("CheckMenuJSONFileName", root / "menus" / "check.json");
        Type("HQLevelsFile", root / "hq.json");
        Type("CheckIconCompressDir", root / "icons");
        Type("OutputVDLMDir", root / "ready cache");
        WriteText(root / "menus" / "check.json",
                  R"({"OverrideDirLocations": {"RootDir": "", "RootDirExt": ""},
                      "MenuList": [{"code": "M", "SceneCode": "SCN", "MenuListItems": [
                      {"name": "l", "LevelCode": "SCN-A1-X", "VersionNo": 1}]}]})");
        // Quality 5 of the level has a high-quality variant; the second scene only an icon.
        WriteText(root / "hq.json", R"({"Levels": [
            {"ID": "SCN-A1-X-5", "LevelCode": "SCN-A1-X", "MovieQuality": "5"},
            {"ID": "CMP-1-5", "LevelCode": "CMP-1", "MovieQuality": "5"}]})");
        // The render tree: level files, the encoder's output, the scene icon.
        const fs::path tmp = render / "SCN" / "vid tmp" / "A1";
        WriteText(tmp / "level-SCN-A1-X-1.json", LevelJson({.code = "SCN-A1-X"}));
        WriteText(tmp / "level-SCN-A1-X-1 beaut.json", "formatted");
        WriteText(render / "SCN" / "vid tmp" / "icon.jpg00000", std::string(1200, 'i'));
        for (const char* q : {"5", "15"})
            WriteText(
                render / "SCN" / "HB final output" / ("SCN-A1-X-" + std::string(q) + "-1.mp4"),
                std::string(3000, q[0]));
    }

    void Type(std::string_view field, const fs::path& value) {
        ASSERT_TRUE(engine::ui::testing::SetInputText(field, value.generic_string())) << field;
    }
    void Press(std::string_view control) {
        ASSERT_TRUE(engine::ui::testing::Press(control)) << control << " cannot be pressed";
    }
    // A program run to its end; true when it ended with 0.
    bool Run(const std::vector<std::string>& args) {
        bool done = false;
        int code = -1;
        if (!engine::StartProcess(args, [&](const engine::ProcessResult& r) {
                done = true;
                code = r.exitCode;
            }))
            return false;
        return h.RunUntilWorkDone([&] { return done; }) && code == 0;
    }
    std::string Status() const { return screen->Status->text; }

    fs::path root, render, dev;
};

TEST_F(AdminControlsTest, TheCopiesAndTheCacheIndexAreMadeFromTheirButtons) {
    const fs::path level = dev / "SCN" / "SCN-A1-X";
    Press("CopyAllLevelVideosButton");
    EXPECT_EQ(ReadText(level / "SCN-A1-X-5-1.mp4"), std::string(3000, '5'));
    EXPECT_TRUE(fs::exists(level / "SCN-A1-X-15-1.mp4"));
    EXPECT_TRUE(fs::exists(level / "level-SCN-A1-X-1.json"));
    EXPECT_EQ(ReadText(dev / "SCN" / "SCN.jpg"), std::string(1200, 'i'));

    fs::remove(level / "SCN-A1-X-5-1.mp4");
    fs::remove(level / "SCN-A1-X-15-1.mp4");
    Press("CopyHQOnlyLevelVideosButton");
    EXPECT_TRUE(fs::exists(level / "SCN-A1-X-15-1.mp4"));
    EXPECT_FALSE(fs::exists(level / "SCN-A1-X-5-1.mp4"));

    Press("CopyLevelFilesButton");
    EXPECT_TRUE(h.RunFrames(30));
    EXPECT_TRUE(fs::exists(root / "test out" / "SCN" / "SCN-A1-X" / "level-SCN-A1-X-1.json"));
    EXPECT_TRUE(fs::exists(root / "test out" / "SCN" / "SCN.jpg"));

    const fs::path grid = dev / "MOSZEL" / "MOSZEL-CLIP";
    WriteText(grid / "MOSZEL-CLIP-5.mp4", "unversioned");
    WriteText(root / "mz.json", R"({"FileList": [{"Code": "CLIP"}]})");
    Type("MoszelOverrideFileNameIF", root / "mz.json");
    Press("IncludeMoszelOverride");
    ASSERT_TRUE(screen->On("IncludeMoszelOverride"));
    Press("ProcessMZFilesButton");
    EXPECT_EQ(ReadText(grid / "MOSZEL-CLIP-5-1.mp4"), "unversioned");

    // The index in a folder of its own, the quality-5 videos copied beside it.
    Press("CopyAllLevelVideosButton");
    for (const char* toggle : {"VDLMOverrideCacheDir", "VDLMCopyVids", "VDLMCopyMQ5"})
        Press(toggle);
    Press("CreateVDLMJsonButton");
    auto* builder = engine::FindFirst<AdminVDLMjson>();
    ASSERT_TRUE(h.RunUntil([&] { return !builder->Running; }, 60));
    ASSERT_TRUE(builder->LastRunOk) << Status();
    const std::string index = ReadText(root / "ready cache" / "VDLM.json");
    EXPECT_NE(index.find("SCN-A1-X-5-1.mp4"), std::string::npos) << index;
    EXPECT_NE(index.find("SCN.jpg"), std::string::npos);
    EXPECT_TRUE(fs::exists(root / "ready cache" / "SCN-A1-X-5-1.mp4"));
}

TEST_F(AdminControlsTest, UploadsAndTheWebCheckRunFromTheirButtons) {
    // A level file waiting in the level folder, and a menu system to upload.
    const fs::path levels = root / "levels";
    WriteText(levels / "level-SCN-A1-X-1.json", LevelJson({.code = "SCN-A1-X"}));
    Type("LevelJSONDir", levels);
    ASSERT_TRUE(engine::ui::testing::SetInputText("LevelsTagIF", "LIVE"));
    recorder.Clear();
    Press("LoadJSONLevelsButton");
    // The uploads run on the cloud client's own threads: a generous bound of game time.
    ASSERT_TRUE(h.RunUntil([&] { return screen->UploadsWaiting == 0; }, 3600));
    EXPECT_TRUE(fs::exists(levels / "LevelsDone" / "level-SCN-A1-X-1.json")) << Status();
    // The level's parts arrive over HTTP in any order; the level itself carries the tag.
    const auto parts = recorder.SavedTo("Levels");
    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [](const nlohmann::json& part) {
        return part.value("tag", "") == "LIVE" && part.value("levelcode", "") == "SCN-A1-X";
    })) << parts.size();

    Type("UploadMenuSysFile", root / "menus" / "check.json");
    ASSERT_TRUE(engine::ui::testing::SetInputText("UploadMenuSysCode", "MAIN"));
    ASSERT_TRUE(engine::ui::testing::SetInputText("UploadMenuSysTag", "LIVE"));
    Press("UploadMenuSystemButton");
    ASSERT_TRUE(CallsDone());
    ASSERT_EQ(recorder.SavedTo("MenusBase31").size(), 1u);
    EXPECT_EQ(recorder.SavedTo("MenusBase31")[0].value("code", ""), "MAIN");

    // The web check: the store on 127.0.0.1 has the icon; the level file and video are not
    // there yet.
    Press("CopyAllLevelVideosButton");
    const fs::path web = root / "web";
    WriteText(web / "SCN" / "SCN.jpg", std::string(1200, 'i'));
    engine::testing::LocalWebStore store(web);
    ASSERT_TRUE(engine::ui::testing::SetInputText("CheckWebDir", store.Url("")));
    screen->CopyScriptFile = (root / "out" / "copy.sh").generic_string();
    screen->WebErrorLogFile = (root / "out" / "errors.txt").generic_string();
    Press("CheckLevelFilesExistButton");
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return !screen->WebCheckRunning(); }));
    EXPECT_TRUE(screen->FoundFileSize.count("SCN.jpg"));
    EXPECT_TRUE(screen->NotFoundFile.count("level-SCN-A1-X-1.json"));
    EXPECT_TRUE(screen->NotFoundFile.count("SCN-A1-X-5-1.mp4"));
    EXPECT_EQ(store.RequestCount("SCN/SCN-A1-X/SCN-A1-X-15-1.mp4"), 1);
    EXPECT_NE(ReadText(screen->CopyScriptFile).find("SCN-A1-X-5-1.mp4"), std::string::npos);
}

TEST_F(AdminControlsTest, IconsAreCompressedFromTheirButtonAlsoOneAlreadyCompact) {
    const fs::path icons = root / "icons";
    fs::create_directories(icons);
    for (const char* scene : {"SCN", "CMP"})
        ASSERT_TRUE(Run({"ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                         "testsrc=size=96x64", "-frames:v", "1", "-q:v", "2",
                         (icons / (std::string(scene) + ".jpg")).string()}));
    // CMP's icon has been through the compressor already: it cannot get any smaller.
    ASSERT_TRUE(Run({"jpegoptim", "--quiet", "-m80", (icons / "CMP.jpg").string()}));
    Press("CheckCompressIconsButton");
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return screen->IconsCompressing == 0; }));
    for (const char* scene : {"SCN", "CMP"}) {
        const std::string icon = std::string(scene) + ".jpg";
        ASSERT_TRUE(fs::exists(icons / "compress" / icon)) << icon << "\n" << Status();
        EXPECT_EQ(ReadText(dev / scene / icon), ReadText(icons / "compress" / icon)) << icon;
    }
    EXPECT_LT(fs::file_size(icons / "compress" / "SCN.jpg"), fs::file_size(icons / "SCN.jpg"));
    EXPECT_EQ(Status().find("Icon not compressed"), std::string::npos) << Status();
}

}  // namespace
}  // namespace publishing_test
