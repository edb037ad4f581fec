// The web check against a store (a web server on 127.0.0.1, or a plain store folder), and
// the copy script it writes, run for real.
#include "engine/core/process.h"
#include "engine/net/testing/local_web_store.h"
#include "engine/testing/log_capture.h"
#include "tests/publishing/admin_test_env.h"

namespace publishing_test {
namespace {

// Holds a small development tree, a menu that names one level, and the screen fields that point
// the check at them. A test calls Menu(), chooses the store through CheckWebDir, runs Check(), and
// then reads the result maps, the log or the written script.
class WebCheckTest : public AdminSceneTest {
  protected:
    void SetUp() override {
        AdminSceneTest::SetUp();
        dev = Dir("dev");
        Set("CheckLocalDir", dev);
        Set("MenuJSONDir", Dir("menus"));
        Set("CheckMenuJSONFileName", h.dataDir() / "menus" / "check.json");
        Set("CheckIconCompressDir", Dir("icons"));
        // One quality and two name prefixes give two video files per level. For SCN-1 these are
        // SCN-1-5-1.mp4, with the empty prefix, and ASCN-1-5-1, with the prefix A and no
        // extension.
        screen->MQListConvert = {"5"};
        screen->ConvertChar = {"", "A"};
        screen->CopyScriptFile = (h.dataDir() / "out" / "copy.sh").generic_string();
        screen->WebErrorLogFile = (h.dataDir() / "out" / "errors.txt").generic_string();
    }

    // Writes the menu and the four local files it leads to: scene image, level file and two
    // videos. Their sizes all differ, so a size in a message identifies its file. The level code
    // is pasted into the JSON unescaped, so it must not hold a double quote or a backslash, and
    // the scene folder is fixed to SCN.
    void Menu(const std::string& level) {
        WriteText(h.dataDir() / "menus" / "check.json",
                  R"({"OverrideDirLocations": {"RootDir": "", "RootDirExt": ""},
                      "MenuList": [{"code": "M", "MenuListItems": [
                      {"name": "l", "LevelCode": ")" +
                      level + R"(", "VersionNo": 1}]}]})");
        const fs::path folder = dev / "SCN" / level;
        WriteText(dev / "SCN" / "SCN.jpg", std::string(1200, 'i'));
        WriteText(folder / ("level-" + level + "-1.json"), std::string(1500, 'l'));
        WriteText(folder / (level + "-5-1.mp4"), std::string(3000, 'v'));
        WriteText(folder / ("A" + level + "-5-1"), std::string(3100, 'a'));
    }

    // The check goes on after the call that starts it, so this waits until it is no longer
    // running. True means that it finished, not that the files were found.
    bool Check() {
        screen->CheckLevelFilesExist();
        return h.RunUntilWorkDone([&] { return !screen->WebCheckRunning(); });
    }

    fs::path dev;
};

TEST_F(WebCheckTest, MissingAndChangedFilesOnTheWebBecomeLinesOfTheCopyScript) {
    Menu("SCN-1");
    const fs::path web = Dir("web");
    WriteText(web / "SCN" / "SCN.jpg", std::string(1200, 'i'));
    // These 17 bytes stand against 1500 in the development tree. The image and the A video match
    // in size, and the mp4 is absent from the web folder, so one check meets all three outcomes.
    WriteText(web / "SCN" / "SCN-1" / "level-SCN-1-1.json", "older and shorter");
    WriteText(web / "SCN" / "SCN-1" / "ASCN-1-5-1", std::string(3100, 'a'));
    engine::testing::LocalWebStore store(web);
    Set("CheckWebDir", store.Url(""));
    engine::testing::LogCapture log;
    ASSERT_TRUE(Check());
    EXPECT_EQ(screen->FoundFileSize.size(), 2u);
    EXPECT_TRUE(screen->FoundFileSize.count("ASCN-1-5-1"));
    // The stored value is web size minus local size, here -1483; a negative number means that the
    // web copy is the smaller one.
    EXPECT_EQ(screen->MissFileSize.at("level-SCN-1-1.json"), 17 - 1500);
    EXPECT_TRUE(screen->NotFoundFile.count("SCN-1-5-1.mp4"));
    EXPECT_TRUE(log.Contains("Need Compressed SCN.jpg"));
    const std::string script = ReadText(screen->CopyScriptFile);
    // rfind limited to position 0 is a starts-with test: the shebang has to be the very first
    // bytes of the script.
    EXPECT_EQ(script.rfind("#!/bin/sh\n", 0), 0u);
    EXPECT_NE(script.find("curl --fail --silent --show-error -T '" +
                          (dev / "SCN" / "SCN-1").generic_string() + "/SCN-1-5-1.mp4' '" +
                          store.Url("SCN/SCN-1/SCN-1-5-1.mp4") + "'"),
              std::string::npos)
        << script;
    EXPECT_NE(script.find("level-SCN-1-1.json"), std::string::npos);
    // The matching file must not be sent again, while the absent and the changed ones each get a
    // line.
    EXPECT_EQ(script.find("ASCN-1-5-1"), std::string::npos);
    EXPECT_NE(
        ReadText(screen->WebErrorLogFile).find("MisMatch size: 17\\1500  -  level-SCN-1-1.json"),
        std::string::npos);
    EXPECT_NE(StatusText().find("Success 2"), std::string::npos);
}

TEST_F(WebCheckTest, LeavingTheVideosOutOfOneCheckKeepsThemForTheOthers) {
    Menu("SCN-1");
    // The folder is empty, so nothing can be found; what counts here is which files are asked for.
    engine::testing::LocalWebStore store(Dir("web"));
    Set("CheckWebDir", store.Url(""));
    screen->WebCheckSkipMovies = true;
    ASSERT_TRUE(Check());
    EXPECT_EQ(store.RequestCount("SCN/SCN-1/SCN-1-5-1.mp4"), 0);
    EXPECT_EQ(store.RequestCount("SCN/SCN-1/level-SCN-1-1.json"), 1);
    // Leaving out the videos must not alter the shared prefix list, or later checks would go on
    // missing them.
    EXPECT_EQ(screen->ConvertChar, (std::vector<std::string>{"", "A"}));
    screen->WebCheckSkipMovies = false;
    ASSERT_TRUE(Check());
    // The count runs over both checks: none from the first, one from the second.
    EXPECT_EQ(store.RequestCount("SCN/SCN-1/SCN-1-5-1.mp4"), 1);
}

TEST_F(WebCheckTest, TheCopyScriptFillsAStoreFolderWithNamesHoldingBlanksAndQuotes) {
    const std::string level = "SCN-it's 1";
    Menu(level);
    // The folder is not created here, so the script has to make the folders itself.
    const fs::path store = h.dataDir() / "store";
    Set("CheckWebDir", store);
    ASSERT_TRUE(Check());
    // All four files of Menu() are missing.
    EXPECT_EQ(screen->NotFoundFile.size(), 4u);
    ASSERT_TRUE(fs::exists(screen->CopyScriptFile));
    // Listening starts before the script does, so its closing line cannot be missed.
    engine::testing::LogCapture log;
    ASSERT_TRUE(screen->RunCommandLine({"/bin/sh", screen->CopyScriptFile}));
    // Waits for the text without the number, so a failing script ends the wait too; the code
    // itself is checked next.
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return log.Contains("ended with exit code"); }));
    EXPECT_TRUE(log.Contains("ended with exit code 0")) << ReadText(screen->CopyScriptFile);
    EXPECT_EQ(ReadText(store / "SCN" / level / (level + "-5-1.mp4")), std::string(3000, 'v'));
    EXPECT_EQ(ReadText(store / "SCN" / "SCN.jpg"), std::string(1200, 'i'));
    // The store now holds everything: a second check finds every file.
    ASSERT_TRUE(Check());
    EXPECT_EQ(screen->FoundFileSize.size(), 4u);
    EXPECT_TRUE(screen->NotFoundFile.empty());
}

