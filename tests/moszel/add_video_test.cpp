// layers: also data app (the scene runs on the content loader and services app/ installs)
// Adding the player's videos: the main menu's four buttons, the scene's add-video panel with
// a gallery file picked through a scripted picker (then a tile of the main menu), a cancelled
// pick and a closed panel (back to the main menu), a video-site link from the clipboard
// resolved by yt-dlp against the local web store with its thumbnail in the cache, and the
// camera entry that has no camera.
#include "app/game_services.h"
#include "core/app/app.h"
#include "core/app/kw_games.h"
#include "core/services/services.h"
#include "core/settings/current_settings.h"
#include "data/content/current_game.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/application.h"
#include "engine/core/device.h"
#include "engine/core/scene.h"
#include "engine/json/json.h"
#include "engine/testing/harness.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/testing.h"
#include "menu/fifo_caching_pool.h"
#include "menu/my_grid_item_model.h"
#include "moszel/controller_youtube_player.h"
#include "moszel/kw_videoplayer.h"
#include "moszel/local_file_picker.h"
#include "moszel/moszel_add_vid.h"
#include "moszel/moszel_main.h"
#include "moszel/moszel_scene_builder.h"
#include "moszel/mz_grid_setup.h"
#include "moszel/mz_local_file_list_view.h"
#include "moszel/mz_vid_list.h"
#include "moszel/vd_options_panel.h"
#include "moszel/vid_clip_panel.h"
#include "moszel/video_control.h"
#include "tests/moszel/moszel_menu_env.h"
#include "tests/moszel/scripted_file_picker.h"
#include "tests/moszel/stand_in_video_site.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace moszel_test {
namespace {

namespace fs = std::filesystem;
namespace uit = engine::ui::testing;

// The shared fixture clip. Tests copy it or add its path as it is, so they must not change or
// delete the file itself.
fs::path Clip() {
    return fs::path(ZARVO_GENERATED_FIXTURES_DIR) / "clip_320x180_25fps_4s.mp4";
}

// The folder is dropped, underscores become spaces and the first letter is raised. The extension
// goes when it is in lower case, even twice, as in a.mp4.mp4, but .MOV in capitals stays in the
// name. A path that ends in a slash has no file name and gives an empty text.
TEST(AddVideoNames, ADisplayNameFromAPath) {
    struct Case {
        const char* path;
        const char* name;
    };
    for (const Case& c :
         {Case{"file:///storage/emulated/0/DCIM/my_first_clip.mp4", "My first clip"},
          Case{"/v/holiday.MOV", "Holiday.MOV"}, Case{"beach.mov", "Beach"},
          Case{"/v/a.mp4.mp4", "A"}, Case{"/v/", ""}, Case{"clip", "Clip"}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(VidClipPanel::NormFileName(c.path), c.name);
    }
}

// An id is found whatever the case of the scheme and host, without a scheme, with white space
// around the link and with other parameters before or after v. Everything else gives an empty
// text, so callers can test for that alone. The host must match as a whole: a longer name that
// begins with the site's, or the site's name in front of an @, yields no id.
TEST(AddVideoNames, TheSitesShippedLinkFormsAndTheirIds) {
    struct Case {
        const char* text;
        const char* id;
    };
    for (const Case& c : {
             Case{"https://www.youtube.com/watch?v=dQw4w9WgXcQ", "dQw4w9WgXcQ"},
             Case{"http://youtube.com/watch?feature=share&v=q1#t=3", "q1"},
             Case{"  https://m.youtube.com/watch?v=q2&t=42s\n", "q2"},
             Case{"HTTPS://WWW.YOUTUBE.COM/watch?v=q3", "q3"},
             Case{"youtube.com/watch?v=q4", "q4"},
             Case{"https://music.youtube.com/watch?v=q5&list=RDq5", "q5"},
             Case{"https://youtu.be/q6?si=Ab_c-1&t=10", "q6"},
             Case{"https://www.youtube.com/embed/q7?start=30&autoplay=1", "q7"},
             Case{"https://www.youtube-nocookie.com/embed/q8", "q8"},
             Case{"https://www.youtube.com/shorts/q9?feature=share", "q9"},
             Case{"https://www.youtube.com/live/q10/", "q10"},
             // Not watch links of the site.
             Case{"https://www.youtube.com/watch?v=", ""},
             Case{"https://www.youtube.com/watch?v=a b", ""},
             Case{"https://www.youtube.com/watch?list=x", ""},
             Case{"https://www.youtube.com/channel/UC123", ""},
             Case{"https://www.youtube.com/embed/", ""},
             Case{"https://youtu.be/abc/def", ""},
             Case{"https://www.youtube.com.evil.example/watch?v=abc", ""},
             Case{"https://youtube.com@evil.example/watch?v=abc", ""},
             Case{"https://vimeo.com/12345", ""},
             Case{"ftp://www.youtube.com/watch?v=abc", ""},
             Case{"just some text", ""},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VideoSiteHosts::VideoIdFromLink(c.text), c.id);
    }
    // The link is rebuilt from the id, not edited: the short form turns into the watch form, http
    // into https, and the start time is lost.
    EXPECT_EQ(VideoSiteHosts::NormalisedLink("http://youtu.be/q6?t=3"),
              "https://www.youtube.com/watch?v=q6");
    EXPECT_EQ(VideoSiteHosts::NormalisedLink("https://www.youtube.com/channel/UC123"), "");
    // A round trip: the id must be readable again from the normalised link, since that is the form
    // a video is stored with.
    EXPECT_EQ(MZVid::GetIDfromUrl(VideoSiteHosts::NormalisedLink("https://youtu.be/q6")), "q6");
    EXPECT_EQ(VideoSiteHosts::ThumbnailFor("q6"), "https://img.youtube.com/vi/q6/0.jpg");
}

// The link helpers and MZVid follow the settings in App::CSI, so another site needs no change of
// code. Its own link forms replace the usual ones, which is why the short link that worked in the
// test above has no id here.
TEST(AddVideoNames, TheSitesLinksAreASetting) {
    engine::testing::Harness h;
    // {host} and {id} are placeholders. LinkForms is used to read links, while WatchLink and
    // ThumbnailLink are filled with the id that was read.
    auto settings = engine::json::FromJson<CurrentSettings>(R"({"MZVideoSite": {
        "WatchHosts": ["clips.example"], "LinkForms": ["{host}/play/{id}"],
        "WatchLink": "https://clips.example/play/{id}",
        "ThumbnailLink": "https://stills.example/{id}.jpg"}})");
    ASSERT_TRUE(settings.ok());
    App::CSI = std::make_shared<CurrentSettings>(settings.value());
    // WatchHosts lists the bare host, yet the same name with www in front matches too, and the
    // query after the id is ignored.
    EXPECT_EQ(VideoSiteHosts::VideoIdFromLink("https://www.clips.example/play/k1?x=1"), "k1");
    EXPECT_EQ(VideoSiteHosts::VideoIdFromLink("https://youtu.be/k1"), "") << "not this site's";
    EXPECT_EQ(VideoSiteHosts::NormalisedLink("clips.example/play/k1"),
              "https://clips.example/play/k1");
    MZVid video(VideoSiteHosts::NormalisedLink("clips.example/play/k1"), "", "",
                MZVidType::YouTubeVideo);
    EXPECT_EQ(video.YoutubeID(), "k1");
    EXPECT_EQ(video.ThumbnailURL(), "https://stills.example/k1.jpg");
}

