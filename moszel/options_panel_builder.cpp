/*
 * Assembles the scene's options panel and its add-video panel in code. In both, the component goes
 * on the game object and the visible parts go under the canvas, so hiding a panel leaves its
 * component's object active. Each function creates the widgets, stores those the component needs
 * in its fields, connects the buttons, and hides the panel last. The two panels refer to each
 * other: the add panel receives the options panel when it is built, while the options panel looks
 * the add panel up at the click.
 */
#include "moszel/options_panel_builder.h"

#include "engine/core/object.h"
#include "engine/ui/builders.h"
#include "engine/ui/list_view.h"
#include "menu/icon_image_behaviour.h"
#include "moszel/mz_local_file_list_view.h"
#include "moszel/mz_menu_control.h"
#include "moszel/options_panel_controls.h"
#include "moszel/options_panel_widgets.h"
#include "moszel/test_file_dialog.h"
#include "moszel/vd_options_panel.h"
#include "moszel/vid_clip_panel.h"

#include <string>

namespace {

namespace ui = engine::ui;
using engine::Vec2;
using namespace options_widgets;

// The right column is placed for this width: its rightmost pager button sits at x 1530 of 1600.
constexpr Vec2 kOptionsSize{1600, 940};
constexpr int kVideoRows = 9;
// The switches, the quality and the cameras below the sizes and the game type.
constexpr Vec2 kSwitchesAt{0, -540};

// Looks the target up at each click and does nothing when it is gone, so a button may outlive the
// component it acts on. The action is stored by value, so it must not capture locals by reference.
template <typename T, typename F>
void Bind(ui::Button* button, engine::Ref<T> target, F action) {
    button->onClick.Add([target, action] {
        if (T* t = target.get())
            action(*t);
    });
}

// The second button sits 120 to the right of the first; at a width of 110 that leaves a gap of 10.
void Pager(engine::Object* parent, MZLocalFileListView* files, Vec2 at) {
    BindPager(ButtonAt("VideosUpButton", parent, "Up", {0, 1}, at, {110, 50}),
              ButtonAt("VideosDownButton", parent, "Down", {0, 1}, {at.x + 120, at.y}, {110, 50}),
              files, kVideoRows);
}

}  // namespace

VDOptionsPanel* BuildOptionsPanel(engine::Object* game, engine::Object* canvas,
                                  MZMenuControl* menu) {
    auto* options = game->AddComponent<VDOptionsPanel>();
    ui::Image* back = ui::CreateImage("MZOptionsPanel", canvas, kPanelColour);
    // The panel is centred, and the controls on it are placed from its own corners and edges, so
    // they move with it.
    ui::RectOf(back->object())->Place({0.5f, 0.5f}, kOptionsSize);
    engine::Object* p = back->object();
    options->OptionsPanel = p;

    // Left: the puzzle.
    TextAt("OptionsTitle", p, "Options", {180, -40});
    // Fills the fields that BindPuzzleControls connects further down, so it has to run first.
    BuildPuzzleControls(options, p, {0, 0}, kSwitchesAt);

    // Right: the player's videos.
    TextAt("VideosLabel", p, "Your videos", {850, -40}, {400, 40});
    MZLocalFileListView* files = ListAt("FilesListview", p, {740, -70}, 600, kVideoRows);
    options->FilesListview = files->object();
    Pager(p, files, {1410, -100});
    options->MultiVidSelect = ToggleAt("MultiVidSelect", p, "Several videos", {860, -500});
    ui::Button* playList = ButtonAt("PlaySelectedButton", p, "Play", {0, 1}, {1120, -500});
    ui::Button* playRandom = ButtonAt("PlayRandomButton", p, "> 0", {0, 1}, {1360, -500});
    // The label inside the button is kept so that its text can be changed later. The child named
    // "Text" must exist, as the result is used unchecked.
    options->RandButtonText = playRandom->object()->FindChild("Text")->GetComponent<ui::Label>();
    TextAt("RandLengthLabel", p, "Seconds a clip", {870, -570}, {260, 40});
    options->RandLengthSecs = ui::CreateInputField("RandLengthSecs", p, "seconds");
    AtTopLeft(options->RandLengthSecs->object(), {160, 44}, {1100, -570});
    options->RandLengthSecs->SetTextWithoutNotify("5");
    ui::Button* clear = ButtonAt("ClearVideosButton", p, "Clear List", {0, 1}, {880, -650});
    ui::Button* import = ButtonAt("ImportButton", p, "Find Videos", {0, 1}, {1120, -650});
    ui::Button* add = ButtonAt("AddVideoButton", p, "Add Video", {0, 1}, {1360, -650});

    // The picker check: a file or a folder, and what came back.
    auto* picker = game->AddComponent<TestFileDialogPanel>();
    ui::Button* pickFile = ButtonAt("PickFileButton", p, "Pick File", {0, 1}, {880, -730});
    ui::Button* pickFolder = ButtonAt("PickFolderButton", p, "Pick Folder", {0, 1}, {1120, -730});
    ui::Button* thumbnail = ButtonAt("NewThumbnailButton", p, "New Icon", {0, 1}, {1360, -730});
    // Starts empty; the picker component holds the label so that it can write its result there.
    picker->Info = TextAt("PickerInfo", p, "", {1150, -790}, {820, 40});

    // Anchored to the bottom right corner, so x runs negative to the left: on a width of 1600 the
    // offset -400 falls at x 1200.
    ui::Button* newGame = ButtonAt("OptionsNewGameButton", p, "New Game", {1, 0}, {-400, 60});
    ui::Button* close = ButtonAt("OptionsCloseButton", p, "Close", {1, 0}, {-150, 60});

    // Runs after the building above, because the controls it connects are read from the panel's
    // fields.
    BindPuzzleControls(options);
    engine::Ref<VDOptionsPanel> self(options);
    // For events that carry a value, such as the toggle and the list selection: the value is
    // dropped and the handler reads the state itself. Plain clicks use Bind.
    auto on = [self](auto& event, void (VDOptionsPanel::*action)()) {
        event.Add([self, action](auto&&...) {
            if (VDOptionsPanel* o = self.get())
                (o->*action)();
        });
    };
    on(options->MultiVidSelect->onValueChanged, &VDOptionsPanel::SwitchMultiSelect);
    // The list was built just above, so its own reference to the rows can be used directly.
    on(files->myListView->onSelectionChanged, &VDOptionsPanel::FileComboChanged);
    Bind(playList, self, [](VDOptionsPanel& o) { o.PlaySelectedList(); });
    Bind(playRandom, self, [](VDOptionsPanel& o) { o.PlayRandomSelectedList(); });
    Bind(clear, self, [](VDOptionsPanel& o) { o.ClearUserVidList(); });
    Bind(import, self, [](VDOptionsPanel& o) { o.ImportMovies(); });
    Bind(close, self, [](VDOptionsPanel& o) { o.CloseOptions(); });
    Bind(thumbnail, self, [](VDOptionsPanel& o) { o.NewThumbnail(); });
    // The menu is held by reference object and checked at the click; if it is gone, the panel
    // still hides but no game starts.
    engine::Ref<MZMenuControl> menuRef(menu);
    Bind(newGame, self, [menuRef](VDOptionsPanel& o) {
        // Hidden at once; the dialog's flag clears when the reveal ends.
        if (o.OptionsPanel)
            o.OptionsPanel->SetActive(false);
        if (MZMenuControl* m = menuRef.get())
            m->NewMoszelGame();
    });
    engine::Ref<TestFileDialogPanel> pickerRef(picker);
    Bind(pickFile, pickerRef, [](TestFileDialogPanel& t) { t.ShowFilePicker(); });
    Bind(pickFolder, pickerRef, [](TestFileDialogPanel& t) { t.ShowFolderPicker(); });
    engine::Ref<engine::Object> gameRef(game);
    // The add panel is fetched from the game object at the click, since BuildVidClipPanel needs
    // this options panel and so can only run afterwards. The options close only when there is an
    // add panel to show in their place.
    Bind(add, self, [gameRef](VDOptionsPanel& o) {
        if (engine::Object* g = gameRef.get())
            if (auto* panel = g->GetComponent<VidClipPanel>()) {
                o.CloseOptions();
                panel->ShowPanelNew();
            }
    });
    // Hidden after everything is built and connected, so the panel starts closed.
    p->SetActive(false);
    return options;
}

