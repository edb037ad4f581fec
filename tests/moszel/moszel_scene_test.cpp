// layers: also data app (the scene runs on the content loader and services app/ installs)
// The scene "Moszel" on the headless engine: a built-in level downloaded from the local web
// store and played, a player's own video from a file, each video error path with its dialog
// and what it does to the library, changing videos, and leaving for the main menu.
#include "app/game_services.h"
#include "core/app/app.h"
#include "core/app/main_menu.h"
#include "core/dialogs/dialog.h"
#include "core/menu_system/menu_system.h"
#include "core/menu_system/menu_system_file_locations.h"
#include "core/services/services.h"
#include "data/content/current_game.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/net/testing/local_web_store.h"
#include "engine/testing/harness.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/label.h"
#include "engine/ui/testing.h"
#include "moszel/kw_videoplayer.h"
#include "moszel/moszel_main.h"
#include "moszel/moszel_scene_builder.h"
#include "moszel/mz_vid_list.h"
#include "moszel/video_control.h"
#include "play/game_log.h"
#include "tests/support/recording_db_access.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace uit = engine::ui::testing;

constexpr const char* kMenuScene = "Zarvo Main Menu";

fs::path Generated(const std::string& name) {
    return fs::path(ZARVO_GENERATED_FIXTURES_DIR) / name;
}

// Tests run in a fixed order: put a level in the store or a video in the library, ask for the
// scene, call Enter, then wait with RunUntilStatus until the controller's Initialised field shows
// the wanted state. Player, DialogMessage and RunUntilStatus go through controller, which is null
// until Enter has found it.
class MoszelScene : public ::testing::Test {
  public:  // the table cases reach in
    MoszelScene() {
        zarvo::InstallContentServices();
        zarvo::InstallPlayServices();
        zarvo::InstallMoszelServices();
        VidDownLoadManager::Initialise();
        db.Register();
        db.answers.DBConnected = db.answers.DBAvailable = db.answers.DeviceConnected = true;
        store = std::make_unique<engine::testing::LocalWebStore>(webRoot);
        App::CSI->FastFade = true;
        // Levels are downloaded unless a test chooses otherwise; the streaming tests set Online
        // before they load their level.
        App::OverrideVidConnectType = enumVidConnectType::Download;
        engine::Scenes::ClearRegistrations();
        h.Register(kMoszelSceneName, BuildMoszelScene);
        // The menu is a scene with one object, since the tests only ask whether leaving loads a
        // scene of this name.
        h.Register(kMenuScene, [](engine::Scene&) { engine::Object::Create("MenuStandIn"); });
        App::MS = std::make_shared<MenuSystem>();
        App::MS->OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
        // The address of the empty path is the store's root; its last character, the closing
        // slash, is dropped before it becomes RootDir.
        std::string url = store->Url("");
        url.pop_back();
        App::MS->OverrideDirLocations->RootDir = url;
    }
    ~MoszelScene() override {
        // The hang switch is put back while the store still exists, so a test that ended early on
        // a failed ASSERT does not leave requests hanging during the teardown.
        store->ResetSwitches();
        engine::Scenes::ClearRegistrations();
        // The install functions in the constructor filled this shared structure, so it is emptied
        // again for the next test.
        App::gameServices() = App::GameServices{};
    }

