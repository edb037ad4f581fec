// layers: also data app (the scene runs on the content loader and services app/ installs)
// The main menu's add-video buttons with this desktop's own pickers (the folder browser, not a
// scripted one): the screen opens over the closed iris, a video file chosen after walking into
// a folder, a folder chosen for "Change Video", a link typed into the panel; and a gallery that
// cannot open says so and goes back to the main menu.
#include "core/app/kw_games.h"
#include "core/dialogs/dialog.h"
#include "core/dialogs/dialog_display.h"
#include "core/transitions/iris_transition.h"
#include "core/transitions/transitions_builder.h"
#include "engine/core/application.h"
#include "engine/testing/log_capture.h"
#include "menu/fifo_caching_pool.h"
#include "moszel/folder_browser.h"
#include "moszel/local_file_picker.h"
#include "moszel/moszel_add_vid.h"
#include "moszel/vid_clip_panel.h"
#include "moszel/video_control.h"
#include "tests/moszel/moszel_menu_env.h"
#include "tests/moszel/stand_in_video_site.h"

#include <filesystem>
#include <fstream>

namespace moszel_test {
namespace {

namespace fs = std::filesystem;
namespace uit = engine::ui::testing;

class AddVideoPickers : public MoszelMenuEnv {
  protected:
    AddVideoPickers() {
        fs::create_directories(home / "Videos" / "trips");
        fs::copy_file(fs::path(ZARVO_GENERATED_FIXTURES_DIR) / "clip_320x180_25fps_4s.mp4",
                      home / "Videos" / "trips" / "beach_day.mp4");
        LocalFilePicker::Home = home;
        App::_Temp_ImagePool = std::make_shared<FIFOCachingPool>(App::CSI->ImagePoolSize, nullptr);
        KWSetup::CurrentKWGame = KWGames::Moszel;
        // The main menu with its add-video buttons and the shared iris over the screens.
        h.Register(kMenuScene, [](engine::Scene& scene) {
            App::CurrMainCamera = engine::Object::Create("Main Camera");
            CreateIrisTransition();
            AddMoszelAddVidPanel(scene);
        });
        h.LoadScene(kMenuScene);
        h.RunFrames(3);
    }
    ~AddVideoPickers() override { KWSetup::CurrentKWGame = KWGames::Zarvo; }

    // Presses a main-menu button and waits for the scene's add step.
    void Add(const char* button) {
        ASSERT_TRUE(uit::Press(button));
        ASSERT_TRUE(h.RunUntil([] { return engine::Scenes::IsLoaded(kMoszelSceneName); }, 10));
        controller = engine::FindFirst<MoszelMainController>();
        ASSERT_TRUE(h.RunUntil(
            [&] { return controller && controller->Initialised == GMProgressStatus::Finished; },
            10));
        h.RunFor(1);
        IrisTransition* iris = IrisTransition::instance.get();
        ASSERT_TRUE(iris);
        EXPECT_EQ(iris->CurrStatus, UIEStatus::Open) << "the screen is not left covered";
    }
    bool PressRow(const std::string& text) {
        const auto rows = engine::FindFirst<FolderBrowserDialog>()->Entries->items();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == text)
                return uit::Press("FolderBrowser/Entries/Item " + std::to_string(i) + ": " + text);
        return false;
    }
    // The main menu again, with the iris opened over it as the real menu opens it.
    void BackInMenu() {
        ASSERT_TRUE(InMenuScene());
        if (IrisTransition* iris = IrisTransition::instance.get())
            iris->OpenRingsTransition();
        h.RunFor(1);
    }
    // The message of the dialog showing.
    static std::string DialogMessage() {
        for (Dialog* d : engine::FindAll<Dialog>())
            if (!d->GetIsTemplate() && d->object()->activeInHierarchy() && d->contentText)
                return d->contentText->text;
        return "";
    }
    bool Playing() {
        return h.RunUntilWorkDone([&] {
            KWVideoplayer* player = controller->VC->CurrentVC();
            return player && player->VP->IsPlaying();
        });
    }

