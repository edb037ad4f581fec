// layers: also data app (the scene runs on the content loader and services app/ installs)
// The dialog service's "Game Options" in the scene "Moszel", on the virtual clock: its copy of
// the options panel filled from the last stored game, the next puzzle made from that copy,
// one showing at a time, and what each of its buttons does.
#include "core/app/app.h"
#include "core/dialogs/dialog_display.h"
#include "data/content/current_game.h"
#include "engine/core/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/list_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "moszel/moszel_main.h"
#include "moszel/mz_game_properties.h"
#include "moszel/mz_local_file_list_view.h"
#include "moszel/mz_vid_list.h"
#include "moszel/vd_options_panel.h"
#include "tests/moszel/moszel_menu_env.h"
#include "tests/moszel/scripted_file_picker.h"

#include <algorithm>

namespace moszel_test {
namespace {

namespace uit = engine::ui::testing;

// Fixture on top of the entered scene. The dialog service and the scene's own panel are found once
// in SetUp(); copy stays null until a dialog has been shown, so the helpers that read it need
// Show() first, or a test that fills it itself after pressing the puzzle's options button.
class OptionsDialog : public MoszelMenuEnv {
  protected:
    // Enter() has to come first, since the service and the menu are looked up in the loaded scene.
    // A failed ASSERT here makes gtest skip the test body, so the tests use dialogs and scenePanel
    // without checking them again.
    void SetUp() override {
        Enter();
        dialogs = engine::FindFirst<DialogDisplay>();
        ASSERT_TRUE(dialogs);
        scenePanel = menu->object()->GetComponent<VDOptionsPanel>();
        ASSERT_TRUE(scenePanel);
    }
    // Shows "Game Options" and waits out its opening animation.
    void Show() {
        dialogs->DisplayMoszelDialog();
        h.RunFor(1);
        // Looked up again at each showing, through the service's base-typed pointer; the cast
        // proves that the dialog carries the full options panel.
        copy = dynamic_cast<VDOptionsPanel*>(dialogs->MZ.get());
        ASSERT_TRUE(copy);
    }
    // The dialogs of the service's canvas that are showing.
    int Showing() const {
        // Counts what is on screen, not what exists: the clone is kept for reuse, so a closed
        // dialog may still be a child of the canvas. Templates, inactive objects and dialogs that
        // have already returned are left out, so 0 means closed and 1 means a single dialog.
        int n = 0;
        for (auto& child : dialogs->DialogCanvas->object()->children())
            if (auto* d = child->GetComponent<Dialog>();
                d && !d->GetIsTemplate() && child->activeSelf() && !d->returned())
                ++n;
        return n;
    }
    // List items are pressed by object name, which joins the zero-based row and the row's text, as
    // in "Item 2: 3) Traditional". The text is read from the list itself, and at() throws for a
    // row that does not exist. The "Dialog" prefix keeps the press off the scene panel's list.
    bool PickGameType(int row) {
        const auto& items = copy->GameTypeComboControl->myListView->items();
        return Press(("DialogGameTypeListview/Item " + std::to_string(row) + ": " +
                      items.at(static_cast<std::size_t>(row)))
                         .c_str());
    }
    // More videos of the scene's clip in the library, the last added first.
    static void AddVideos(std::initializer_list<const char*> names) {
        // Borrows the path of the library's first video, so the library must not be empty. The
        // added videos share that one file and differ only by name, which is why the tests tell
        // them apart by Name.
        const std::string clip = MZVidList::Current().VidList.front()->FullFilePath;
        for (const char* name : names)
            MZVidList::Current().AddVid(std::make_shared<MZVid>(clip, name, "", MZVidType::Normal));
    }
    // Returned by value, so a caller can keep the rows as they were before a choice reorders the
    // list.
    std::vector<std::string> VideoRows() const {
        return copy->FilesComboControl->myListView->items();
    }
    bool PickVideo(int row) {
        return Press(("DialogFilesListview/Item " + std::to_string(row) + ": " +
                      VideoRows().at(static_cast<std::size_t>(row)))
                         .c_str());
    }
    // Loading needs frames to pass, so the clock runs until the controller reports it finished;
    // false when that has not happened within the limit of 10.
    bool VideoReady() {
        return h.RunUntil([&] { return controller->Initialised == GMProgressStatus::Finished; },
                          10);
    }
    // The size, type and pattern vary from test to test, the rest is fixed. Borders and FillScreen
    // are on while Corners keeps its default, so a panel that mixed up its toggles would be
    // noticed.
    static MZGameProperties Stored(int x, int y, int type, bool pattern) {
        MZGameProperties p;
        p.XSize = x;
        p.YSize = y;
        p.GameType = type;
        p.Pattern = pattern;
        p.Borders = true;
        p.FillScreen = true;
        p.iYouTubeVidQual = 2;
        return p;
    }