    // The clip as the built-in level MOSZEL-<code> in every movie quality.
    void PutLevel(const std::string& code) {
        // For LAKE this makes MOSZEL/MOSZEL-LAKE/MOSZEL-LAKE-1-1.mp4 and the same name with 3, 5
        // and 7 in place of the first 1, so the level is found whichever of these qualities is
        // asked for.
        const std::string level = "MOSZEL-" + code;
        const fs::path folder = webRoot / "MOSZEL" / level;
        fs::create_directories(folder);
        for (int q : {1, 3, 5, 7})
            fs::copy_file(Generated("clip_320x180_25fps_4s.mp4"),
                          folder / (level + "-" + std::to_string(q) + "-1.mp4"),
                          fs::copy_options::overwrite_existing);
    }
    // A player's video in the library, first.
    std::shared_ptr<MZVid> AddVideo(const std::string& path, MZVidType type = MZVidType::Normal) {
        // AddVid writes the new ID into this same object, so callers can read it from the returned
        // pointer.
        auto video = std::make_shared<MZVid>(path, "mine", "", type);
        MZVidList::Current().AddVid(video);
        return video;
    }
    // Waits for the load that the test has already asked for. It must return void, because the
    // ASSERT macros return from the function they stand in.
    void Enter() {
        ASSERT_TRUE(h.RunUntil([] { return engine::Scenes::IsLoaded(kMoszelSceneName); }, 10));
        controller = engine::FindFirst<MoszelMainController>();
        ASSERT_NE(controller, nullptr);
    }
    // The second wait starts only if the first ended without the status. Both compare for
    // equality, so wait for a status in which the scene rests; one it merely passes through
    // between two checks can be missed.
    bool RunUntilStatus(GMProgressStatus status, double seconds = 60) {
        return h.RunUntilWorkDone([&] { return controller->Initialised == status; }) ||
               h.RunUntil([&] { return controller->Initialised == status; }, seconds);
    }
    bool InMenu() {
        return h.RunUntil([] { return engine::Scenes::IsLoaded(kMenuScene); }, 30);
    }
    // Looked up at each call rather than kept, so that after a change of video the tests read
    // whichever player is then current.
    KWVideoplayer* Player() { return controller->VC->CurrentVC(); }
    // Valid only once VidErrorDlg is set, which the error test asserts first.
    std::string DialogMessage() {
        engine::Object* dialog = controller->VidErrorDlg->object();
        return dialog->FindDescendant("Message")->GetComponent<engine::ui::Label>()->text;
    }

    engine::testing::Harness h;
    // Must stay below h, whose data folder it uses: members are initialised in the order they are
    // declared. The store in turn is built on this path in the constructor.
    fs::path webRoot = h.dataDir() / "store";
    std::unique_ptr<engine::testing::LocalWebStore> store;
    RecordingDbAccess db;
    engine::testing::LogCapture log;
    MoszelMainController* controller = nullptr;
};

TEST_F(MoszelScene, ABuiltInLevelIsDownloadedAndPlayed) {
    PutLevel("LAKE");
    App::LoadMoszel("LAKE", enumMenuItemType::Moszel);
    Enter();
    ASSERT_EQ(App::CG->Type, CurrentGame::CGLoadType::MZLevel);
    ASSERT_TRUE(RunUntilStatus(GMProgressStatus::Finished));
    // A level has no library record. The error cases below use the same null test to tell a level
    // from a player's video.
    EXPECT_EQ(controller->CurrentMZVid, nullptr);
    EXPECT_FALSE(controller->UseAudio) << "built-in levels play without sound";
    EXPECT_EQ(Player()->url(), App::CG->VF->PlayFileName);
    EXPECT_EQ(Player()->url().find("http"), std::string::npos) << "played from the cache";
    EXPECT_TRUE(Player()->isPlaying());
    EXPECT_TRUE(uit::Find("MZMenuPanel")) << "the in-scene menu is shown";
    EXPECT_FALSE(uit::Find("MZMenuPanel/VideoControlerUI")) << "no clip controls for a level";

    // The frame loop counts the clip's loops.
    ASSERT_TRUE(h.RunFor(9));
    // The clip lasts 4 s at 25 frames a second. Nine seconds give about 225 frames, so a bound of
    // 200 leaves one second for starts and restarts, and it is reached only if the count goes on
    // across loops.
    EXPECT_GE(App::GL->TotalFrames, 200) << "two loops of the 100-frame clip";

    controller->ExitApp();
    controller->ExitApp();  // a second way out at the same moment starts nothing more
    ASSERT_TRUE(InMenu());
    EXPECT_EQ(App::LastGameExitStatus, GMExitStatus::ExitEarly);
    EXPECT_TRUE(MainMenu::GoneToPlayGame);
}

