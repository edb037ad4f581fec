// Bad levels end in the video-error path: the "Video Error" record, the dialog with its one
// "Close" button that leaves the level, and the load-error exit status. Nothing crashes and
// nothing waits for ever: every case ends on the virtual clock.
#include "play_scene_test_env.h"

#include "core/dialogs/dialog.h"
#include "engine/ui/label.h"
#include "engine/ui/testing.h"

namespace {

using namespace playscene;
namespace uit = engine::ui::testing;

// One way to spoil a level, and the error it must end in. setUp takes the base fixture because
// this type is declared before PlayVideoErrors; cases that need that class's helpers cast down to
// it, which holds because the test passes its own *this. The one error value is then looked for in
// three places: the record, App::LastGameErrorStatus and the dialog.
struct BadLevel {
    const char* name;
    // Sets up the store (and the settings) for the case.
    std::function<void(PlaySceneTest&)> setUp;
    GMGameError error;
    const char* description;  // how the record's description starts
};

// gtest finds this through the type's namespace and prints the case's name instead of dumping the
// struct's bytes.
void PrintTo(const BadLevel& c, std::ostream* os) {
    *os << c.name;
}

// The helpers are public because the lambdas that call them stand outside the class.
class PlayVideoErrors : public PlaySceneTest, public ::testing::WithParamInterface<BadLevel> {
  public:
    void Put(int quality = 1) { PutLevel(webRoot, quality); }
    void PutClip(const fs::path& clip) { PutLevel(webRoot, 1, {}, clip); }
    // Put has to come first: copy_file makes no missing folders, and it throws if the target is
    // already there. The flag is turned off so that the game takes the bundle rather than the
    // plain video file.
    void PutBundle(const fs::path& bundle) {
        App::CSI->OverrideWithDownLoadVidFile = false;
        Put();
        fs::copy_file(bundle, webRoot / "BOXES" / kCode / "ABOXES-1-1-1");
    }
    // The name must be that of a file Put has written. fs::remove does not throw for a missing
    // file, so a wrong name leaves the level whole and the test then fails at its wait for
    // VidLoadFailed.
    void Hide(const std::string& name) { fs::remove(webRoot / "BOXES" / kCode / name); }
};

TEST_P(PlayVideoErrors, EndInTheErrorRecordAndDialog) {
    const BadLevel& c = GetParam();
    // Runs before StartGame, so both the files and the changed settings are in place when the
    // level loads.
    c.setUp(*this);
    StartGame();
    ASSERT_TRUE(RunUntilStatus(GMProgressStatus::VidLoadFailed, 600))
        << "status " << static_cast<int>(controller->Initialised);
    const auto records = Errors("Video Error");
    // Exactly one record, so a failure reported twice is caught too; an ASSERT because records[0]
    // is read next.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Object["EventType"], GMGameErrorName(c.error));
    const std::string description = records[0].Object["EventDesc"];
    EXPECT_TRUE(description.starts_with(c.description)) << description;
    EXPECT_EQ(App::LastGameErrorStatus, c.error);

    // The dialog shows the error's name, and what caused it on a line of its own.
    ASSERT_TRUE(controller->VidErrorDlg);
    engine::Object* dialog = controller->VidErrorDlg->object();
    EXPECT_EQ(dialog->FindDescendant("Title")->GetComponent<engine::ui::Label>()->text, "Zarvo");
    const std::string shown =
        dialog->FindDescendant("Message")->GetComponent<engine::ui::Label>()->text;
    const std::string named =
        std::string("Unfortunately could not play the video.\n") + GMGameErrorName(c.error);
    // The newline belongs to the second test: without it, a longer error name that merely begins
    // with the expected one would pass.
    EXPECT_TRUE(shown == named || shown.starts_with(named + "\n")) << shown;
    // The level waits for "Close".
    h.RunFor(5);
    // Still the same status after the wait, so the dialog neither closes by itself nor starts the
    // load again.
    EXPECT_EQ(controller->Initialised, GMProgressStatus::VidLoadFailed);
    ASSERT_TRUE(uit::Press("Close"));
    ASSERT_TRUE(InMenu());
    EXPECT_EQ(App::LastGameExitStatus, GMExitStatus::LoadError);
    EXPECT_TRUE(Errors("Level Start Error").empty()) << "a video error has its own record";
    // A level that never played must leave no played game behind.
    EXPECT_TRUE(db.WritesTo("PlayedGames").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayVideoErrors,
    ::testing::Values(
        BadLevel{"VideoMissing",
                 [](PlaySceneTest& t) {
                     static_cast<PlayVideoErrors&>(t).Put();
                     static_cast<PlayVideoErrors&>(t).Hide(PlaySceneTest::VideoName(1));
                 },
                 GMGameError::VidDataLoadFailed, "Game Data Load Failed: "},
        BadLevel{"LevelFileMissing",
                 [](PlaySceneTest& t) {
                     static_cast<PlayVideoErrors&>(t).Put();
                     static_cast<PlayVideoErrors&>(t).Hide("level-BOXES-1-1.json");
                 },
                 GMGameError::VidDataLoadFailed, "Game Data Load Failed: "},
        BadLevel{"VideoTruncated",
                 [](PlaySceneTest& t) {
                     static_cast<PlayVideoErrors&>(t).PutClip(
                         PlaySceneTest::Generated("broken.mp4"));
                 },
                 GMGameError::UnknownError, ""},
        BadLevel{"NotAVideo",
                 [](PlaySceneTest& t) {
                     // Large enough for the download's size check, but text.
                     const fs::path text = t.h.dataDir() / "not_a_video.txt";
                     WriteAll(text, std::string(64 * 1024, 'x'));
                     static_cast<PlayVideoErrors&>(t).PutClip(text);
                 },
                 GMGameError::UnknownError, ""},
        BadLevel{"BundleNotAZip",
                 [](PlaySceneTest& t) {
                     // A video where the bundle belongs (a small file would fail the
                     // download's size check first).
                     static_cast<PlayVideoErrors&>(t).PutBundle(
                         PlaySceneTest::Generated("clip_320x180_25fps_4s.mp4"));
                 },
                 GMGameError::VidFileNotFound, "Failed to load AssetBundle! not a bundle"},
        BadLevel{"BundleWithoutTheClip",
                 [](PlaySceneTest& t) {
                     // A bundle of another quality: its clip has another name.
                     App::CSI->OverrideWithDownLoadVidFile = false;
                     t.PutLevel(t.webRoot, 1);
                     // This one is a real zip, so it opens and the failure comes later than in
                     // BundleNotAZip, when the clip is looked up inside it.
                     fs::copy_file(PlaySceneTest::Generated("level_bundle.zip"),
                                   t.webRoot / "BOXES" / kCode / "ABOXES-1-1-1");
                     // Changed after PutLevel and before StartGame: the files are laid down under
                     // the old extension and the game runs with the new one.
                     App::CSI->MovieExtension = "mov";
                 },
                 GMGameError::VidFileNotFound, "Failed to load Asset Build VidClip ! no entry"},
        BadLevel{"NeverPreparedInTime",
                 [](PlaySceneTest& t) {
                     // The level itself is left whole, so the zero time-out is the one thing that
                     // can end it.
                     t.PutLevel(t.webRoot, 1);
                     App::CSI->VidPrepareDownLoadTimeOut = 0;
                 },
                 GMGameError::VidLoadTimedOut, "-"}),
    [](const ::testing::TestParamInfo<BadLevel>& info) { return info.param.name; });

// Uses the base fixture with a single bad clip, the one of VideoTruncated, and sets the access
// right before the game starts. The parameterised cases accept a dialog with or without detail;
// here the detail has to be there.
TEST_F(PlaySceneTest, PlayersWithSetupAccessSeeTheDetailInTheDialog) {
    PutLevel(webRoot, 1, {}, Generated("broken.mp4"));
    App::US->AllowSetupAccess = true;
    StartGame();
    ASSERT_TRUE(RunUntilStatus(GMProgressStatus::VidLoadFailed, 600));
    const std::string text = controller->VidErrorDlg->object()
                                 ->FindDescendant("Message")
                                 ->GetComponent<engine::ui::Label>()
                                 ->text;
    EXPECT_TRUE(text.starts_with("Unfortunately could not play the video.\nUnknownError\n"))
        << text;
    // starts_with is already satisfied by the prefix alone; the longer size proves that some text
    // follows the error's name.
    EXPECT_GT(text.size(),
              std::string("Unfortunately could not play the video.\nUnknownError\n").size());
}

}  // namespace