VidClipPanel* BuildVidClipPanel(engine::Object* game, engine::Object* canvas,
                                VDOptionsPanel* options) {
    auto* panel = game->AddComponent<VidClipPanel>();
    // Gives the add panel its way back to the options panel.
    panel->VOD = options;
    ui::Image* back = ui::CreateImage("VidClipPanel", canvas, kPanelColour);
    ui::RectOf(back->object())->Place({0.5f, 0.5f}, {1300, 520});
    engine::Object* p = back->object();
    panel->UIEVidClipPanel = p;
    TextAt("AddVideoTitle", p, "Add a video", {200, -40}, {360, 50});
    TextAt("TitleLabel", p, "Title", {140, -120}, {240, 40});
    panel->Title = ui::CreateInputField("Title", p, "the video's name");
    AtTopLeft(panel->Title->object(), {760, 50}, {690, -120});
    TextAt("FullFileNameLabel", p, "Link or file", {140, -200}, {240, 40});
    panel->FullFileName = ui::CreateInputField("FullFileName", p, "a video-site link or a file");
    AtTopLeft(panel->FullFileName->object(), {760, 50}, {690, -200});
    // Empty until there is something to report; the light red set below marks it as an error.
    panel->ErrorText = TextAt("AddVideoError", p, "", {650, -280}, {1100, 40});
    panel->ErrorText->color = {1, 0.45f, 0.45f, 1};
    engine::Object* icon = ui::CreateImage("AddVideoIcon", p)->object();
    // Anchored to the top right corner, with the negative offsets moving it 20 inwards on both
    // axes.
    ui::RectOf(icon)->Place({1, 1}, {160, 90}, {-20, -20});
    panel->iconRemoteImageBehaviour = icon->AddComponent<IconImageBehaviour>();

    engine::Ref<VidClipPanel> self(panel);
    // Uses the same call that opens the panel, so pasting a link starts the entry afresh. The four
    // buttons are spread evenly about the bottom centre, at -450, -170, 170 and 450.
    Bind(ButtonAt("PasteLinkButton", p, "Paste Link", {0.5f, 0}, {-450, 70}), self,
         [](VidClipPanel& v) { v.ShowPanelNew(); });
    Bind(ButtonAt("AddLocalVideoButton", p, "Browse", {0.5f, 0}, {-170, 70}), self,
         [](VidClipPanel& v) { v.AddLocalVideo(); });
    Bind(ButtonAt("AddButton", p, "Add", {0.5f, 0}, {170, 70}), self,
         [](VidClipPanel& v) { v.AddButtonPressed(); });
    Bind(ButtonAt("CloseAddVideoButton", p, "Close", {0.5f, 0}, {450, 70}), self,
         [](VidClipPanel& v) { v.ClosePanel(); });
    p->SetActive(false);
    return panel;
}
