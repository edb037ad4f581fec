// layers: also data tests/data (uploads go to the embedded cloud of the database client's tests)
// Uploads to the cloud database: each level file leaves the queue folder only once its
// upload has succeeded; the menu system is stored under its code and tag.
#include "data/cloud_client/google_cloud_functions.h"
#include "tests/publishing/admin_cloud_env.h"
#include "tests/publishing/level_files.h"

namespace publishing_test {
namespace {

namespace fs = std::filesystem;

class UploadsTest : public AdminCloudTest {
  protected:
    void SetUp() override {
        AdminCloudTest::SetUp();
        levels = h.dataDir() / "queue";
        fs::create_directories(levels);
        screen->SetText("LevelJSONDir", levels.generic_string());
        screen->SetText("LevelsTagIF", "LIVE");
        for (const char* code : {"GOOD-1", "BAD-1"})
            std::ofstream(levels / (std::string("level-") + code + "-1.json"))
                << LevelJson({.code = code, .trackers = {{}, {}}});
        recorder.Clear();
    }

    fs::path levels;
};

TEST_F(UploadsTest, OnlyASuccessfulUploadMovesItsFileToTheDoneFolder) {
    // One part of BAD-1's upload fails.
    recorder.Fail("SaveJSONDoc", "disk full", [](const nlohmann::json& payload) {
        return payload.dump().find("BAD-1") != std::string::npos &&
               payload.value("PATH", "") == "TrackObjs.1";
    });
    screen->LoadJSONLevels();
    ASSERT_TRUE(h.RunUntil([&] { return screen->UploadsWaiting == 0; }, 3600));
    EXPECT_TRUE(fs::exists(levels / "LevelsDone" / "level-GOOD-1-1.json"));
    EXPECT_FALSE(fs::exists(levels / "level-GOOD-1-1.json"));
    EXPECT_TRUE(fs::exists(levels / "level-BAD-1-1.json"));
    EXPECT_FALSE(fs::exists(levels / "LevelsDone" / "level-BAD-1-1.json"));
    EXPECT_EQ(screen->UploadsFailed, 1);
    EXPECT_NE(screen->Status->text.find("Upload failed BAD-1"), std::string::npos);
    EXPECT_NE(screen->Status->text.find("disk full"), std::string::npos);
    // The level went up as parts, with the tag it was given.
    const auto saved = recorder.SavedTo("Levels");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.front().value("tag", ""), "LIVE");

    // The next press uploads what stayed.
    recorder.Restore();
    screen->LoadJSONLevels();
    ASSERT_TRUE(h.RunUntil([&] { return screen->UploadsWaiting == 0; }, 3600));
    EXPECT_TRUE(fs::exists(levels / "LevelsDone" / "level-BAD-1-1.json"));
}

TEST_F(UploadsTest, AMenuSystemIsStoredUnderItsCodeAndTag) {
    const fs::path file = h.dataDir() / "menu.json";
    std::ofstream(file) << R"({"StartMenuCode": "MAIN", "MenuList": []})";
    screen->SetText("UploadMenuSysFile", file.generic_string());
    screen->SetText("UploadMenuSysCode", "MAIN");
    screen->SetText("UploadMenuSysTag", "LIVE");
    screen->UploadMenuSystem();
    ASSERT_TRUE(CallsDone());
    const auto saved = recorder.SavedTo("MenusBase31");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].value("tag", ""), "LIVE");
    EXPECT_EQ(saved[0].value("code", ""), "MAIN");
}

}  // namespace
}  // namespace publishing_test