// The built-in store's CITY scene as a development tree, published by the copy script into a
// store folder whose path holds a blank and a quote; the game then plays the copied level
// from that folder.
TEST_F(WebCheckTest, TheGamePlaysALevelTheCopyScriptPublished) {
    const fs::path content = fs::path(ZARVO_BINARY_DIR) / "content";
    fs::copy(content / "CITY", dev / "CITY", fs::copy_options::recursive);
    fs::copy_file(content / "Menu Exp Live.json", h.dataDir() / "menus" / "check.json");
    screen->MQListConvert = {"1", "3", "5", "7"};
    // Only the CITY folder was copied to the development tree, so the check is limited to that
    // scene.
    screen->srchWebSceneCode = "CITY";
    const fs::path store = h.dataDir() / "the store's folder";
    Set("CheckWebDir", store);
    ASSERT_TRUE(Check());
    engine::testing::LogCapture log;
    ASSERT_TRUE(screen->RunCommandLine({"/bin/sh", screen->CopyScriptFile}));
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return log.Contains("ended with exit code"); }));
    ASSERT_TRUE(log.Contains("ended with exit code 0")) << ReadText(screen->CopyScriptFile);
    ASSERT_TRUE(fs::exists(store / "CITY" / "CITY-1" / "CITY-1-5-1.mp4"));
    fs::copy_file(content / "Menu Exp Live.json", store / "menu.json");

    // A data folder of its own keeps the child game's log apart from the files of this test.
    const fs::path data = h.dataDir() / "game data";
    int exitCode = -1;
    bool ended = false;
    // The callback writes to two locals of this test, which is why the test waits for ended before
    // it goes on. Starting at -1, exitCode cannot pass for a success until the callback has run.
    ASSERT_TRUE(
        engine::StartProcess({ZARVO_EXE, "--headless", "--scene", "Main Game", "--menu-system",
                              (store / "menu.json").string(), "--test-level", "CITY-1", "--frames",
                              "300", "--data", data.string()},
                             [&](const engine::ProcessResult& r) {
                                 exitCode = r.exitCode;
                                 ended = true;
                             }));
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return ended; }));
    EXPECT_EQ(exitCode, 0);
    const std::string gameLog = ReadText(data / "zarvo.log");
    // A zero exit code alone would not show where the video came from; this log line ties playback
    // to the published folder.
    EXPECT_NE(gameLog.find("play: CITY-1-A playing from " + store.generic_string()),
              std::string::npos)
        << gameLog;
}

// Needs no earlier Check(): the commands are in the log when the call returns. The absent store
// folder at the end shows that none of them was run.
TEST_F(WebCheckTest, TheLevelFilesCopyCommandsAreLoggedOnly) {
    Menu("SCN-1");
    const fs::path store = h.dataDir() / "store";
    Set("CheckWebDir", store);
    engine::testing::LogCapture log;
    screen->CopyLevelsToWebServer();
    EXPECT_TRUE(log.Contains("mkdir -p '" + store.generic_string() + "/SCN/SCN-1' && cp '" +
                             dev.generic_string() + "/SCN/SCN-1/level-SCN-1-1.json'"));
    EXPECT_FALSE(fs::exists(store));
}

}  // namespace
}  // namespace publishing_test