TEST_F(MoszelScene, APlayersVideoPlaysFromItsFileWithSound) {
    AddVideo(Generated("clip_320x180_25fps_4s.mp4").string());
    auto other = AddVideo(Generated("clip_1280x720_30fps_5s.mp4").string());
    // Newer videos go in front, so the 320x180 clip, added first, is now at the back. Starting the
    // last entry is what makes its move to the front visible below.
    const std::string id = std::to_string(MZVidList::Current().VidList.back()->ID);
    App::LoadMoszel(id, enumMenuItemType::MZVid);
    Enter();
    ASSERT_TRUE(RunUntilStatus(GMProgressStatus::Finished));
    EXPECT_TRUE(controller->UseAudio);
    EXPECT_EQ(Player()->url(), Generated("clip_320x180_25fps_4s.mp4").string());
    EXPECT_EQ(std::to_string(MZVidList::Current().VidList.front()->ID), id)
        << "the started video moved to the front";
    EXPECT_TRUE(uit::Find("MZMenuPanel/VideoControlerUI")) << "clip controls for a library video";

    // Another library video, then a built-in level, in the same scene.
    controller->ChangeVideo(other);
    // This wait relies on ChangeVideo having taken Initialised off Finished; a status left over
    // from the first video would end it too early.
    ASSERT_TRUE(RunUntilStatus(GMProgressStatus::Finished));
    EXPECT_EQ(Player()->url(), other->FullFilePath);
    EXPECT_EQ(App::CG->Type, CurrentGame::CGLoadType::MZVid);
    // LoadMoszel is given a library video's ID, but after a change inside the scene the current
    // game's LevelCode holds the file path.
    EXPECT_EQ(App::CG->LevelCode, other->FullFilePath);
    PutLevel("PARK");
    // Here the code carries the MOSZEL- prefix, while LoadMoszel takes the short form, as in LAKE.
    controller->ChangeLevelVideo("MOSZEL-PARK");
    ASSERT_TRUE(RunUntilStatus(GMProgressStatus::Finished));
    EXPECT_EQ(controller->CurrentMZVid, nullptr);
    EXPECT_NE(Player()->url().find("MOSZEL-PARK"), std::string::npos)
        << "the level's video, not the player's";
}

TEST_F(MoszelScene, AClipListPlaysItsStretchesInTurn) {
    auto list = std::make_shared<MZVidClipList>();
    MZVid a(Generated("clip_320x180_25fps_4s.mp4").string(), "a", "", MZVidType::Normal);
    a.StartFrame = 10;
    a.EndFrame = 30;
    MZVid b(Generated("clip_1280x720_30fps_5s.mp4").string(), "b", "", MZVidType::Normal);
    b.StartFrame = 5;
    b.EndFrame = 25;
    // The list receives copies of both records, so their frame ranges have to be set before this
    // line.
    list->VidClipList = {a, b};
    // LoadScene does not go through App::LoadMoszel, so the test sets the current game itself: a
    // library-video game with no video chosen. The list follows once Enter has found the
    // controller.
    App::CG = std::make_shared<CurrentGame>(CurrentGame::CGLoadType::MZVid);
    h.LoadScene(kMoszelSceneName);
    Enter();
    controller->ChangetoVidClipList(list);
    ASSERT_TRUE(RunUntilStatus(GMProgressStatus::Finished));
    EXPECT_EQ(Player()->url(), a.FullFilePath);
    // Frames 10 to 30 at 25 frames a second last 0.8 s, so 5 s is ample for the change to the
    // second clip.
    ASSERT_TRUE(h.RunUntil([&] { return Player()->url() == b.FullFilePath; }, 5))
        << "the second clip follows the first's stretch";
    // The address can change before the new clip has reached its start frame, so the position is
    // read only once it is playing from frame 5 on.
    ASSERT_TRUE(h.RunUntil([&] { return Player()->isPlaying() && Player()->frame() >= 5; }, 5));
    // The stretch ends at 25; five frames are allowed for overshoot. The whole clip has 150
    // frames, so the bound still shows that playing began inside the stretch.
    EXPECT_LE(Player()->frame(), 30);
}

