// The play scene's start-up: the roads to play (download, stream, local folder, bundle,
// the program's level loading), the time-outs with the fall-back from streaming to a
// download, and the video errors with their record and dialog.
#include "play_scene_test_env.h"

#include "engine/core/device.h"
#include "engine/core/time.h"
#include "engine/ui/testing.h"
#include "play/score_manager.h"

namespace {

using namespace playscene;
namespace uit = engine::ui::testing;

class PlayStartUp : public PlaySceneTest {};

TEST_F(PlayStartUp, ADownloadedLevelGoesThroughEveryStepToPlay) {
    PutLevel(webRoot, 1);
    StartGame();
    std::vector<GMProgressStatus> seen;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            if (seen.empty() || seen.back() != controller->Initialised)
                seen.push_back(controller->Initialised);
            return controller->Initialised == GMProgressStatus::Finished;
        },
        10000));
    using S = GMProgressStatus;
    // A video still downloading makes the first step wait half a second (TestWait).
    EXPECT_EQ(seen, (std::vector<S>{S::TestWait, S::WaitingforLoadLevel, S::Initialising,
                                    S::WaitingforVid, S::ReadyToPlay, S::Finished}));
    EXPECT_EQ(scr::level->levelcode, kCode);
    EXPECT_TRUE(controller->GVP->IsPlaying());
    EXPECT_TRUE(controller->GVP->IsLooping());
    EXPECT_FALSE(controller->GVP->IsAudioTrackEnabled(0));
    EXPECT_NE(controller->GVP->Url().find(VideoName(1)), std::string::npos);
    EXPECT_TRUE(App::CG->DownLoadVidFiles);
    // The markers: one per used tracker and half; row 0 and the unused tracker 3 stay empty.
    ASSERT_EQ(SpriteManager::SuccSpritesArray.size(), 4u);
    EXPECT_FALSE(SpriteManager::SuccSpritesArray[0][0]);
    EXPECT_TRUE(SpriteManager::SuccSpritesArray[1][0] && SpriteManager::SuccSpritesArray[1][1]);
    EXPECT_TRUE(SpriteManager::SuccSpritesArray[2][1]);
    EXPECT_FALSE(SpriteManager::SuccSpritesArray[3][0]);
    EXPECT_EQ(SpriteManager::MissSpritesArray.size(), 5u);
    EXPECT_FALSE(SpriteManager::MissSpritesArray[0][1]) << "one player: one column";
    // The score line: no finds of a level whose maximum is its one non-bonus difference.
    EXPECT_EQ(uit::Find("ScoreText")->GetComponent<engine::ui::Label>()->text, "0/1");
    // Game time runs from the start of play and the video's frames with it.
    const double t0 = App::GL->CurrentGameSeconds();
    h.RunFor(2.0);
    EXPECT_NEAR(App::GL->CurrentGameSeconds() - t0, 2.0, 0.05);
    EXPECT_NEAR(controller->CurrentFrameNo, 50, 2);
    EXPECT_EQ(uit::Find("GameTimeText")->GetComponent<engine::ui::Label>()->text, "0:02");
    EXPECT_TRUE(Errors("Video Error").empty());
}

TEST_F(PlayStartUp, TheProgramsLevelLoadingLandsInThePlayScene) {
    PutLevel(localRoot, App::DeviceMaxMovieQuality());
    UseLocal();
    App::LoadLevel(kCode, 1, true);
    ASSERT_TRUE(h.RunUntil([] { return engine::Scenes::IsLoaded(kMainGameSceneName); }, 10));
    controller = engine::FindFirst<scr>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(MainMenu::InGame);
    EXPECT_TRUE(MainMenu::GoneToPlayGame);
    ASSERT_TRUE(Playing());
    EXPECT_EQ(controller->GVP->Url(),
              (localRoot / "BOXES" / kCode / VideoName(App::DeviceMaxMovieQuality())).string());
    EXPECT_EQ(engine::Screen::sleepTimeout(), -1) << "the screen stays awake while playing";
}

TEST_F(PlayStartUp, AVideoBundleIsOpenedAndItsClipPlayed) {
    App::CSI->OverrideWithDownLoadVidFile = false;
    PutLevel(webRoot, 1);
    // The packaged asset file: the platform letter and the base name, no extension.
    fs::copy_file(Generated("level_bundle.zip"), webRoot / "BOXES" / kCode / "ABOXES-1-1-1");
    StartGame();
    ASSERT_TRUE(Playing());
    ASSERT_TRUE(controller->VideoBundle);
    EXPECT_TRUE(controller->VideoBundle->Contains(VideoName(1)));
    EXPECT_EQ(controller->GVP->FrameCount(), 150);
    const fs::path clip = controller->GVP->Url();
    EXPECT_TRUE(fs::exists(clip));
    // Leaving unloads the level's own bundle with its clip.
    controller->ExitApp(false);
    ASSERT_TRUE(InMenu());
    EXPECT_FALSE(fs::exists(clip));
}