// Fixture for adding videos with a picker that answers from a queue instead of showing a browser.
// A test queues its answers, starts the scene for one kind of add, and then works the panel
// through its buttons and fields.
class AddVideo : public MoszelMenuEnv {
  protected:
    AddVideo() {
        fs::create_directories(home / "Videos");
        // Points the picker at a home inside the harness's data folder, so the tests do not depend
        // on the videos of whoever runs them.
        LocalFilePicker::Home = home;
        // Answers are taken from picker->answers, where nullopt stands for a cancelled pick, and
        // the requests can be read from picker->asked.
        picker = ScriptedFilePicker::Install();
        App::_Temp_ImagePool = std::make_shared<FIFOCachingPool>(App::CSI->ImagePoolSize, nullptr);
    }
    // Starts the scene as the main menu's button of this load type does, up to its options.
    void Start(CurrentGame::CGLoadType type) {
        // A gallery pick happens while the scene starts, so a test has to queue its answer and set
        // the clipboard before calling Start.
        App::LoadMoszelAddNew(static_cast<int>(type), true);
        ASSERT_TRUE(h.RunUntil([] { return engine::Scenes::IsLoaded(kMoszelSceneName); }, 10));
        // Controller and panel belong to the scene just loaded. Pointers from an earlier load must
        // not be used again, so both are looked up anew.
        controller = engine::FindFirst<MoszelMainController>();
        ASSERT_TRUE(controller);
        ASSERT_TRUE(
            h.RunUntil([&] { return controller->Initialised == GMProgressStatus::Finished; }, 10));
        panel = engine::FindFirst<VidClipPanel>();
        ASSERT_TRUE(panel);
        h.RunFor(1);  // the game's canvas fades in
    }
    // Needs a controller of the current scene. The condition also waits for the scene to finish
    // starting and allows for no player being chosen yet, so it can be called straight after a
    // load. The second wait runs only if the first ends without success.
    bool Playing() {
        const auto playing = [&] {
            KWVideoplayer* player = controller->VC->CurrentVC();
            return controller->Initialised == GMProgressStatus::Finished && player &&
                   player->VP->IsPlaying();
        };
        return h.RunUntilWorkDone(playing) || h.RunUntil(playing, 30);
    }
    std::vector<std::string> Rows() {
        return engine::FindFirst<VDOptionsPanel>()->FilesComboControl->myListView->items();
    }

