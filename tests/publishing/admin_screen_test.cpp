// The desk itself: its status log, the saved screen settings, the folder rules, the
// command runner and what it leaves behind when it goes.
#include "engine/core/worker_jobs.h"
#include "engine/json/json.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/log_capture.h"
#include "publishing/admin_controls.h"
#include "publishing/save_screen_settings.h"
#include "tests/publishing/admin_test_env.h"

#include <nlohmann/json.hpp>

namespace publishing_test {
namespace {

// The tests call the admin screen's methods on a loaded scene and look at what comes out: the
// status text, the controls, files, preferences and the log. Settings travel through a JSON file
// named by code and tag, and preferences remember the last folder and tag so that a new screen can
// restore them. Commands finish later than the call that starts them, so their tests run frames
// until the log reports the exit code. The last test swaps the shared App::MS around the screen's
// opening and closing.
TEST_F(AdminSceneTest, StatusShowsTheNewestLineOnTopAndARepeatOnce) {
    const std::string before = StatusText();
    screen->AddtoStatus("A");
    screen->AddtoStatus("A");
    EXPECT_EQ(StatusText(), "A\n" + before);
    screen->AddtoStatus("B");
    screen->AddtoStatus("A");
    EXPECT_EQ(StatusText(), "A\nB\nA\n" + before);
}

// The file is called after the screen code and the tag, and its entries follow the control tables:
// first the text fields, then the toggles. The same values also go to the preferences under the
// same keys.
TEST_F(AdminSceneTest, SavingATagWritesEveryControlInOrderAndRemembersTheTag) {
    const fs::path dir = Dir("settings");
    Set("SaveFilesDir", dir);
    Set("SaveSceneTagIF", std::string("T1"));
    Set("MenuJSONDir", std::string("/menus/here"));
    Switch("IncludeLocationOverride", true);
    screen->SaveScreenSettings();

    const fs::path file = dir / "ADMINSCR-T1.json";
    ASSERT_TRUE(fs::exists(file)) << StatusText();
    const auto doc = nlohmann::json::parse(ReadText(file));
    const auto& entries = doc.at("ScreenSettings");
    // 29 text fields and 18 toggles. A control added to either table changes this number, and a
    // new text field also shifts the 29 used below as the index of the first toggle.
    ASSERT_EQ(entries.size(), 47u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool text = i < admin_controls::kTextFields.size();
        const std::string control(text ? admin_controls::kTextFields[i]
                                       : admin_controls::kToggles[i - 29]);
        EXPECT_EQ(entries[i].at("Name"), "ADMINSCR-T1-" + control);
        // -1 marks the integer as unused; a control's value is in the string or the boolean.
        EXPECT_EQ(entries[i].at("IntVal"), -1);
        if (!text)
            EXPECT_EQ(entries[i].at("StringVal"), "");
    }
    // Entry 9 is the text field MenuJSONDir, and entry 29 + 7 = 36 is the toggle
    // IncludeLocationOverride, so moving a control in its table breaks these two lines.
    EXPECT_EQ(entries[9].at("StringVal"), "/menus/here");
    EXPECT_EQ(entries[29 + 7].at("BooleanVal"), true);
    // The first line break found is also the last character of the file.
    EXPECT_EQ(ReadText(file).find('\n'), ReadText(file).size() - 1) << "one line";
    // These two keys carry no tag, as they are what a later start reads to find the folder and the
    // tag.
    EXPECT_EQ(engine::Prefs::GetString("ADMINSCR-LAST"), "T1");
    EXPECT_EQ(engine::Prefs::GetString("ADMINSCR-FILEDIR"), dir.generic_string());
    EXPECT_EQ(engine::Prefs::GetString("ADMINSCR-T1-MenuJSONDir"), "/menus/here");
    EXPECT_EQ(engine::Prefs::GetInt("ADMINSCR-T1-IncludeLocationOverride"), 1);
}

TEST_F(AdminSceneTest, RestoringATagTurnsBackslashesAndSwitchesOffTogglesItDoesNotHold) {
    const fs::path dir = Dir("settings");
    SaveScreenSettings written("ADMINSCR", "T2", dir.generic_string());
    // Just two controls are in the file, each as name, boolean, string and integer. What happens
    // to the others is the point of the test.
    written.ScreenSettings = {{"ADMINSCR-T2-CheckLocalDir", false, "E:\\Vids\\A", -1},
                              {"ADMINSCR-T2-HBHQOnly", true, "", -1}};
    ASSERT_TRUE(written.SaveTextJson());
    Switch("TestAllLevels", true);
    Set("LevelJSONDir", std::string("left over"));
    Set("SaveFilesDir", dir);
    Set("SaveSceneTagIF", std::string("T2"));
    screen->GetScreenSettings();
    EXPECT_EQ(screen->Text("CheckLocalDir"), "E:/Vids/A");
    EXPECT_TRUE(screen->On("HBHQOnly"));
    EXPECT_FALSE(screen->On("TestAllLevels"));
    // A text field the file does not hold is emptied as well, so nothing of the earlier settings
    // mixes with the restored ones.
    EXPECT_EQ(screen->Text("LevelJSONDir"), "");
}

TEST_F(AdminSceneTest, RestoringFromAMissingFolderKeepsTheControlsAndSaysSo) {
    Set("LevelJSONDir", std::string("kept"));
    Switch("TestAllLevels", true);
    // This folder is never created. Unlike a file that lacks some controls, a missing folder must
    // leave everything on the screen as it was.
    Set("SaveFilesDir", h.dataDir() / "not mounted");
    Set("SaveSceneTagIF", std::string("T3"));
    screen->GetScreenSettings();
    EXPECT_EQ(screen->Text("LevelJSONDir"), "kept");
    EXPECT_TRUE(screen->On("TestAllLevels"));
    EXPECT_NE(StatusText().find("Settings folder not found"), std::string::npos);
}

TEST_F(AdminSceneTest, TheLastTagIsRestoredOnTheFirstFrame) {
    const fs::path dir = Dir("settings");
    SaveScreenSettings written("ADMINSCR", "LASTONE", dir.generic_string());
    written.ScreenSettings = {{"ADMINSCR-LASTONE-MenuJSONDir", false, "/restored", -1},
                              {"ADMINSCR-LASTONE-SaveSceneTagIF", false, "LASTONE", -1}};
    ASSERT_TRUE(written.SaveTextJson());
    // Both preferences must be there before the scene is loaded, because the new screen reads them
    // on its first frame.
    engine::Prefs::SetString("ADMINSCR-FILEDIR", dir.generic_string());
    engine::Prefs::SetString("ADMINSCR-LAST", "LASTONE");
    h.LoadScene(kAdminSceneName);
    ASSERT_TRUE(h.RunFrames(1));
    // Loading made a new screen, so it is looked up again instead of using the fixture's pointer.
    auto* fresh = engine::FindFirst<AdminScreen>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->Init);
    EXPECT_EQ(fresh->Text("SaveSceneTagIF"), "LASTONE");
    EXPECT_EQ(fresh->Text("MenuJSONDir"), "/restored");
}

// Only the code changes case, the tag "t" stays as given. Asking for a setting that does not exist
// returns an entry whose integer is -1.
TEST(SaveScreenSettingsTest, ALowerCaseCodeIsUpperCasedInTheFileAndEveryKey) {
    SaveScreenSettings s("levanalscr", "t", "/x");
    EXPECT_EQ(s.SSSFile(), "/x/LEVANALSCR-t.json");
    EXPECT_EQ(s.PrefKeyName("Field"), "LEVANALSCR-t-Field");
    EXPECT_EQ(s.GetSaveSetting("none").IntVal, -1);
}

// The parts of the level code choose the folders: for ABC-X1-Y the scene folder is ABC and the
// folder below "vid tmp" is X1. Version 0 leaves the version out of the file name, while version 2
// adds "-2" after the quality. Folder results end with a slash, so a file name can be appended
// directly.
TEST_F(AdminSceneTest, PathRulesOfTheWorkingTrees) {
    screen->SourceTempDir = "/render";
    Set("CheckLocalDir", std::string("/dev tree"));
    EXPECT_EQ(AdminScreen::CompressedMovieFile("ABC-X1-Y", "5", 0), "ABC-X1-Y-5.mp4");
    EXPECT_EQ(AdminScreen::CompressedMovieFile("ABC-X1-Y", "5", 2), "ABC-X1-Y-5-2.mp4");
    EXPECT_EQ(screen->LevelVidTmpOutPutDir("ABC-X1-Y"), "/render/ABC/vid tmp/X1/");
    EXPECT_EQ(screen->FinalMovieFile("ABC-X1-Y"), "/render/ABC/vid tmp/X1/final ABC-X1-Y.mp4");
    EXPECT_EQ(screen->HBCompressedMovieFileSource("ABC-X1-Y", "3", 1),
              "/render/ABC/HB final output/ABC-X1-Y-3-1.mp4");
    EXPECT_EQ(screen->DevLevelDir("ABC-X1-Y"), "/dev tree/ABC/ABC-X1-Y/");
}

TEST_F(AdminSceneTest, ACommandReceivesAFileNameWithQuotesBlanksAndAmpersandAsOneArgument) {
    const fs::path dir = Dir("run");
    const fs::path source = dir / "it's a \"clip\" & more.txt";
    const fs::path target = dir / "copied.txt";
    WriteText(source, "the content");
    // Capturing starts before the command does, or a quick program's exit line could be missed.
    engine::testing::LogCapture log;
    // True means only that the program was started; the copy is checked after the exit line has
    // appeared.
    ASSERT_TRUE(screen->RunCommandLine({"cp", source.string(), target.string()}));
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return log.Contains("ended with exit code"); }));
    EXPECT_EQ(ReadText(target), "the content");
    EXPECT_TRUE(log.Contains("ended with exit code 0"));
    // A shell would have split the name at its blanks and run "more.txt" in the background.
    EXPECT_FALSE(fs::exists(dir / "more.txt"));
}

