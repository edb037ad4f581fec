// layers: also data app (the scene runs on the content loader and services app/ installs)
// The dialog service's "Game Options" in the scene "Moszel", on the virtual clock: its copy of
// the options panel filled from the last stored game, the next puzzle made from that copy,
// one showing at a time, and what each of its buttons does.
#include "core/dialogs/dialog_display.h"
#include "engine/core/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/list_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "moszel/mz_game_properties.h"
#include "moszel/mz_local_file_list_view.h"
#include "moszel/vd_options_panel.h"
#include "tests/moszel/moszel_menu_env.h"
#include "tests/moszel/scripted_file_picker.h"

namespace moszel_test {
namespace {

namespace uit = engine::ui::testing;

class OptionsDialog : public MoszelMenuEnv {
  protected:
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
        copy = dynamic_cast<VDOptionsPanel*>(dialogs->MZ.get());
        ASSERT_TRUE(copy);
    }
    // The dialogs of the service's canvas that are showing.
    int Showing() const {
        int n = 0;
        for (auto& child : dialogs->DialogCanvas->object()->children())
            if (auto* d = child->GetComponent<Dialog>();
                d && !d->GetIsTemplate() && child->activeSelf() && !d->returned())
                ++n;
        return n;
    }
    bool PickGameType(int row) {
        const auto& items = copy->GameTypeComboControl->myListView->items();
        return Press(("DialogGameTypeListview/Item " + std::to_string(row) + ": " +
                      items.at(static_cast<std::size_t>(row)))
                         .c_str());
    }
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

TEST_F(OptionsDialog, ItsPanelShowsTheLastStoredGameEachTimeItShows) {
    struct Case {
        const char* name;
        MZGameProperties stored;
        int typeRow;
    };
    const Case cases[] = {
        {"traditional", Stored(6, 5, 2, false), 2},
        {"jigsaw with a pattern", Stored(4, 7, 0, true), 4},
    };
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
        EXPECT_EQ(copy->YTQTxt->text, "FULLHD");
        // Read back as stored.
        const MZGameProperties read = copy->GetGameProperties();
        EXPECT_EQ(read.XSize, c.stored.XSize);
        EXPECT_EQ(read.GameType, c.stored.GameType);
        EXPECT_EQ(read.Pattern, c.stored.Pattern);
        EXPECT_EQ(read.iYouTubeVidQual, 2);
        ASSERT_TRUE(Press("Close"));
        h.RunFor(1);
        EXPECT_EQ(Showing(), 0);
    }
}

TEST_F(OptionsDialog, ItsControlsMakeTheNextPuzzle) {
    MZGamePropertiesStore::Save(Stored(3, 3, 0, false));
    Show();
    // The copy's controls answer on their own, with the size rule; the scene's stay as they are.
    const float sceneY = scenePanel->YSizeSLDR->value();
    ASSERT_TRUE(uit::MoveSlider("DialogYSizeSLDR", 15));
    ASSERT_TRUE(uit::MoveSlider("DialogXSizeSLDR", 20));
    EXPECT_EQ(copy->YSizeSLDR->value(), 10) << "20 x 15 is too many tiles";
    EXPECT_EQ(copy->YValueTxt->text, "10");
    EXPECT_EQ(scenePanel->YSizeSLDR->value(), sceneY);
    ASSERT_TRUE(uit::MoveSlider("DialogXSizeSLDR", 4));
    ASSERT_TRUE(uit::MoveSlider("DialogYSizeSLDR", 3));
    ASSERT_TRUE(PickGameType(2));
    ASSERT_TRUE(uit::SetToggle("DialogCornersTog", true));

    ASSERT_TRUE(Press("Start New Game"));
    h.RunFrames(2);
    EXPECT_FALSE(VDOptionsdialog::ShowingDialog);
    EXPECT_EQ(grid->TileCount(), 12);
    EXPECT_EQ(grid->MZGP.XSize, 4);
    EXPECT_EQ(grid->MZGP.YSize, 3);
    EXPECT_EQ(grid->MZGP.GameType, 2);
    EXPECT_TRUE(grid->MZGP.Corners);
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

TEST_F(OptionsDialog, ASecondShowingWhileShownIsRefused) {
    Show();
    ASSERT_TRUE(VDOptionsdialog::ShowingDialog);
    ASSERT_TRUE(uit::MoveSlider("DialogXSizeSLDR", 7));
    dialogs->DisplayMoszelDialog();
    h.RunFor(1);
    EXPECT_EQ(Showing(), 1);
    EXPECT_EQ(copy->XSizeSLDR->value(), 7) << "the refused showing fills nothing";
    EXPECT_TRUE(VDOptionsdialog::ShowingDialog);
}

TEST_F(OptionsDialog, EachButtonDoesItsJobAndClearsTheFlag) {
    auto picker = ScriptedFilePicker::Install();
    struct Case {
        const char* button;
        std::function<void()> check;
    };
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
    picker->answers.push_back("/v/holiday");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        grid->SwitchGridEffect(false);
        Show();
        ASSERT_TRUE(VDOptionsdialog::ShowingDialog);
        ASSERT_TRUE(Press(c.button));
        EXPECT_FALSE(VDOptionsdialog::ShowingDialog);
        h.RunFrames(1);
        c.check();
        if (engine::Scenes::IsLoaded(kMoszelSceneName)) {
            h.RunFor(1);
            EXPECT_EQ(Showing(), 0);
        }
    }
}

}  // namespace
}  // namespace moszel_test