    fs::path home = h.dataDir() / "home";
    std::shared_ptr<ScriptedFilePicker> picker;
    // Set by Start and valid while that scene is loaded; tests that open the scene another way
    // leave it null.
    VidClipPanel* panel = nullptr;
    // A member rather than a local, so that lines logged while the scene starts are captured as
    // well.
    engine::testing::LogCapture log;
};

TEST_F(AddVideo, AGalleryVideoIsNamedCorrectedAddedFirstAndPlayed) {
    // An older video is put in first, so that the checks on front() below prove the new one goes
    // ahead of it.
    MZVidList::Current().AddVid(
        std::make_shared<MZVid>(Clip().string(), "older", "", MZVidType::Normal));
    const fs::path file = home / "Videos" / "lake_at_dawn.mp4";
    fs::copy_file(Clip(), file);
    picker->answers.push_back(file.string());
    Start(CurrentGame::CGLoadType::AddMZVidGal);
    ASSERT_EQ(picker->asked.size(), 1u) << "the gallery opens at once";
    EXPECT_EQ(picker->asked[0].request.title, "Select a video");
    EXPECT_TRUE(log.Contains("Permission result: Granted"));
    ASSERT_TRUE(uit::Find("VidClipPanel"));
    // The suggested title follows the naming rule tested above: lake_at_dawn.mp4 becomes "Lake at
    // dawn".
    EXPECT_EQ(uit::TextOf("VidClipPanel/Title/Text"), "Lake at dawn");
    EXPECT_EQ(panel->FullFileName->text(), "file://" + file.string());
    // The id is given out on Add, not when the file is picked, so a video that is given up uses
    // none.
    EXPECT_EQ(panel->CurrentMZVid->ID, 0) << "no id until Add";

    ASSERT_TRUE(uit::SetInputText("VidClipPanel/Title", "Dawn"));
    ASSERT_TRUE(uit::Press("AddButton"));
    EXPECT_FALSE(uit::Find("VidClipPanel"));
    // Reads the saved list instead of MZVidList::Current(), to show that Add also stores the
    // video.
    const auto stored = MZVidList::GetLastVidFileListSettings();
    ASSERT_EQ(stored->VidList.size(), 2u);
    EXPECT_EQ(stored->VidList.front()->Name, "Dawn");
    EXPECT_EQ(stored->VidList.front()->FullFilePath, "file://" + file.string());
    EXPECT_EQ(stored->VidList.front()->VidType, static_cast<int>(MZVidType::Normal));
    EXPECT_GT(stored->VidList.front()->ID, 0);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Dawn", "older"}));
    ASSERT_TRUE(Playing());
    EXPECT_EQ(controller->CurrentMZVid->Name, "Dawn");
    // A file plays in CVP1, whereas a link of the video site plays in CYTP.
    EXPECT_EQ(controller->VC->CurrentVC(), controller->VC->CVP1.get());
    EXPECT_TRUE(engine::Scenes::IsLoaded(kMoszelSceneName)) << "a finished add stays";

    // Back in the main menu the video is the first of the player's tiles, and plays from it.
    controller->ExitApp();
    ASSERT_TRUE(InMenuScene());
    // Cleared so that the front tile checked below comes from this build and not from an earlier
    // one.
    App::GridMenuItems = nullptr;
    MZUserGridSetup().loadOSALevelButtons(nullptr, false);
    ASSERT_TRUE(App::GridMenuItems && !App::GridMenuItems->empty());
    const MyGridItemModel& tile = *App::GridMenuItems->front();
    EXPECT_EQ(tile.title, "Dawn");
    App::LoadMoszel(tile.LevelCode, tile.MenuItemType);
    ASSERT_TRUE(h.RunUntil([] { return engine::Scenes::IsLoaded(kMoszelSceneName); }, 10));
    // The old controller went with the scene that was left, so the one of the new scene is fetched
    // before waiting for playback.
    controller = engine::FindFirst<MoszelMainController>();
    ASSERT_TRUE(Playing());
    EXPECT_EQ(controller->CurrentMZVid->FullFilePath, "file://" + file.string());
}

