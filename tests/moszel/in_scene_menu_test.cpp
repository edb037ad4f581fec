// layers: also data app (the scene runs on the content loader and services app/ installs)
// The in-scene menu of "Moszel" on the virtual clock: a new puzzle's reveal, back to the
// menu and continue with the cut-off's slides, the Continue button, a grid that cannot be
// built, leaving; the last game's options as stored; the saved-game write and its switch.
#include "core/settings/current_settings.h"
#include "data/content/current_game.h"
#include "engine/core/input.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/log_capture.h"
#include "moszel/folder_browser.h"
#include "moszel/moszel_save_game.h"
#include "moszel/mz_game_properties.h"
#include "moszel/mz_local_file_list_view.h"
#include "moszel/vd_options_panel.h"
#include "moszel/video_control.h"
#include "play/game_log.h"
#include "tests/moszel/moszel_menu_env.h"
#include "tests/moszel/pointer_drag.h"
#include "tests/support/recording_db_access.h"

namespace moszel_test {
namespace {

class InSceneMenu : public MoszelMenuEnv {
  protected:
    InSceneMenu() {
        db.Register();
        db.answers.DBConnected = db.answers.DBAvailable = db.answers.DeviceConnected = true;
    }
    bool Shown(const char* name) { return engine::ui::testing::Find(name) != nullptr; }
    std::size_t SavedGames() const { return db.WritesTo("MoszelSaveGame").size(); }

