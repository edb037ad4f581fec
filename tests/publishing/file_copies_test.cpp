// The copies between the makers' trees: the development tree filled from the render tree,
// the test output tree from the development tree, and copies that never cost a good target.
#include "core/zrf/zrf_file_names.h"
#include "engine/testing/log_capture.h"
#include "tests/publishing/admin_test_env.h"

namespace publishing_test {
namespace {

// A high-quality code has the frame of its plain one (11 as 1), and portrait swaps the sides, so
// 13 gives 480 by 854. Codes are matched exactly: the unknown "2", and "3 " with its trailing
// space, fall back to 1920 by 1080.
TEST(MovQualResTest, QualityCodesGiveTheirFrameSizes) {
    EXPECT_EQ(AdminScreen::MovQualRes("1", false), (std::pair<float, float>{640, 360}));
    EXPECT_EQ(AdminScreen::MovQualRes("11", false), (std::pair<float, float>{640, 360}));
    EXPECT_EQ(AdminScreen::MovQualRes("13", true), (std::pair<float, float>{480, 854}));
    EXPECT_EQ(AdminScreen::MovQualRes("15", false), (std::pair<float, float>{1280, 720}));
    EXPECT_EQ(AdminScreen::MovQualRes("7", false), (std::pair<float, float>{1920, 1080}));
    EXPECT_EQ(AdminScreen::MovQualRes("2", false), (std::pair<float, float>{1920, 1080}));
    EXPECT_EQ(AdminScreen::MovQualRes("3 ", false), (std::pair<float, float>{1920, 1080}));
}

// Three trees under the data folder: render is the source, dev is filled from it, and the test
// output tree is filled from dev. Each source file has a text of its own, so a test can tell from
// a target's content which file was copied there.
class FileCopiesTest : public AdminSceneTest {
  protected:
    void SetUp() override {
        AdminSceneTest::SetUp();
        render = Dir("render");
        dev = Dir("dev");
        screen->SourceTempDir = render.generic_string();
        // Not created here, so the copy has to make the folder; the space in its name is part of
        // the trial.
        screen->TestOutputDir = (h.dataDir() / "test out").generic_string();
        Set("CheckLocalDir", dev);
        Set("MenuJSONDir", Dir("menus"));
        Set("CheckMenuJSONFileName", h.dataDir() / "menus" / "check.json");
        Set("HQLevelsFile", h.dataDir() / "hq.json");
        // One proper level of version 2, one entry that has a submenu and no level code, and one
        // whose level code would lead out of the tree it is joined to.
        WriteText(h.dataDir() / "menus" / "check.json", R"({"MenuList": [{"code": "M",
            "MenuListItems": [{"name": "l", "LevelCode": "SCN-A1-X", "VersionNo": 2},
                              {"name": "SUBONLY", "SubMenuCode": "Z"},
                              {"name": "bad", "LevelCode": "../up-1", "VersionNo": 1}]}]})");
        // Marks quality 3 of the level as having a high-quality variant, so that code 13 belongs
        // to the copies.
        WriteText(h.dataDir() / "hq.json", R"({"Levels": [{"ID": "SCN-A1-X-3"}]})");
        // The render tree: level files, the encodes of every quality, the icon.
        const fs::path tmp = render / "SCN" / "vid tmp" / "A1";
        WriteText(tmp / "level-SCN-A1-X-2.json", "level");
        WriteText(tmp / "level-SCN-A1-X-2 beaut.json", "level beaut");
        WriteText(render / "SCN" / "vid tmp" / "icon.jpg00000", "icon");
        // Five qualities in three kinds make 15 files. The kind goes in front of the name, and
        // those files have no extension: quality 13 of kind A is ASCN-A1-X-13-2, the plain one
        // SCN-A1-X-13-2.mp4.
        for (const char* q : {"1", "3", "13", "5", "7"})
            for (const char* c : {"", "A", "I"})
                WriteText(
                    render / "SCN" / "HB final output" / ZRF::X::VidFilename("SCN-A1-X", q, 2, c),
                    std::string("video ") + q + c);
    }

    fs::path Level() const { return dev / "SCN" / "SCN-A1-X"; }

    fs::path render, dev;
};

TEST_F(FileCopiesTest, TheDevelopmentTreeGetsLevelFilesVideosAndTheSceneIcon) {
    screen->CopyAllLevelVideos();
    EXPECT_EQ(ReadText(Level() / "level-SCN-A1-X-2.json"), "level");
    EXPECT_EQ(ReadText(Level() / "level-SCN-A1-X-2 beaut.json"), "level beaut");
    // The icon changes its name on the way, from icon.jpg00000 in the render tree to the scene
    // code in the development tree.
    EXPECT_EQ(ReadText(dev / "SCN" / "SCN.jpg"), "icon");
    EXPECT_EQ(ReadText(Level() / "SCN-A1-X-5-2.mp4"), "video 5");
    EXPECT_EQ(ReadText(Level() / "ASCN-A1-X-13-2"), "video 13A");
    EXPECT_TRUE(fs::exists(Level() / "ISCN-A1-X-7-2"));
    // An entry without a level code still gets its scene folder; a climbing code nothing.
    EXPECT_TRUE(fs::is_directory(dev / "SUBONLY"));
    // Joined to the development folder, "../up-1" would end up here, beside it.
    EXPECT_FALSE(fs::exists(h.dataDir() / "up-1"));
}