    fs::path home = h.dataDir() / "home";
    engine::testing::LogCapture log;
};

TEST_F(AddVideoPickers, GalleryAndFileOpenTheBrowserWhereAFileIsChosenInAFolder) {
    for (const char* button : {"AddGalleryButton", "AddFileBrowserButton"}) {
        SCOPED_TRACE(button);
        MZVidList::Current().VidList.clear();
        MZVidList::Current().InitDict();
        Add(button);
        ASSERT_TRUE(uit::Find(FolderBrowserDialog::kCanvasName)) << "the picker is up";
        EXPECT_EQ(uit::TextOf("FolderBrowser/TitleText"), "Select a video");
        EXPECT_EQ(uit::TextOf("FolderBrowser/PathText"), (home / "Videos").string());
        ASSERT_TRUE(PressRow("[trips]"));
        ASSERT_TRUE(PressRow("beach_day.mp4"));
        ASSERT_TRUE(uit::Press("FolderBrowser/ChooseButton"));
        h.RunFrames(1);
        EXPECT_FALSE(uit::Find(FolderBrowserDialog::kCanvasName));
        ASSERT_TRUE(uit::Find("VidClipPanel"));
        EXPECT_EQ(uit::TextOf("VidClipPanel/Title/Text"), "Beach day");
        ASSERT_TRUE(uit::Press("AddButton"));
        ASSERT_FALSE(MZVidList::Current().VidList.empty());
        EXPECT_EQ(MZVidList::Current().VidList.front()->FullFilePath,
                  "file://" + (home / "Videos" / "trips" / "beach_day.mp4").string());
        ASSERT_TRUE(Playing());
        controller->ExitApp();
        BackInMenu();
    }
}

TEST_F(AddVideoPickers, ChangeVideoOpensTheFolderPickerWhereAFolderIsChosen) {
    Add("AddGalleryButton");
    ASSERT_TRUE(uit::Press("FolderBrowser/CancelButton"));
    BackInMenu();
    Enter();
    NewGame();
    h.RunFrames(1);
    ASSERT_TRUE(Press("MZGameUI/GameOptionsButton"));
    h.RunFor(1);
    ASSERT_TRUE(Press("Change Video"));
    h.RunFrames(1);
    ASSERT_TRUE(uit::Find(FolderBrowserDialog::kCanvasName));
    EXPECT_EQ(uit::TextOf("FolderBrowser/TitleText"), "Select a folder");
    ASSERT_TRUE(PressRow("[trips]"));
    EXPECT_EQ(engine::FindFirst<FolderBrowserDialog>()->Entries->items().size(), 0u)
        << "a folder picker lists folders only";
    ASSERT_TRUE(uit::Press("FolderBrowser/ChooseButton"));
    h.RunFrames(1);
    EXPECT_EQ(uit::TextOf("PickerInfo"), "Value: " + (home / "Videos" / "trips").string());
}

TEST_F(AddVideoPickers, VideoLinkTakesALinkTypedIntoThePanel) {
    StandInVideoSite site(h.dataDir() / "site", "lake");
    engine::Application::SetClipboardText("");
    Add("AddYouTubeButton");
    ASSERT_TRUE(uit::Find("VidClipPanel")) << "the link panel, empty";
    EXPECT_EQ(uit::TextOf("VidClipPanel/FullFileName/Text"), "");
    // The short form of the site's links, as a player would type it.
    ASSERT_TRUE(uit::SetInputText("VidClipPanel/FullFileName", site.shortHost + "/lake?t=3"));
    ASSERT_TRUE(uit::Press("AddButton"));
    ASSERT_FALSE(MZVidList::Current().VidList.empty());
    auto video = MZVidList::Current().VidList.front();
    EXPECT_EQ(video->FullFilePath, "http://" + site.host + "/watch?v=lake") << "normalised";
    EXPECT_EQ(video->YoutubeID(), "lake");
    ASSERT_TRUE(Playing()) << "played through yt-dlp against the stand-in";
    EXPECT_EQ(controller->VC->CurrentVC(), controller->VC->CYTP.get());
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return video->HasIcon; }, 30)) << "its thumbnail";
}

TEST_F(AddVideoPickers, AGalleryThatCannotOpenSaysSoAndGoesBack) {
    // The videos folder is a file here: nothing can list it.
    fs::remove_all(home / "Videos");
    fs::remove_all(home);
    fs::create_directories(home.parent_path());
    std::ofstream(home.string()) << "not a folder";
    Add("AddGalleryButton");
    EXPECT_FALSE(uit::Find(FolderBrowserDialog::kCanvasName));
    EXPECT_TRUE(log.Contains("Permission result: Denied"));
    const std::string message = DialogMessage();
    EXPECT_NE(message.find("The video picker cannot open"), std::string::npos) << message;
    EXPECT_NE(message.find(home.string()), std::string::npos) << "it names the folder";
    EXPECT_TRUE(engine::Scenes::IsLoaded(kMoszelSceneName)) << "the dialog waits for Close";
    ASSERT_TRUE(uit::Press("Close"));
    ASSERT_TRUE(InMenuScene());
}

}  // namespace
}  // namespace moszel_test