TEST_F(MoszelScene, AStreamThatDoesNotPrepareFallsBackToADownload) {
    PutLevel("LAKE");
    App::OverrideVidConnectType = enumVidConnectType::Online;
    // Set to 3 so that the stream is given up well within the 10-second wait below.
    App::CSI->VidPrepareStreamTimeOut = 3;
    store->SetHang(true);
    App::LoadMoszel("LAKE", enumMenuItemType::Moszel);
    Enter();
    // Proves that the first attempt was a stream; without this the check for a download at the end
    // would show no change.
    ASSERT_FALSE(App::CG->DownLoadVidFiles);
    ASSERT_TRUE(
        h.RunUntil([&] { return controller->Initialised == GMProgressStatus::LoadLevel; }, 10));
    EXPECT_TRUE(App::StreamFailed);
    // The store answers again before the second attempt needs its files, and the override returns
    // to Default so that the download comes from the scene's own choice and not from the test.
    store->SetHang(false);
    App::OverrideVidConnectType = enumVidConnectType::Default;
    ASSERT_TRUE(RunUntilStatus(GMProgressStatus::Finished));
    EXPECT_TRUE(App::CG->DownLoadVidFiles) << "loaded again as a download";
    EXPECT_EQ(Player()->url().find("http"), std::string::npos);
    EXPECT_FALSE(controller->VidErrorDlg) << "the fall-back shows no dialog";
}

TEST_F(MoszelScene, APlayersVideoAfterAStreamedLevelTimesOutAsItsOwn) {
    // The streamed level leaves a current game that streams; the player's video that
    // follows must not be taken for a stream to retry as a download.
    PutLevel("LAKE");
    App::OverrideVidConnectType = enumVidConnectType::Online;
    App::CSI->TestStreamInit = true;
    App::LoadMoszel("LAKE", enumMenuItemType::Moszel);
    Enter();
    ASSERT_TRUE(RunUntilStatus(GMProgressStatus::Finished));
    ASSERT_FALSE(App::CG->DownLoadVidFiles);
    // Switched on only when the level is already playing, so that just the player's video stalls.
    store->SetHang(true);
    // No such file is put in the store. While the store hangs the request gets no answer, so the
    // result is a time-out and not a missing file.
    auto slow = AddVideo(store->Url("slow.mp4"));
    controller->ChangeVideo(slow);
    ASSERT_TRUE(
        h.RunUntil([&] { return controller->Initialised == GMProgressStatus::VidLoadFailed; }, 30));
    EXPECT_EQ(App::LastGameErrorStatus, GMGameError::VidLoadTimedOut);
    EXPECT_EQ(App::CG->Type, CurrentGame::CGLoadType::MZVid);
    // A time-out may pass, so the record stays and is only marked PlayFailed; the FileGone and
    // NotAVideo cases expect the record to be removed.
    EXPECT_TRUE(MZVidList::Current().Find(std::to_string(slow->ID))) << "kept";
    EXPECT_TRUE(slow->PlayFailed);
    store->ResetSwitches();
}

TEST_F(MoszelScene, DeveloperModeShowsBothFrameNumbers) {
    PutLevel("LAKE");
    App::CSI->DevMode = true;
    App::LoadMoszel("LAKE", enumMenuItemType::Moszel);
    Enter();
    ASSERT_TRUE(RunUntilStatus(GMProgressStatus::Finished));
    EXPECT_TRUE(uit::Find("DevPanel"));
    ASSERT_TRUE(h.RunFor(1.5));
    const std::string text = controller->FrameNumberText->text;
    // Written in the frame loop, before the video's clock moved on in the same frame.
    EXPECT_EQ(text, std::to_string(controller->currframe) + "/" +
                        std::to_string(controller->lastVPframeno));
    // With currframe at 20 the text reads 20/21.
    EXPECT_EQ(controller->lastVPframeno, controller->currframe + 1);
    // At 25 frames a second 1.5 s is about 37 frames, so a value above 10 shows that the counter
    // really runs.
    EXPECT_GT(controller->currframe, 10);
}