TEST_F(FileCopiesTest, HighQualityOnlyCopiesTheMarkedVariantsAndTheLevelFiles) {
    screen->CopyHQOnlyLevelVideos();
    // The list names SCN-A1-X-3, yet what is copied is code 13, its high-quality form; the plain 3
    // stays behind, and so does 5, which the list does not have.
    EXPECT_TRUE(fs::exists(Level() / "SCN-A1-X-13-2.mp4"));
    EXPECT_TRUE(fs::exists(Level() / "ASCN-A1-X-13-2"));
    EXPECT_FALSE(fs::exists(Level() / "SCN-A1-X-3-2.mp4"));
    EXPECT_FALSE(fs::exists(Level() / "SCN-A1-X-5-2.mp4"));
    EXPECT_TRUE(fs::exists(Level() / "level-SCN-A1-X-2.json"));
}

TEST_F(FileCopiesTest, AMissingSourceLeavesTheTargetAsItWas) {
    // Targets that are already good, with their sources removed below. A copy that opened the
    // target before looking for its source would leave it empty.
    WriteText(Level() / "SCN-A1-X-5-2.mp4", "the good copy");
    WriteText(dev / "SCN" / "SCN.jpg", "the dev icon");
    fs::remove(render / "SCN" / "HB final output" / "SCN-A1-X-5-2.mp4");
    fs::remove(render / "SCN" / "vid tmp" / "icon.jpg00000");
    engine::testing::LogCapture log;
    screen->CopyAllLevelVideos();
    EXPECT_EQ(ReadText(Level() / "SCN-A1-X-5-2.mp4"), "the good copy");
    EXPECT_EQ(ReadText(dev / "SCN" / "SCN.jpg"), "the dev icon");
    EXPECT_TRUE(log.Contains("CopyLevelVidToDev Source not exists", engine::LogLevel::Error));

    // The same rule for the plain helper when called directly: a missing source gives false and an
    // error in the log, and the target is not touched.
    EXPECT_FALSE(AdminScreen::CopyFile((h.dataDir() / "none").string(),
                                       (Level() / "SCN-A1-X-5-2.mp4").string()));
    EXPECT_EQ(ReadText(Level() / "SCN-A1-X-5-2.mp4"), "the good copy");
    EXPECT_TRUE(log.Contains("Copy File not Exists", engine::LogLevel::Error));
    // A copy in progress has the extension .copying; after the failures none may be left beside
    // the targets.
    for (const auto& entry : fs::directory_iterator(Level()))
        EXPECT_NE(entry.path().extension(), ".copying") << "a part file was left";
}

TEST_F(FileCopiesTest, TheTestOutputTreeGetsTheDevelopmentFilesOfTheMenu) {
    // Both steps are needed in this order: the second reads the development tree, which is empty
    // until the first has filled it from the render tree.
    screen->CopyAllLevelVideos();
    screen->CopyLevelFiles();
    const fs::path out = h.dataDir() / "test out" / "SCN";
    EXPECT_EQ(ReadText(out / "SCN.jpg"), "icon");
    EXPECT_EQ(ReadText(out / "SCN-A1-X" / "level-SCN-A1-X-2.json"), "level");
    EXPECT_EQ(ReadText(out / "SCN-A1-X" / "ISCN-A1-X-13-2"), "video 13I");
    EXPECT_EQ(ReadText(out / "SCN-A1-X" / "SCN-A1-X-1-2.mp4"), "video 1");
    EXPECT_NE(StatusText().find("CopyLevelFiles Count"), std::string::npos);
    // The menu system read for the copy is still held by the screen afterwards.
    ASSERT_TRUE(screen->MS);
}

TEST_F(FileCopiesTest, VideoGridVideosGetTheirVersionUnlessTheyHaveIt) {
    const fs::path folder = dev / "MOSZEL" / "MOSZEL-CLIP";
    WriteText(folder / "MOSZEL-CLIP-3.mp4", "unversioned");
    WriteText(folder / "MOSZEL-CLIP-5-1.mp4", "versioned");
    WriteText(h.dataDir() / "mz.json", R"({"FileList": [{"Code": "CLIP"}]})");
    // The grid's codes come from this override list; CLIP stands for the folder MOSZEL-CLIP under
    // MOSZEL.
    Switch("IncludeMoszelOverride", true);
    Set("MoszelOverrideFileNameIF", h.dataDir() / "mz.json");
    screen->ProcessMZFiles();
    // The file is renamed, not copied: version 1 is appended, so MOSZEL-CLIP-3.mp4 becomes
    // MOSZEL-CLIP-3-1.mp4 and the old name is gone.
    EXPECT_EQ(ReadText(folder / "MOSZEL-CLIP-3-1.mp4"), "unversioned");
    EXPECT_FALSE(fs::exists(folder / "MOSZEL-CLIP-3.mp4"));
    // A name that already ends in a version keeps it and does not become 5-1-1.
    EXPECT_EQ(ReadText(folder / "MOSZEL-CLIP-5-1.mp4"), "versioned");
}

}  // namespace
}  // namespace publishing_test