    DialogDisplay* dialogs = nullptr;
    VDOptionsPanel* scenePanel = nullptr;
    VDOptionsPanel* copy = nullptr;
};

// Saves a game, shows the dialog, compares the controls with the store and closes it, twice over.
// The second pass matters most: the reused copy must be filled anew rather than keep the first
// pass's values.
TEST_F(OptionsDialog, ItsPanelShowsTheLastStoredGameEachTimeItShows) {
    struct Case {
        const char* name;
        MZGameProperties stored;
        // The expected row is given apart from the stored type because they can differ: type 2 is
        // row 2, but type 0 with a pattern is row 4.
        int typeRow;
    };
    // Both sizes, the type and the pattern differ between the two cases, so a value left over from
    // the first showing fails the second.
    const Case cases[] = {
        {"traditional", Stored(6, 5, 2, false), 2},
        {"jigsaw with a pattern", Stored(4, 7, 0, true), 4},
    };
    // Set in the first pass and compared by address afterwards; equal pointers show that no second
    // clone was made.
    Dialog* first = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored after the scene filled its own panel: the dialog reads the store itself.
        MZGamePropertiesStore::Save(c.stored);
        Show();
        if (!first)
            first = dialogs->MoszeldialogClone.get();
        EXPECT_EQ(dialogs->MoszeldialogClone.get(), first) << "one copy, reused";
        EXPECT_NE(copy, scenePanel);
        EXPECT_TRUE(copy->object()->activeInHierarchy());
        EXPECT_EQ(copy->XSizeSLDR->value(), c.stored.XSize);
        EXPECT_EQ(copy->YSizeSLDR->value(), c.stored.YSize);
        EXPECT_EQ(copy->XValueTxt->text, std::to_string(c.stored.XSize));
        EXPECT_EQ(copy->YValueTxt->text, std::to_string(c.stored.YSize));
        EXPECT_EQ(copy->GameTypeComboControl->myListView->Count(), 5);
        EXPECT_EQ(copy->GameTypeComboControl->GetSelectedIndex(), c.typeRow);
        EXPECT_TRUE(copy->BordersTog->isOn());
        EXPECT_FALSE(copy->CornersTog->isOn());
        EXPECT_TRUE(copy->FillScreenTog->isOn());
        // Quality 2 from Stored() is shown by name, not by number.
        EXPECT_EQ(copy->YTQTxt->text, "FULLHD");
        // Read back as stored.
        const MZGameProperties read = copy->GetGameProperties();
        // The way back from controls to options: row 4 must split again into type 0 and Pattern
        // true, not come out as type 4.
        EXPECT_EQ(read.XSize, c.stored.XSize);
        EXPECT_EQ(read.GameType, c.stored.GameType);
        EXPECT_EQ(read.Pattern, c.stored.Pattern);
        EXPECT_EQ(read.iYouTubeVidQual, 2);
        // Needed before the next pass, because a showing is refused while another is still open.
        ASSERT_TRUE(Press("Close"));
        h.RunFor(1);
        EXPECT_EQ(Showing(), 0);
    }
}

// Follows values from the copy's controls through Start New Game into the grid and the store, then
// back into the copy at the next showing.
TEST_F(OptionsDialog, ItsControlsMakeTheNextPuzzle) {
    MZGamePropertiesStore::Save(Stored(3, 3, 0, false));
    Show();
    // The copy's controls answer on their own, with the size rule; the scene's stay as they are.
    const float sceneY = scenePanel->YSizeSLDR->value();
    // Y goes first so that the move of X breaks the limit: 20 x 15 is 300 tiles, over 200, and Y
    // drops to 200 / 20 = 10. The slider just moved keeps its value.
    ASSERT_TRUE(uit::MoveSlider("DialogYSizeSLDR", 15));
    ASSERT_TRUE(uit::MoveSlider("DialogXSizeSLDR", 20));
    EXPECT_EQ(copy->YSizeSLDR->value(), 10) << "20 x 15 is too many tiles";
    EXPECT_EQ(copy->YValueTxt->text, "10");
    EXPECT_EQ(scenePanel->YSizeSLDR->value(), sceneY);
    // Both steps stay within 6 to 200 tiles, 4 x 10 = 40 and then 4 x 3 = 12, so the size rule
    // changes neither side.
    ASSERT_TRUE(uit::MoveSlider("DialogXSizeSLDR", 4));
    ASSERT_TRUE(uit::MoveSlider("DialogYSizeSLDR", 3));
    ASSERT_TRUE(PickGameType(2));
    ASSERT_TRUE(uit::SetToggle("DialogCornersTog", true));

    ASSERT_TRUE(Press("Start New Game"));
    h.RunFrames(2);
    EXPECT_FALSE(VDOptionsdialog::ShowingDialog);
    // 4 x 3 from the copy's sliders; the game started from the 3 x 3 in the store would have 9
    // tiles.
    EXPECT_EQ(grid->TileCount(), 12);
    EXPECT_EQ(grid->MZGP.XSize, 4);
    EXPECT_EQ(grid->MZGP.YSize, 3);
    EXPECT_EQ(grid->MZGP.GameType, 2);
    EXPECT_TRUE(grid->MZGP.Corners);
    // The chosen type also decides how the tiles are moved, so the input mode must follow it.
    EXPECT_EQ(grid->ActiveInput, MZGridProperties::GridInput::TradEasy);
    EXPECT_TRUE(grid->ApplyGridEffect);
    const MZGameProperties stored = MZGamePropertiesStore::GetLastGameSettings();
    EXPECT_EQ(stored.XSize, 4);
    EXPECT_EQ(stored.YSize, 3);
    EXPECT_EQ(stored.GameType, 2);

    // Shown again, the copy proposes the game just started.
    h.RunFor(1);
    Show();
    EXPECT_EQ(copy->XSizeSLDR->value(), 4);
    EXPECT_EQ(copy->GameTypeComboControl->GetSelectedIndex(), 2);
}

// Starts from an open 3 x 3 puzzle and goes through the button a player uses, once into a refused
// grid and once straight to Close. In both cases the tiles must come out unchanged.
TEST_F(OptionsDialog, TheOpenPuzzlesOptionsButtonShowsItAndARefusedGridKeepsThePuzzle) {
    NewGame();
    h.RunFrames(1);
    ASSERT_TRUE(Press("MZGameUI/GameOptionsButton"));
    h.RunFor(1);
    EXPECT_EQ(Showing(), 1);
    EXPECT_TRUE(VDOptionsdialog::ShowingDialog);
    // The dialog was opened by the button and not by Show(), so copy is filled here before the
    // pick and slider helpers use it.
    copy = dynamic_cast<VDOptionsPanel*>(dialogs->MZ.get());
    ASSERT_TRUE(copy);

    // A grid the model refuses: the puzzle in play stays, with its own size, and says why.
    const std::vector<int> puzzle = grid->GridList;
    // 6 x 1 is 6 tiles, which the size rule still lets through; the refusal therefore comes from
    // the grid itself, after the dialog has closed.
    ASSERT_TRUE(PickGameType(1));
    ASSERT_TRUE(uit::MoveSlider("DialogXSizeSLDR", 6));
    ASSERT_TRUE(uit::MoveSlider("DialogYSizeSLDR", 1));
    ASSERT_TRUE(Press("Start New Game"));
    h.RunFor(1);
    EXPECT_EQ(Showing(), 0);
    EXPECT_FALSE(VDOptionsdialog::ShowingDialog);
    EXPECT_EQ(grid->MZGP.XSize, 3);
    EXPECT_EQ(grid->MZGP.YSize, 3);
    // Compares the whole tile order, so a puzzle of the same size that had been shuffled again
    // would fail too.
    EXPECT_EQ(grid->GridList, puzzle);
    EXPECT_TRUE(grid->ApplyGridEffect) << "the puzzle plays on";
    EXPECT_NE(uit::TextOf("GridRefusalText").find("6 x 1"), std::string::npos);

    // Shown again from the button and closed: the puzzle is as it was.
    ASSERT_TRUE(Press("MZGameUI/GameOptionsButton"));
    h.RunFor(1);
    EXPECT_EQ(Showing(), 1);
    ASSERT_TRUE(Press("Close"));
    h.RunFor(1);
    EXPECT_EQ(Showing(), 0);
    EXPECT_TRUE(menu->GameOpen);
    EXPECT_EQ(grid->GridList, puzzle);
}

TEST_F(OptionsDialog, ASecondShowingWhileShownIsRefused) {
    Show();
    ASSERT_TRUE(VDOptionsdialog::ShowingDialog);
    // The 7 is a marker: had the second call filled the panel again from the store, the slider
    // would have lost it.
    ASSERT_TRUE(uit::MoveSlider("DialogXSizeSLDR", 7));
    dialogs->DisplayMoszelDialog();
    h.RunFor(1);
    EXPECT_EQ(Showing(), 1);
    EXPECT_EQ(copy->XSizeSLDR->value(), 7) << "the refused showing fills nothing";
    EXPECT_TRUE(VDOptionsdialog::ShowingDialog);
}

// Runs the same steps for three buttons: effect off, show, press, flag cleared, then the button's
// own check.
TEST_F(OptionsDialog, EachButtonDoesItsJobAndClearsTheFlag) {
    auto picker = ScriptedFilePicker::Install();
    struct Case {
        const char* button;
        std::function<void()> check;
    };
    // The order counts: Main Menu leaves the scene that grid and the other buttons need, so it has
    // to stay last.
    const Case cases[] = {
        {"Close", [&] { EXPECT_TRUE(grid->ApplyGridEffect) << "the grid effect on again"; }},
        {"Change Video",
         [&] {
             ASSERT_FALSE(picker->asked.empty());
             EXPECT_TRUE(picker->asked.back().folder);
             EXPECT_EQ(uit::TextOf("PickerInfo"), "Value: /v/holiday");
         }},
        {"Main Menu", [&] { EXPECT_TRUE(InMenuScene()); }},
    };
    // Queued before the loop, so the scripted picker has its answer ready when Change Video asks
    // for a folder.
    picker->answers.push_back("/v/holiday");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Switched off first, so that finding it on after Close proves that the button did it.
        grid->SwitchGridEffect(false);
        Show();
        ASSERT_TRUE(VDOptionsdialog::ShowingDialog);
        ASSERT_TRUE(Press(c.button));
        // Checked before a frame runs: the press itself clears the flag, not the end of the
        // closing animation.
        EXPECT_FALSE(VDOptionsdialog::ShowingDialog);
        h.RunFrames(1);
        c.check();
        // After Main Menu the scene is no longer loaded, so the open dialogs are counted only for
        // the buttons that stay in it.
        if (engine::Scenes::IsLoaded(kMoszelSceneName)) {
            h.RunFor(1);
            EXPECT_EQ(Showing(), 0);
        }
    }
}