TEST_F(AdminSceneTest, ACommandsOutputAndFailureAreLoggedAndAMissingProgramIsReported) {
    engine::testing::LogCapture log;
    ASSERT_TRUE(screen->RunCommandLine({"ls", (h.dataDir() / "no such file").string()}));
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return log.Contains("ended with exit code"); }));
    EXPECT_FALSE(log.Contains("ended with exit code 0"));
    // These words are part of the path given to ls, so the match does not hang on how ls phrases
    // its message.
    EXPECT_TRUE(log.Contains("no such file"));
    // A program that cannot be started is known at once: the call returns false and the status
    // says so, with no frames to run.
    EXPECT_FALSE(screen->RunCommandLine({"zarvo-no-such-program-here"}));
    EXPECT_NE(StatusText().find("Can not run"), std::string::npos);
}

TEST_F(AdminSceneTest, TheTestSignInIsRefusedWithoutAConfiguredAccount) {
    screen->TestFSSignInEmail();
    EXPECT_NE(StatusText().find("No "), std::string::npos);
}

TEST_F(AdminSceneTest, LeavingTheScreenPutsBackTheGamesMenuSystem) {
    h.Register("Other", [](engine::Scene&) {});
    // The fixture has already opened the admin screen, so leave it first; the game's menu system
    // has to be in place when the screen opens again.
    h.LoadScene("Other");
    ASSERT_TRUE(h.RunFrames(1));
    // The screen opens while the game runs on its own menu system.
    auto game = std::make_shared<MenuSystem>();
    game->code = "GAME";
    App::MS = game;
    h.LoadScene(kAdminSceneName);
    ASSERT_TRUE(h.RunFrames(1));
    App::MS = std::make_shared<MenuSystem>();  // a tool loaded its own
    // Leaving is what restores the menu: the code is GAME again, although App::MS was replaced
    // while the screen was open.
    h.LoadScene("Other");
    ASSERT_TRUE(h.RunFrames(1));
    ASSERT_TRUE(App::MS);
    EXPECT_EQ(App::MS->code, "GAME");
}

}  // namespace
}  // namespace publishing_test