TEST_F(PlayStartUp, AStreamTestThatPreparesPlaysTheStreamAndIsRecorded) {
    App::CSI->TestStreamInit = true;
    PutLevel(webRoot, 1);
    StartGame();
    ASSERT_TRUE(App::CG->TestVidStream);
    ASSERT_FALSE(App::CG->DownLoadVidFiles);
    ASSERT_TRUE(Playing());
    EXPECT_EQ(controller->GVP->Url(), store->Url("BOXES/BOXES-1/" + VideoName(1)));
    EXPECT_TRUE(App::StreamTested);
    EXPECT_FALSE(App::StreamFailed);
    EXPECT_FALSE(App::CG->TestVidStream);
    const auto events = db.WritesTo("EventLog");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Object["EventName"], "RecordTestStreamSucceed");
    EXPECT_EQ(events[0].Object["EventType"], "BOXES-1-A");
}

// A stream that never prepares falls back to a download, with no dialog, once the test's
// (or the stream's) time-out has passed on the virtual clock; the level then plays from
// the download.
class StreamFallBack : public PlayStartUp {
  protected:
    void NeverPrepares(bool tested) {
        App::CSI->TestStreamInit = tested;
        App::CSI->VidTestPrepareTimeOut = 20;
        App::CSI->VidPrepareStreamTimeOut = tested ? 100000 : 40;
        if (!tested)
            App::OverrideVidConnectType = enumVidConnectType::Online;
        PutLevel(webRoot, 1);
        StartGame();
        ASSERT_FALSE(App::CG->DownLoadVidFiles);
        ASSERT_TRUE(RunUntilStatusAfterTheDownloads(GMProgressStatus::Initialising));
        store->SetHang(true);
        ASSERT_TRUE(RunUntilStatus(GMProgressStatus::WaitingforVid, 1));
        const double from = engine::Time::time();
        ASSERT_TRUE(h.RunUntil(
            [&] { return controller->Initialised != GMProgressStatus::WaitingforVid; }, 100));
        EXPECT_EQ(controller->Initialised, GMProgressStatus::LoadLevel);
        EXPECT_NEAR(engine::Time::time() - from, tested ? 20 : 40, 0.1);
        EXPECT_TRUE(App::StreamFailed);
        store->SetHang(false);
        App::OverrideVidConnectType = enumVidConnectType::Default;
        ASSERT_TRUE(Playing());
        EXPECT_TRUE(App::CG->DownLoadVidFiles) << "the level was loaded again as a download";
        EXPECT_EQ(controller->GVP->Url().find("http"), std::string::npos);
        EXPECT_FALSE(controller->VidErrorDlg) << "the fall-back shows no dialog";
        EXPECT_TRUE(Errors("Video Error").empty());
        EXPECT_EQ(App::LastGameErrorStatus, GMGameError::NoError);
    }
};

TEST_F(StreamFallBack, AfterTheStreamTestsTimeOut) {
    NeverPrepares(true);
}

TEST_F(StreamFallBack, AfterTheStreamsOwnTimeOut) {
    NeverPrepares(false);
}

}  // namespace

namespace {

// In a device test run a stream that does not prepare is an error of its own, with no
// dialog: the run ends with the error kept for its report.
TEST_F(StreamFallBack, InATestRunTheStreamsTimeOutEndsTheRun) {
    App::TestMode = true;
    App::OverrideVidConnectType = enumVidConnectType::Online;
    App::CSI->VidPrepareStreamTimeOut = 5;
    PutLevel(webRoot, 1);
    StartGame();
    ASSERT_TRUE(RunUntilStatusAfterTheDownloads(GMProgressStatus::Initialising));
    store->SetHang(true);
    ASSERT_TRUE(InMenu(10));
    store->SetHang(false);
    EXPECT_EQ(App::LastGameErrorStatus, GMGameError::VidPrepareTimedOut);
    EXPECT_EQ(App::LastGameExitStatus, GMExitStatus::TestFinished);
    EXPECT_EQ(Errors("Video Error").size(), 1u);
    EXPECT_FALSE(App::StreamFailed) << "no fall-back in a test run";
}

}  // namespace