    RecordingDbAccess db;
};

TEST_F(InSceneMenu, ANewPuzzleRevealsBackClosesItAndContinueReopensIt) {
    Enter();
    EXPECT_TRUE(Shown("MZMenuPanel"));
    EXPECT_FALSE(Shown("MZMenuPanel/ContinueButton")) << "no puzzle to continue yet";
    EXPECT_FALSE(Shown("MZGameUI"));

    ASSERT_TRUE(Press("NewGameButton"));
    h.RunFor(0.4);
    EXPECT_FALSE(grid->ApplyGridEffect) << "the button's wait";
    h.RunFor(0.2);
    ASSERT_TRUE(grid->ApplyGridEffect) << "the reveal has started";
    const std::size_t moved = [&] {
        for (std::size_t p = 0; p < 9; ++p)
            if (grid->GridList[p] != static_cast<int>(p))
                return p;
        return std::size_t{0};
    }();
    const float early =
        std::abs(grid->GSP.XOffsetarray[moved]) + std::abs(grid->GSP.YOffsetarray[moved]);
    ASSERT_TRUE(h.RunUntil([&] { return menu->GameOpen; }, 2));
    const float final =
        std::abs(grid->GSP.XOffsetarray[moved]) + std::abs(grid->GSP.YOffsetarray[moved]);
    EXPECT_LT(early, final) << "the tiles slide from their own places to the shuffle";
    EXPECT_FLOAT_EQ(grid->GSP.XCutoff, 0);
    EXPECT_TRUE(Shown("MZGameUI/GameBackButton"));
    EXPECT_FALSE(Shown("MZMenuPanel"));

    // Back: the menu at once, the cut-off slides to the plain video, then the tiles go.
    ASSERT_TRUE(Press("GameBackButton"));
    h.RunFrames(1);
    EXPECT_FALSE(menu->GameOpen);
    EXPECT_TRUE(Shown("MZMenuPanel/ContinueButton")) << "the puzzle is unsolved";
    EXPECT_FALSE(Shown("MZGameUI"));
    h.RunFor(0.25);
    EXPECT_GT(grid->GSP.XCutoff, 0.2f);
    EXPECT_LT(grid->GSP.XCutoff, 0.8f);
    h.RunFor(0.4);
    EXPECT_FLOAT_EQ(grid->GSP.XCutoff, 1);
    EXPECT_FALSE(grid->ApplyGridEffect);

    // Continue: the same puzzle, the cut-off back to 0 over a second.
    const std::vector<int> kept = grid->GridList;
    ASSERT_TRUE(Press("ContinueButton"));
    h.RunFor(1);
    EXPECT_TRUE(grid->ApplyGridEffect);
    EXPECT_FALSE(menu->GameOpen);
    EXPECT_GT(grid->GSP.XCutoff, 0.2f);
    ASSERT_TRUE(h.RunUntil([&] { return menu->GameOpen; }, 1));
    EXPECT_FLOAT_EQ(grid->GSP.XCutoff, 0);
    EXPECT_EQ(grid->GridList, kept);
    EXPECT_EQ(SavedGames(), 0u) << "nothing was left or replaced";

    // Solved: back to the menu offers no Continue.
    Solve();
    ASSERT_TRUE(Press("GameBackButton"));
    h.RunFrames(1);
    EXPECT_FALSE(Shown("MZMenuPanel/ContinueButton"));
}

TEST_F(InSceneMenu, ANewGameIsStoredAsTheLastAndProposedOnTheNextVisit) {
    engine::testing::LogCapture log;
    // A fresh installation: 3 x 3 jigsaw, no lines, no fill, no pattern.
    EXPECT_EQ(engine::json::ToJson(MZGamePropertiesStore::GetLastGameSettings()),
              engine::json::ToJson(MZGameProperties{}));
    engine::Prefs::SetString(MZGamePropertiesStore::kSettingKey, "{\"GameType\": tw");
    EXPECT_EQ(engine::json::ToJson(MZGamePropertiesStore::GetLastGameSettings()),
              engine::json::ToJson(MZGameProperties{}))
        << "unreadable text gives the defaults";
    EXPECT_TRUE(log.Contains("MZLastGameProperties could not be read", engine::LogLevel::Error));

    MZGameProperties five;
    five.XSize = 5;
    five.YSize = 4;
    five.GameType = 2;
    MZGamePropertiesStore::Save(five);
    Enter();
    EXPECT_EQ(grid->MZGP.XSize, 5);
    EXPECT_EQ(grid->MZGP.GameType, 2);
    NewGame();
    EXPECT_EQ(grid->TileCount(), 20);
    EXPECT_EQ(grid->ActiveInput, MZGridProperties::GridInput::TradEasy);
    const MZGameProperties stored = MZGamePropertiesStore::GetLastGameSettings();
    EXPECT_EQ(stored.XSize, 5);
    EXPECT_EQ(stored.YSize, 4);
    EXPECT_EQ(stored.GameType, 2);
}

TEST_F(InSceneMenu, AGridThatCannotBeBuiltReturnsToTheMenu) {
    // A sliding game on one row: the options panel's size rule keeps 6 x 1, the grid model
    // refuses it.
    MZGameProperties tiny;
    tiny.GameType = 1;
    tiny.XSize = 6;
    tiny.YSize = 1;
    MZGamePropertiesStore::Save(tiny);
    Enter();
    ASSERT_TRUE(Press("NewGameButton"));
    h.RunFor(2);
    EXPECT_FALSE(menu->GameOpen);
    EXPECT_TRUE(Shown("MZMenuPanel"));
    EXPECT_FALSE(Shown("MZGameUI"));
    EXPECT_FALSE(grid->ApplyGridEffect);
    EXPECT_EQ(MZGamePropertiesStore::GetLastGameSettings().YSize, 1) << "stored all the same";
}

TEST_F(InSceneMenu, ARefusedNewGameKeepsThePuzzleThatContinuePlaysToItsEnd) {
    Enter();
    NewGame();  // the default 3 x 3 jigsaw
    const std::vector<int> puzzle = grid->GridList;
    ASSERT_TRUE(Press("GameBackButton"));
    h.RunFor(1);
    // A sliding game on one row: the size rule keeps 6 x 1, the grid model refuses it.
    auto* options = dynamic_cast<VDOptionsPanel*>(menu->VOD.get());
    ASSERT_TRUE(options);
    options->GameTypeComboControl->SetSelectedIndex(1);
    options->XSizeSLDR->SetValue(6);
    options->YSizeSLDR->SetValue(1);
    VDOptionsdialog::ShowingDialog = true;
    ASSERT_TRUE(Press("NewGameButton"));
    h.RunFor(1);
    EXPECT_FALSE(menu->GameOpen);
    EXPECT_FALSE(VDOptionsdialog::ShowingDialog);
    EXPECT_TRUE(Shown("GridRefusalPanel"));
    EXPECT_EQ(engine::ui::testing::TextOf("GridRefusalText"),
              "A 6 x 1 grid cannot be played by sliding: it needs two rows and two columns");
    EXPECT_EQ(grid->MZGP.XSize, 3) << "the puzzle's own options stay";
    EXPECT_EQ(grid->MZGP.YSize, 3);
    EXPECT_EQ(grid->MZGP.GameType, 0);
    EXPECT_EQ(grid->GridList, puzzle);

    // Continue opens the old puzzle on its own grid, and it can be played to its end.
    ASSERT_TRUE(Shown("MZMenuPanel/ContinueButton"));
    ASSERT_TRUE(Press("ContinueButton"));
    ASSERT_TRUE(h.RunUntil([&] { return menu->GameOpen; }, 3));
    EXPECT_FALSE(Shown("GridRefusalPanel"));
    for (int p = 0; p < 9; ++p)
        EXPECT_EQ(grid->GetOverPanel(grid->GetPanelScreenCenter(p)), p);
    ASSERT_TRUE(SolveByDrags(h, *grid));
    EXPECT_TRUE(App::GL->finished);
    h.RunFrames(2);
    EXPECT_EQ(engine::ui::testing::TextOf("WellDoneText"), "Well Done!!");
}

TEST_F(InSceneMenu, LeavingRecordsThePuzzleOnceAndTheSwitchStopsTheWrite) {
    struct Case {
        const char* name;
        bool solve, save;
        std::size_t writes;
    };
    for (const Case& c : {Case{"abandoned", false, true, 1}, Case{"solved", true, true, 1},
                          Case{"switched off", false, false, 0}}) {
        SCOPED_TRACE(c.name);
        db.Clear();
        App::CSI->SaveMoszelSaveGame = c.save;
        Enter();
        NewGame();
        if (c.solve)
            Solve();
        ASSERT_TRUE(Press("GameBackButton"));
        h.RunFrames(1);
        menu->MainMenuFromMoszel();
        menu->MainMenuFromMoszel();  // a second way out records nothing more
        ASSERT_TRUE(InMenuScene());
        const auto writes = db.WritesTo("MoszelSaveGame");
        ASSERT_EQ(writes.size(), c.writes);
        if (c.writes) {
            EXPECT_EQ(writes[0].Object["Completed"], c.solve);
            EXPECT_EQ(writes[0].Object["GiveUpGrid"].empty(), c.solve);
            EXPECT_TRUE(writes[0].InsertNewDoc && writes[0].PlayerObject && writes[0].MergeDoc);
        }
        App::CSI->SaveMoszelSaveGame = true;
    }
}

TEST_F(InSceneMenu, LeavingFromTheMenuWithNoPuzzleRecordsNothing) {
    Enter();
    ASSERT_TRUE(Press("MainMenuButton"));
    ASSERT_TRUE(InMenuScene());
    EXPECT_EQ(SavedGames(), 0u);
}

// While the closing slide still shows the tiles, the menu's buttons already take taps: the
// input surface is away at once.
TEST_F(InSceneMenu, TheMenuTakesTapsWhileThePuzzleStillCloses) {
    Enter();
    NewGame();
    ASSERT_TRUE(Press("GameBackButton"));
    h.RunFrames(1);
    EXPECT_TRUE(grid->ApplyGridEffect) << "the tiles still slide away";
    EXPECT_FALSE(Shown("ClickCanvas"));
    EXPECT_TRUE(Press("ContinueButton")) << "not caught by the puzzle's input surface";
    ASSERT_TRUE(h.RunUntil([&] { return menu->GameOpen; }, 3));
    EXPECT_TRUE(Shown("ClickCanvas")) << "back with the reopened puzzle";
}

TEST_F(InSceneMenu, TheBackKeyClosesThePuzzleAndASecondOneLeavesTheScene) {
    Enter();
    NewGame();
    engine::Input::PressKey(engine::Key::Escape);
    h.RunFrames(2);
    EXPECT_FALSE(menu->GameOpen);
    EXPECT_TRUE(Shown("MZMenuPanel"));
    EXPECT_TRUE(engine::Scenes::IsLoaded(kMoszelSceneName)) << "only back to the menu";
    h.RunFor(1);
    engine::Input::PressKey(engine::Key::Escape);
    ASSERT_TRUE(InMenuScene());
    EXPECT_EQ(SavedGames(), 1u) << "the open puzzle was recorded as it was left";
}

TEST_F(InSceneMenu, TheBackKeyClosesWhatLiesOnTopFirst) {
    const auto back = [&] {
        engine::Input::PressKey(engine::Key::Escape);
        h.RunFrames(2);
    };
    Enter();
    ASSERT_TRUE(Press("OptionsButton"));
    h.RunFrames(1);
    ASSERT_TRUE(Shown("MZOptionsPanel"));
    back();
    EXPECT_FALSE(Shown("MZOptionsPanel")) << "the options close";
    EXPECT_FALSE(VDOptionsdialog::ShowingDialog);
    EXPECT_TRUE(engine::Scenes::IsLoaded(kMoszelSceneName)) << "not the scene";

    // A picker opened from the options: the key cancels it and the options stay.
    ASSERT_TRUE(Press("OptionsButton"));
    h.RunFrames(1);
    ASSERT_TRUE(Press("PickFolderButton"));
    h.RunFrames(1);
    ASSERT_TRUE(Shown(FolderBrowserDialog::kCanvasName));
    back();
    EXPECT_FALSE(Shown(FolderBrowserDialog::kCanvasName));
    EXPECT_TRUE(Shown("MZOptionsPanel"));
    EXPECT_EQ(engine::ui::testing::TextOf("PickerInfo"), "Canceled");
    back();
    EXPECT_FALSE(Shown("MZOptionsPanel"));

    // The dialog service's "Game Options" over an open puzzle: closed, the puzzle stays open.
    NewGame();
    h.RunFrames(1);
    ASSERT_TRUE(Press("MZGameUI/GameOptionsButton"));
    h.RunFor(1);
    ASSERT_TRUE(VDOptionsdialog::ShowingDialog);
    back();
    EXPECT_FALSE(VDOptionsdialog::ShowingDialog);
    EXPECT_TRUE(menu->GameOpen);
    back();
    EXPECT_FALSE(menu->GameOpen);
    h.RunFor(1);
    back();
    ASSERT_TRUE(InMenuScene());
}

// Every drawn element of a panel, with its path.
void CollectShown(engine::Object* o, const std::string& path,
                  std::vector<std::pair<std::string, engine::ui::Rect>>& out) {
    if (!o->activeSelf())
        return;
    if (auto* rect = o->GetComponent<engine::ui::RectTransform>())
        out.push_back({path, rect->screenRect()});
    for (auto& child : o->children())
        CollectShown(child.get(), path + "/" + child->name(), out);
}

TEST_F(InSceneMenu, TheOptionsPanelFitsEveryScreenShape) {
    struct Case {
        const char* name;
        int width, height;
    };
    for (const Case& c : {Case{"small window", 1280, 720}, Case{"phone", 2400, 1080},
                          Case{"tablet", 2048, 1536}, Case{"phone upright", 1080, 2340}}) {
        SCOPED_TRACE(c.name);
        engine::Screen::Set(c.width, c.height, 96);
        Enter();
        ASSERT_TRUE(Press("OptionsButton"));
        h.RunFrames(1);
        engine::Object* panel = engine::ui::testing::Find("MZOptionsPanel");
        ASSERT_TRUE(panel);
        std::vector<std::pair<std::string, engine::ui::Rect>> shown;
        CollectShown(panel, "MZOptionsPanel", shown);
        const engine::ui::Rect screen{0, 0, static_cast<float>(c.width),
                                      static_cast<float>(c.height)};
        const engine::ui::Rect whole = shown.front().second;
        for (const auto& [path, r] : shown) {
            EXPECT_TRUE(r.xMin() >= -0.5f && r.yMin() >= -0.5f &&
                        r.xMax() <= screen.xMax() + 0.5f && r.yMax() <= screen.yMax() + 0.5f)
                << path << " leaves the screen";
            EXPECT_TRUE(r.xMin() >= whole.xMin() - 0.5f && r.xMax() <= whole.xMax() + 0.5f &&
                        r.yMin() >= whole.yMin() - 0.5f && r.yMax() <= whole.yMax() + 0.5f)
                << path << " leaves the panel";
        }
        menu->MainMenuFromMoszel();
        ASSERT_TRUE(InMenuScene());
    }
}

// No camera here: the camera game shows the menu over the empty camera surface, the clip
// video is away, the next-camera button stays hidden and the next camera is always 0.
TEST_F(InSceneMenu, ACameraGameWithoutACameraShowsTheMenuOverAnEmptySurface) {
    engine::testing::LogCapture log;
    engine::Prefs::SetInt("DefaultCamNumber", 1);
    App::LoadMoszelAddNew(static_cast<int>(CurrentGame::CGLoadType::MZCam), false);
    ASSERT_TRUE(h.RunUntil([] { return engine::Scenes::IsLoaded(kMoszelSceneName); }, 10));
    controller = engine::FindFirst<MoszelMainController>();
    ASSERT_TRUE(h.RunUntil(
        [&] { return controller && controller->Initialised == GMProgressStatus::Finished; }, 10));
    menu = engine::FindFirst<MZMenuControl>();
    ASSERT_TRUE(menu && menu->VC);
    EXPECT_TRUE(Shown("MZMenuPanel"));
    EXPECT_FALSE(Shown("MZMenuPanel/VideoControlerUI"));
    EXPECT_TRUE(Shown("WebCamPlane"));
    EXPECT_FALSE(menu->VC->object()->activeSelf()) << "the clip video is switched off";
    EXPECT_FALSE(Shown("MZMenuPanel/SwitchCameraButton"));
    EXPECT_TRUE(log.Contains("no camera 1 to show", engine::LogLevel::Warning));

    menu->SwitchToNextCamera();
    EXPECT_EQ(engine::Prefs::GetInt("DefaultCamNumber"), 0) << "no camera: back to 0";
    menu->SwitchToVideo();
    h.RunFrames(1);
    EXPECT_TRUE(menu->VC->object()->activeSelf());
    EXPECT_FALSE(Shown("WebCamPlane"));
}

}  // namespace
}  // namespace moszel_test
