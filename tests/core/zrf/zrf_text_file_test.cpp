/*
 * Saves text files and makes numbered backups of them on real files below the harness's data
 * folder. With its last argument true, SaveTextFile first copies the present file into a Backup
 * folder beside it and writes the new text only if that worked; BackupFile makes the copy alone.
 * Both return a result that converts to bool and carries an error text on failure.
 */
#include "core/zrf/zrf_text_file.h"

#include "engine/testing/harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
    // Binary mode keeps the line ends as they are on disk, so "\r\n" and the added "\n" can be
    // compared on any platform.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ZrfTextFileTest : public ::testing::Test {
  protected:
    // Has to stay the first member: dir and menu are initialised from it, in the order of
    // declaration.
    engine::testing::Harness h;
    fs::path dir = h.dataDir() / "menus";
    std::string menu = (dir / "menu.json").string();
    void SetUp() override { fs::create_directories(dir); }
};

TEST_F(ZrfTextFileTest, EveryLineEndsWithALineEnd) {
    // One "\n" is added whatever the text ends with, so "a\n" ends with two and the empty text
    // becomes a single line end.
    const std::pair<const char*, const char*> cases[] = {
        {"a\nb", "a\nb\n"}, {"a\n", "a\n\n"}, {"", "\n"}, {"a\r\nb", "a\r\nb\n"}};
    for (const auto& [contents, written] : cases) {
        ASSERT_TRUE(ZRF::X::SaveTextFile(menu, contents, false));
        EXPECT_EQ(Read(menu), written);
    }
    EXPECT_FALSE(fs::exists(dir / "Backup"));
}

TEST_F(ZrfTextFileTest, BackupsTakeTheFirstFreeNumber) {
    ASSERT_TRUE(ZRF::X::SaveTextFile(menu, "one", true));  // nothing to back up yet
    EXPECT_FALSE(fs::exists(dir / "Backup" / "menu000.json"));
    ASSERT_TRUE(ZRF::X::SaveTextFile(menu, "two", true));
    ASSERT_TRUE(ZRF::X::SaveTextFile(menu, "three", true));
    // A backup holds the text from before the save that made it: saving "two" put "one" into 000.
    EXPECT_EQ(Read(dir / "Backup" / "menu000.json"), "one\n");
    EXPECT_EQ(Read(dir / "Backup" / "menu001.json"), "two\n");
    EXPECT_EQ(Read(menu), "three\n");
    // A gap is filled first.
    fs::remove(dir / "Backup" / "menu000.json");
    ASSERT_TRUE(ZRF::X::BackupFile(menu));
    EXPECT_EQ(Read(dir / "Backup" / "menu000.json"), "three\n");
    EXPECT_FALSE(fs::exists(dir / "Backup" / "menu002.json"));
}

TEST_F(ZrfTextFileTest, NameWithoutExtensionOrWithSeveralDots) {
    const auto notes = (dir / "notes").string();
    const auto tar = (dir / "set.v2.json").string();
    ASSERT_TRUE(ZRF::X::SaveTextFile(notes, "x", false));
    ASSERT_TRUE(ZRF::X::SaveTextFile(tar, "y", false));
    ASSERT_TRUE(ZRF::X::BackupFile(notes));
    ASSERT_TRUE(ZRF::X::BackupFile(tar));
    // The number goes in front of the last dot, or at the end when there is none.
    EXPECT_TRUE(fs::exists(dir / "Backup" / "notes000"));
    EXPECT_TRUE(fs::exists(dir / "Backup" / "set.v2000.json"));
}

TEST_F(ZrfTextFileTest, AllNumbersTakenLeavesTheFileAsItWas) {
    ASSERT_TRUE(ZRF::X::SaveTextFile(menu, "kept", false));
    fs::create_directories(dir / "Backup");
    // Takes 000 to 998, the whole range that is tried; 999 must not be used.
    for (int n = 0; n <= 998; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "menu%03d.json", n);
        std::ofstream(dir / "Backup" / name) << "old";
    }
    // The backup fails before anything is written, which is why the old text survives.
    const auto result = ZRF::X::SaveTextFile(menu, "new", true);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(Read(menu), "kept\n");
    EXPECT_FALSE(fs::exists(dir / "Backup" / "menu999.json"));
}

TEST_F(ZrfTextFileTest, FailuresComeBackAsErrors) {
    const std::string refused[] = {(dir / ".." / "escape.json").string(),
                                   (dir / "a\\b.json").string(), ""};
    for (const auto& path : refused) {
        EXPECT_FALSE(ZRF::X::SaveTextFile(path, "x", true)) << path;
        EXPECT_FALSE(ZRF::X::BackupFile(path)) << path;
    }
    // The first refused path would have landed here, one folder above dir.
    EXPECT_FALSE(fs::exists(h.dataDir() / "escape.json"));
    const auto missingFolder = ZRF::X::SaveTextFile((dir / "none" / "m.json").string(), "x", false);
    EXPECT_FALSE(missingFolder);
    EXPECT_NE(missingFolder.error.find("m.json"), std::string::npos);
    EXPECT_FALSE(ZRF::X::BackupFile((dir / "absent.json").string()));
}

}  // namespace