TEST_F(AddVideo, ACancelledPickOrAClosedPanelFromTheMainMenuEndsThere) {
    struct Case {
        const char* name;
        CurrentGame::CGLoadType type;
    };
    for (const Case& c : {Case{"gallery cancelled", CurrentGame::CGLoadType::AddMZVidGal},
                          Case{"file browser cancelled", CurrentGame::CGLoadType::AddMZVidFB},
                          Case{"link panel closed", CurrentGame::CGLoadType::AddMZVidYT}}) {
        SCOPED_TRACE(c.name);
        // Read again in each round; an id used up by a cancelled add would show as a higher
        // LastID, even with the list still empty.
        const int lastId = MZVidList::Current().LastID;
        picker->answers.push_back(std::nullopt);
        Start(c.type);
        // The two pickers end through the queued nullopt, but the link panel stays open until its
        // button is pressed.
        if (c.type == CurrentGame::CGLoadType::AddMZVidYT)
            ASSERT_TRUE(uit::Press("CloseAddVideoButton"));
        ASSERT_TRUE(InMenuScene());
        EXPECT_TRUE(MZVidList::Current().VidList.empty());
        EXPECT_EQ(MZVidList::Current().LastID, lastId) << "a cancelled video leaves nothing";
    }
}

TEST_F(AddVideo, ClipboardTextThatIsNoLinkGivesEmptyFieldsAndAddWantsAPath) {
    engine::Application::SetClipboardText("a shopping list");
    Start(CurrentGame::CGLoadType::AddMZVidYT);
    ASSERT_TRUE(uit::Find("VidClipPanel"));
    EXPECT_EQ(panel->FullFileName->text(), "");
    // The type comes from the button that was used, so the video counts as a site link even though
    // no link was found.
    EXPECT_EQ(panel->CurrentMZVid->VidType, static_cast<int>(MZVidType::YouTubeVideo));
    // Add with an empty path is refused: the panel stays open, an error text appears and the
    // library is unchanged.
    ASSERT_TRUE(uit::Press("AddButton"));
    EXPECT_TRUE(uit::Find("VidClipPanel")) << "nothing to add yet";
    EXPECT_FALSE(uit::TextOf("AddVideoError").empty());
    EXPECT_TRUE(MZVidList::Current().VidList.empty());

    // Closing it leaves, as the scene was opened for adding.
    ASSERT_TRUE(uit::Press("CloseAddVideoButton"));
    ASSERT_TRUE(InMenuScene());
}