// Two ways to start videos from the dialog. Both must close it, turn the grid effect on again and
// leave the reused copy fit for another showing.
TEST_F(OptionsDialog, ChoosingOrPlayingVideosThereClosesTheDialogAndPlaysThem) {
    struct Case {
        const char* name;
        std::function<void()> choose;
        std::function<void()> check;
    };
    // Shared by the first case's two lambdas: choose writes the name and check reads it after the
    // video has loaded.
    std::string picked;
    const Case cases[] = {
        {"one video, moved first",
         [&] {
             // Taken before the press, because choosing moves the video to the front and row 2
             // then holds another one.
             picked = VideoRows().at(2);
             ASSERT_TRUE(PickVideo(2));
         },
         [&] {
             ASSERT_TRUE(controller->CurrentMZVid);
             EXPECT_EQ(controller->CurrentMZVid->Name, picked);
             EXPECT_EQ(MZVidList::GetLastVidFileListSettings()->VidList.front()->Name, picked);
         }},
        {"several in turn",
         [&] {
             ASSERT_TRUE(uit::SetToggle("DialogMultiVidSelect", true));
             ASSERT_TRUE(PickVideo(1));
             ASSERT_TRUE(PickVideo(2));
             // The button's text counts the chosen videos, here rows 1 and 2.
             EXPECT_EQ(copy->RandButtonText->text, "> 2");
             EXPECT_TRUE(VDOptionsdialog::ShowingDialog) << "choosing several plays nothing yet";
             ASSERT_TRUE(Press("DialogPlaySelectedButton"));
         },
         [&] {
             ASSERT_TRUE(controller->CurrentMZVCL);
             EXPECT_EQ(controller->CurrentMZVCL->VidClipList.size(), 2u);
             EXPECT_FALSE(controller->CurrentMZVCL->Random);
         }},
    };
    // Added once for both cases; with the scene's own clip the list has three rows in each pass,
    // whatever their order.
    AddVideos({"beach", "city"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->SwitchGridEffect(false);
        Show();
        ASSERT_EQ(VideoRows().size(), 3u) << "the library, as the scene's panel shows it";
        c.choose();
        EXPECT_FALSE(VDOptionsdialog::ShowingDialog);
        EXPECT_TRUE(grid->ApplyGridEffect) << "the grid effect on again";
        h.RunFor(1);
        EXPECT_EQ(Showing(), 0) << "no empty dialog left open";
        // The checks look at what the controller is playing, so loading has to finish first.
        ASSERT_TRUE(VideoReady());
        c.check();
        // Shown again, the dialog is whole: its list is there to choose from.
        Show();
        // The list is hidden along with the dialog when a video is chosen; a copy shown again
        // without it would leave nothing to pick.
        EXPECT_TRUE(copy->FilesListview->activeInHierarchy());
        ASSERT_TRUE(Press("Close"));
        h.RunFor(1);
    }
}

TEST_F(OptionsDialog, ItsNewGameStoresTheCodeOfTheGameInPlay) {
    // No video chosen: what the in-scene New Game would store, not the empty list's "0".
    const std::string level = App::CG->LevelCode;
    Show();
    ASSERT_TRUE(Press("Start New Game"));
    h.RunFrames(2);
    EXPECT_EQ(MZGamePropertiesStore::GetLastGameSettings().LevelCode, level);
    EXPECT_NE(MZGamePropertiesStore::GetLastGameSettings().LevelCode, "0");

    // A video chosen in the dialog: the next game there is that video's.
    AddVideos({"beach"});
    h.RunFor(1);
    Show();
    const auto rows = VideoRows();
    // Searched by name, so the test does not depend on where a new video lands in the list.
    const auto beach = std::find(rows.begin(), rows.end(), "beach");
    ASSERT_NE(beach, rows.end());
    ASSERT_TRUE(PickVideo(static_cast<int>(beach - rows.begin())));
    ASSERT_TRUE(VideoReady());
    ASSERT_TRUE(controller->CurrentMZVid);
    EXPECT_EQ(controller->CurrentMZVid->Name, "beach");
    const std::string chosen = App::CG->LevelCode;
    // The level code here is the file path, which the added video shares with the scene's clip;
    // the name checked above is what identifies the video.
    EXPECT_EQ(chosen, controller->CurrentMZVid->FullFilePath);
    h.RunFor(1);
    Show();
    ASSERT_TRUE(Press("Start New Game"));
    h.RunFrames(2);
    // The store and the running grid must agree on the code, or the next showing would propose
    // another game than the one in play.
    EXPECT_EQ(MZGamePropertiesStore::GetLastGameSettings().LevelCode, chosen);
    EXPECT_EQ(grid->MZGP.LevelCode, chosen);
}

}  // namespace
}  // namespace moszel_test