TEST_F(MoszelScene, ADeviceTestRunEndsOnAVideoErrorWithoutADialog) {
    // Set before the load, so that the error is already met in test mode.
    App::TestMode = true;
    auto gone = AddVideo((h.dataDir() / "gone.mp4").string());
    App::LoadMoszel(std::to_string(gone->ID), enumMenuItemType::MZVid);
    Enter();
    ASSERT_TRUE(InMenu());
    EXPECT_EQ(App::LastGameExitStatus, GMExitStatus::TestFinished);
    EXPECT_TRUE(App::LastGameErrorDesc.starts_with("{error:")) << App::LastGameErrorDesc;
    // Outside test mode the same kind of missing file is taken out of the library, as the FileGone
    // case checks.
    EXPECT_TRUE(MZVidList::Current().Find(std::to_string(gone->ID)))
        << "a test run changes no library";
}

struct VideoErrorCase {
    const char* name;
    // Starts the scene on the case's video.
    std::function<void(MoszelScene&)> start;
    GMGameError error;
    // Compared only when the controller holds a library video; for a level that holds none the
    // value is not read.
    bool keptInLibrary;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of VideoErrorCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const VideoErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class MoszelVideoErrors : public MoszelScene,
                          public ::testing::WithParamInterface<VideoErrorCase> {};

TEST_P(MoszelVideoErrors, EndInTheDialogAndLeaveOnClose) {
    const VideoErrorCase& c = GetParam();
    // Comes before Enter, which waits for the scene that this call asks for.
    c.start(*this);
    Enter();
    ASSERT_TRUE(
        h.RunUntil([&] { return controller->Initialised == GMProgressStatus::VidLoadFailed; }, 60))
        << "status " << static_cast<int>(controller->Initialised);
    EXPECT_EQ(App::LastGameErrorStatus, c.error);
    ASSERT_TRUE(controller->VidErrorDlg);
    EXPECT_TRUE(DialogMessage().starts_with(
        std::string("Unfortunately could not play the video.\n") + GMGameErrorName(c.error)))
        << DialogMessage();
    if (controller->CurrentMZVid) {
        const auto held = MZVidList::Current().Find(std::to_string(controller->CurrentMZVid->ID));
        EXPECT_EQ(held != nullptr, c.keptInLibrary);
        // A removed record is not found, so held is null and there is no flag to read.
        if (c.keptInLibrary)
            EXPECT_TRUE(held->PlayFailed);
    }
    // In the TimedOut case the store can answer from here on. The three seconds that follow show
    // that a late answer does not bring the load back to life.
    store->ResetSwitches();
    h.RunFor(3);
    EXPECT_EQ(controller->Initialised, GMProgressStatus::VidLoadFailed) << "waits for Close";
    ASSERT_TRUE(uit::Press("Close"));
    ASSERT_TRUE(InMenu());
    EXPECT_EQ(App::LastGameExitStatus, GMExitStatus::LoadError);
}

void StartPlayersVideo(MoszelScene& t, const std::string& path) {
    // The ID that LoadMoszel needs as text exists only after the video has been added.
    auto video = t.AddVideo(path);
    App::LoadMoszel(std::to_string(video->ID), enumMenuItemType::MZVid);
}

// The last argument turns each case name into part of a test name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoszelVideoErrors,
    ::testing::Values(
        VideoErrorCase{
            "FileGone",
            [](MoszelScene& t) { StartPlayersVideo(t, (t.h.dataDir() / "gone.mp4").string()); },
            GMGameError::UnknownError, false},
        VideoErrorCase{"NotAVideo",
                       [](MoszelScene& t) {
                           // The scene gets a copy in the test's own folder, so nothing it does
                           // about a failing file can touch the shared fixture.
                           const fs::path copy = t.h.dataDir() / "broken.mp4";
                           fs::copy_file(Generated("broken.mp4"), copy);
                           StartPlayersVideo(t, copy.string());
                       },
                       GMGameError::UnknownError, false},
        VideoErrorCase{"TimedOut",
                       [](MoszelScene& t) {
                           t.store->SetHang(true);
                           StartPlayersVideo(t, t.store->Url("slow.mp4"));
                       },
                       GMGameError::VidLoadTimedOut, true},
        VideoErrorCase{"LevelDataFailed",
                       [](MoszelScene&) { App::LoadMoszel("MISSING", enumMenuItemType::Moszel); },
                       GMGameError::VidDataLoadFailed, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