TEST_F(AddVideo, AVideoSiteLinkFromTheClipboardIsResolvedPlayedAndGetsItsThumbnail) {
    // Lives to the end of the test, as the page, the video and the thumbnail are all fetched from
    // it.
    StandInVideoSite site(h.dataDir() / "site", "lake");
    const std::string host = site.host;
    engine::Application::SetClipboardText("http://" + host + "/watch?feature=share&v=lake");

    Start(CurrentGame::CGLoadType::AddMZVidYT);
    ASSERT_TRUE(uit::Find("VidClipPanel"));
    // The parameter feature=share is gone and v=lake remains, so the same video copied from
    // different places gets the same link.
    const std::string link = "http://" + host + "/watch?v=lake";
    EXPECT_EQ(panel->FullFileName->text(), link) << "the normalised watch link";
    EXPECT_EQ(panel->Title->text(), "");
    // The clipboard text is kept unchanged as the description, next to the shortened link.
    EXPECT_EQ(panel->CurrentMZVid->Description, "http://" + host + "/watch?feature=share&v=lake");
    ASSERT_TRUE(uit::Press("AddButton"));

    // Holds the library's own object, so the title and the icon that arrive during playback show
    // up in it.
    auto video = MZVidList::Current().VidList.front();
    EXPECT_EQ(video->FullFilePath, link);
    EXPECT_EQ(video->enumVidType(), MZVidType::YouTubeVideo);
    ASSERT_TRUE(Playing());
    EXPECT_EQ(controller->VC->CurrentVC(), controller->VC->CYTP.get()) << "the site's player";
    EXPECT_FALSE(video->Name.empty()) << "the site's title fills the empty name";
    EXPECT_EQ(video->YoutubeID(), "lake");
    // The thumbnail arrives separately from playback, so it needs a wait of its own.
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return video->HasIcon; }, 30));
    EXPECT_TRUE(VidDownLoadManager::InList(video->IconCode() + ".jpg"));
    const auto stored = MZVidList::GetLastVidFileListSettings();
    EXPECT_TRUE(stored->VidList.front()->HasIcon) << "stored with its icon";
    EXPECT_EQ(stored->VidList.front()->Name, video->Name);

    // The panel's own thumbnail request leaves a video that has its icon alone.
    panel->GetYouTubeThumbNail(video);
    EXPECT_EQ(video->IconSnapTime, -1);
}

TEST_F(AddVideo, DeleteTakesThePlayingVideoOutOfTheLibraryTheListAndTheMenuGrid) {
    MZVidList::Current().AddVid(
        std::make_shared<MZVid>(Clip().string(), "keep", "", MZVidType::Normal));
    // Taken while "keep" is the one video in the list; Enter puts "clip" in front of it.
    const int kept = MZVidList::Current().VidList.front()->ID;
    Enter();  // adds "clip" and plays it
    ASSERT_TRUE(Playing());
    // Noted before the press, because afterwards the controller need not point to the deleted
    // video any more.
    const int gone = controller->CurrentMZVid->ID;
    EXPECT_EQ(Rows(), (std::vector<std::string>{"clip", "keep"}));
    ASSERT_TRUE(uit::Press("VideoControlerUI/DeleteClipButton"));
    EXPECT_FALSE(MZVidList::Current().Find(std::to_string(gone)));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"keep"})) << "the options list follows";
    const auto stored = MZVidList::GetLastVidFileListSettings();
    ASSERT_EQ(stored->VidList.size(), 1u);
    EXPECT_EQ(stored->VidList.front()->ID, kept);

    controller->ExitApp();
    ASSERT_TRUE(InMenuScene());
    App::GridMenuItems = nullptr;
    MZUserGridSetup().loadOSALevelButtons(nullptr, false);
    ASSERT_TRUE(App::GridMenuItems);
    std::vector<std::string> codes;
    // Other kinds of tile may stand in the grid, so the codes are gathered from video tiles alone;
    // a video tile's code is its id as text.
    for (const auto& tile : *App::GridMenuItems)
        if (tile->MenuItemType == enumMenuItemType::MZVid)
            codes.push_back(tile->LevelCode);
    EXPECT_EQ(codes, (std::vector<std::string>{std::to_string(kept)})) << "one tile left";
}

TEST_F(AddVideo, ALinkThatNeverPlaysIsDeletedFromItsErrorDialog) {
    StandInVideoSite site(h.dataDir() / "site", "lake");
    fs::remove(h.dataDir() / "site" / "watch");  // the stand-in's page is gone: yt-dlp fails
    // A short limit brings the error dialog up soon; it has to be set before the scene starts to
    // load the link.
    App::CSI->VidTestPrepareTimeOutYouT = 2;
    auto video = std::make_shared<MZVid>(
        VideoSiteHosts::NormalisedLink("http://" + site.host + "/watch?v=lake"), "gone", "",
        MZVidType::YouTubeVideo);
    MZVidList::Current().AddVid(video);
    // AddVid gives the video its id, so the text is made after that call.
    const std::string id = std::to_string(video->ID);
    App::LoadMoszel(id, enumMenuItemType::MZVid);
    ASSERT_TRUE(h.RunUntil([] { return engine::Scenes::IsLoaded(kMoszelSceneName); }, 10));
    controller = engine::FindFirst<MoszelMainController>();
    ASSERT_TRUE(controller);
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return controller->ShowingVidErrorDlg; }) ||
                h.RunUntil([&] { return controller->ShowingVidErrorDlg; }, 10));
    // The time-out alone deletes nothing. The video leaves the library when the dialog's button is
    // pressed, and then the scene closes as well.
    EXPECT_TRUE(MZVidList::Current().Find(id)) << "a link that timed out is kept by itself";
    h.RunFor(1);
    ASSERT_TRUE(uit::Press("Delete Video"));
    EXPECT_FALSE(MZVidList::Current().Find(id));
    EXPECT_TRUE(MZVidList::GetLastVidFileListSettings()->VidList.empty());
    ASSERT_TRUE(InMenuScene());
}

