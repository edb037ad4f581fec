// The hint-order file: its name, the written file read back, and scene codes that would
// leave the override folder refused.
#include "play/hints_info.h"
#include "engine/core/paths.h"
#include "play/scenes_hints_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Each test gets a folder of its own with a random number in its name. The static override folder
// points to it, so Save writes there and test runs do not meet each other's files.
class HintsInfoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("hints_info_test_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        ScenesHintsList::SceneOverRidesDir = dir.generic_string();
    }
    void TearDown() override {
        // The setting is static and outlives the fixture; left in place it would send later tests
        // to a deleted folder.
        ScenesHintsList::SceneOverRidesDir.clear();
        // With an error code, remove_all reports a failed delete instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
};

TEST_F(HintsInfoTest, FileName) {
    EXPECT_EQ(HintsInfo::FileName("AB12"), "AB12-Hintinfo.json");
}

TEST_F(HintsInfoTest, SavedFileReadsBackAndKeepsABackup) {
    HintsInfo info{"AB12", {3, 1, 0, 2}};
    // The Save in the message runs only when the first one failed, so a passing test has written
    // the file just once here.
    ASSERT_TRUE(info.Save()) << info.Save().error;
    const fs::path file = dir / "AB12" / "AB12-Hintinfo.json";
    ASSERT_TRUE(fs::exists(file));
    const std::string text = Read(file);
    EXPECT_NE(text.find("\n"), std::string::npos) << "indented";
    auto back = HintsInfo::Parse(text);
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(back.value().SceneCode, "AB12");
    EXPECT_EQ(back.value().HintOrder, (std::vector<int>{3, 1, 0, 2}));

    // Saving over the existing file must leave the new order in place and a numbered copy in
    // Backup, counted from 000.
    info.HintOrder = {2};
    ASSERT_TRUE(info.Save());
    EXPECT_EQ(HintsInfo::Parse(Read(file)).value().HintOrder, std::vector<int>{2});
    EXPECT_TRUE(fs::exists(dir / "AB12" / "Backup" / "AB12-Hintinfo000.json"));
}

TEST_F(HintsInfoTest, BadSceneCodesAreRefused) {
    // Both kinds of slash are refused, and so are two dots inside a name, as in "x..y".
    for (const char* code : {"", "..", "../x", "a/b", "a\\b", "/abs", "x..y", "."}) {
        HintsInfo info{code, {1}};
        EXPECT_FALSE(info.Save()) << code;
    }
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(HintsInfoTest, ParseErrorsAreValues) {
    EXPECT_FALSE(HintsInfo::Parse("{not json").ok());
    // A key of the wrong type is an error, while an absent key, as HintOrder below, keeps its
    // default.
    EXPECT_FALSE(HintsInfo::Parse(R"({"HintOrder": "x"})").ok());
    auto partial = HintsInfo::Parse(R"({"SceneCode": "Q"})");
    ASSERT_TRUE(partial.ok());
    EXPECT_TRUE(partial.value().HintOrder.empty());
}

TEST_F(HintsInfoTest, DefaultFolderIsUnderTheDataFolder) {
    ScenesHintsList::SceneOverRidesDir.clear();
    EXPECT_EQ(ScenesHintsList::OverRidesDir(),
              (engine::Paths::DataDir() / "SceneOverRides").generic_string() + "/");
    // The slash at the end is added by OverRidesDir; the setting is given without one.
    ScenesHintsList::SceneOverRidesDir = "/some/where";
    EXPECT_EQ(ScenesHintsList::OverRidesDir(), "/some/where/");
}

}  // namespace