TEST_F(AddVideo, TheCameraEntryHasNoCameraHere) {
    // Start is not used here because it passes true as the second argument, while this entry
    // passes false.
    App::LoadMoszelAddNew(static_cast<int>(CurrentGame::CGLoadType::MZCam), false);
    ASSERT_TRUE(h.RunUntil([] { return engine::Scenes::IsLoaded(kMoszelSceneName); }, 10));
    controller = engine::FindFirst<MoszelMainController>();
    // The lambda tests the controller first, so a scene without one ends as a failed wait and not
    // as a null access.
    ASSERT_TRUE(h.RunUntil(
        [&] { return controller && controller->Initialised == GMProgressStatus::Finished; }, 10));
    EXPECT_TRUE(log.Contains("this device reports 0 cameras"));
    EXPECT_TRUE(uit::Find("MZMenuPanel")) << "the menu over an empty camera surface";
    ASSERT_TRUE(uit::Press("OptionsButton"));
    h.RunFrames(1);
    EXPECT_FALSE(uit::Find("CamTog0"));
    EXPECT_FALSE(uit::Find("CamTog1"));
}

TEST_F(AddVideo, TheMainMenusButtonsShowOutsideTheSpotTheDifferenceEdition) {
    h.Register("AddVidMenu", [](engine::Scene& scene) {
        App::CurrMainCamera = engine::Object::Create("Main Camera");
        AddMoszelAddVidPanel(scene);
    });
    struct Case {
        const char* name;
        KWGames edition;
        bool setting, shown;
    };
    // The buttons need both the setting and an edition other than Zarvo: the first case fails on
    // the edition, the last on the setting.
    for (const Case& c : {Case{"spot the difference", KWGames::Zarvo, true, false},
                          Case{"video grid", KWGames::Moszel, true, true},
                          Case{"both games", KWGames::VARuredi, true, true},
                          Case{"setting off", KWGames::Moszel, false, false}}) {
        SCOPED_TRACE(c.name);
        // Edition and setting are in place before the load, so that the panel finds them when it
        // decides whether to show.
        KWSetup::CurrentKWGame = c.edition;
        App::CSI->MZMainMenuAddVidButt = c.setting;
        h.LoadScene("AddVidMenu");
        EXPECT_FALSE(uit::Find("AddOptionsPanel")) << "not before its first frame";
        h.RunFrames(3);
        EXPECT_EQ(uit::Find("AddOptionsPanel") != nullptr, c.shown);
    }
    // The last round left the setting off, so both values are set again before the button is
    // pressed for real.
    KWSetup::CurrentKWGame = KWGames::Moszel;
    App::CSI->MZMainMenuAddVidButt = true;
    h.LoadScene("AddVidMenu");
    h.RunFrames(3);
    picker->answers.push_back(std::nullopt);
    ASSERT_TRUE(uit::Press("AddGalleryButton"));
    // The button's whole effect on the load is this type, the same value that Start passes in the
    // other tests.
    EXPECT_EQ(App::CG->Type, CurrentGame::CGLoadType::AddMZVidGal);
    ASSERT_TRUE(h.RunUntil([] { return engine::Scenes::IsLoaded(kMoszelSceneName); }, 10));
    ASSERT_TRUE(InMenuScene()) << "the cancelled gallery pick";
    // The edition is a global that outlasts the fixture, so it is set back for the tests that run
    // next.
    KWSetup::CurrentKWGame = KWGames::Zarvo;
}

}  // namespace
}  // namespace moszel_test
