#include "moszel/options_panel_builder.h"

#include "engine/core/object.h"
#include "engine/ui/builders.h"
#include "engine/ui/list_view.h"
#include "engine/ui/rect_mask.h"
#include "menu/icon_image_behaviour.h"
#include "moszel/mz_local_file_list_view.h"
#include "moszel/mz_menu_control.h"
#include "moszel/test_file_dialog.h"
#include "moszel/vd_options_panel.h"
#include "moszel/vid_clip_panel.h"

#include <algorithm>
#include <string>

namespace {

namespace ui = engine::ui;
using engine::Vec2;

constexpr engine::Color kPanelColour{0.08f, 0.08f, 0.12f, 1};
constexpr Vec2 kOptionsSize{1600, 940};
constexpr Vec2 kButtonSize{230, 64};
constexpr float kRowHeight = 44;
constexpr int kVideoRows = 9;
constexpr float kLabelFont = 26;
constexpr int kMaxGridSide = 20;

// Places an element by its centre, measured from the parent's top-left corner.
void AtTopLeft(engine::Object* element, Vec2 size, Vec2 centre) {
    ui::RectTransform* rect = ui::RectOf(element);
    rect->Place({0, 1}, size, centre);
    rect->pivot = {0.5f, 0.5f};
}

template <typename T, typename F>
void Bind(ui::Button* button, engine::Ref<T> target, F action) {
    button->onClick.Add([target, action] {
        if (T* t = target.get())
            action(*t);
    });
}

ui::Label* TextAt(const char* name, engine::Object* parent, const std::string& text, Vec2 at,
                  Vec2 size = {260, 40}) {
    ui::Label* label = ui::CreateLabel(name, parent, text, kLabelFont);
    AtTopLeft(label->object(), size, at);
    label->alignment = ui::TextAnchor::MiddleLeft;
    label->richText = false;
    return label;
}

ui::Slider* SliderAt(const char* name, engine::Object* parent, float min, float max, Vec2 at) {
    ui::Slider* slider = ui::CreateSlider(name, parent, min, max, min);
    slider->wholeNumbers = true;
    AtTopLeft(slider->object(), {380, 30}, at);
    return slider;
}

ui::Toggle* ToggleAt(const char* name, engine::Object* parent, const char* caption, Vec2 at) {
    ui::Toggle* toggle = ui::CreateToggle(name, parent, caption);
    AtTopLeft(toggle->object(), {240, 40}, at);
    // Light captions on the panel's dark ground.
    if (engine::Object* text = toggle->object()->FindChild("Label"))
        if (auto* label = text->GetComponent<ui::Label>()) {
            label->color = {1, 1, 1, 1};
            label->fontSize = kLabelFont;
        }
    return toggle;
}

ui::Button* ButtonAt(const char* name, engine::Object* parent, const char* caption, Vec2 anchor,
                     Vec2 at, Vec2 size = kButtonSize) {
    ui::Button* button = ui::CreateButton(name, parent, caption);
    if (anchor.x == 0 && anchor.y == 1)
        AtTopLeft(button->object(), size, at);
    else
        ui::RectOf(button->object())->Place(anchor, size, at);
    return button;
}

// A list of rows under a clipped viewport; the two buttons page it up and down.
MZLocalFileListView* ListAt(const char* name, engine::Object* parent, Vec2 at, float width,
                            int rows) {
    ui::RectTransform* view = ui::CreateElement(std::string(name) + "View", parent);
    view->Place({0, 1}, {width, kRowHeight * static_cast<float>(rows)}, at);
    view->pivot = {0, 1};
    view->object()->AddComponent<ui::RectMask>();
    ui::RectTransform* list = ui::CreateElement(name, view->object());
    list->anchorMin = {0, 1};
    list->anchorMax = {1, 1};
    list->pivot = {0.5f, 1};
    list->sizeDelta = {0, kRowHeight * static_cast<float>(rows)};
    auto* rowsView = list->object()->AddComponent<ui::ListView>();
    rowsView->itemHeight = kRowHeight;
    rowsView->itemFontSize = 24;
    auto* wrapper = list->object()->AddComponent<MZLocalFileListView>();
    wrapper->myListView = rowsView;
    return wrapper;
}

void Pager(engine::Object* parent, MZLocalFileListView* files, Vec2 at) {
    engine::Ref<ui::RectTransform> list(ui::RectOf(files->object()));
    auto page = [list](float rows) {
        ui::RectTransform* rect = list.get();
        if (!rect)
            return;
        auto* view = rect->object()->GetComponent<ui::ListView>();
        const float shown = kRowHeight * static_cast<float>(kVideoRows);
        const float length = kRowHeight * static_cast<float>(view ? view->Count() : 0);
        float y = rect->anchoredPosition().y + rows * kRowHeight;
        y = std::max(0.0f, std::min(y, std::max(0.0f, length - shown)));
        rect->SetAnchoredPosition({0, y});
    };
    ButtonAt("VideosUpButton", parent, "Up", {0, 1}, at, {110, 50})->onClick.Add([page] {
        page(-kVideoRows);
    });
    ButtonAt("VideosDownButton", parent, "Down", {0, 1}, {at.x + 120, at.y}, {110, 50})
        ->onClick.Add([page] { page(kVideoRows); });
}

}  // namespace

VDOptionsPanel* BuildOptionsPanel(engine::Object* game, engine::Object* canvas,
                                  MZMenuControl* menu) {
    auto* options = game->AddComponent<VDOptionsPanel>();
    ui::Image* back = ui::CreateImage("MZOptionsPanel", canvas, kPanelColour);
    ui::RectOf(back->object())->Place({0.5f, 0.5f}, kOptionsSize);
    engine::Object* p = back->object();
    options->OptionsPanel = p;

    // Left: the puzzle.
    TextAt("OptionsTitle", p, "Options", {180, -40});
    TextAt("XSizeLabel", p, "Width", {170, -100}, {300, 40});
    options->XSizeSLDR = SliderAt("XSizeSLDR", p, 1, kMaxGridSide, {290, -140});
    options->XValueTxt = TextAt("XValueTxt", p, "", {540, -140}, {80, 40});
    TextAt("YSizeLabel", p, "Height", {170, -190}, {300, 40});
    options->YSizeSLDR = SliderAt("YSizeSLDR", p, 1, kMaxGridSide, {290, -230});
    options->YValueTxt = TextAt("YValueTxt", p, "", {540, -230}, {80, 40});
    TextAt("GameTypeLabel", p, "Game type", {170, -280}, {300, 40});
    MZLocalFileListView* types = ListAt("GameTypeListview", p, {60, -305}, 400, 5);
    options->GameTypeListview = types->object();
    options->BordersTog = ToggleAt("BordersTog", p, "Borders", {180, -560});
    options->CornersTog = ToggleAt("CornersTog", p, "Corners", {180, -610});
    options->FillScreenTog = ToggleAt("FillScreenTog", p, "Fill screen", {180, -660});
    TextAt("YTQLabel", p, "Video-site quality", {170, -710}, {300, 40});
    options->YTQSLDR = SliderAt("YTQSLDR", p, 0, 4, {290, -750});
    options->YTQTxt = TextAt("YTQTxt", p, "", {580, -750}, {160, 40});
    for (int i = 0; i < 2; ++i) {
        const std::string name = "CamTog" + std::to_string(i);
        const std::string caption = "Camera " + std::to_string(i + 1);
        ui::Toggle* camera = ToggleAt(name.c_str(), p, caption.c_str(), {180.0f + 260 * i, -800});
        options->CamTog[static_cast<std::size_t>(i)] = camera;
        camera->object()->SetActive(false);
    }

    // Right: the player's videos.
    TextAt("VideosLabel", p, "Your videos", {850, -40}, {400, 40});
    MZLocalFileListView* files = ListAt("FilesListview", p, {740, -70}, 600, kVideoRows);
    options->FilesListview = files->object();
    Pager(p, files, {1410, -100});
    options->MultiVidSelect = ToggleAt("MultiVidSelect", p, "Several videos", {860, -500});
    ui::Button* playList = ButtonAt("PlaySelectedButton", p, "Play", {0, 1}, {1120, -500});
    ui::Button* playRandom = ButtonAt("PlayRandomButton", p, "> 0", {0, 1}, {1360, -500});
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
    picker->Info = TextAt("PickerInfo", p, "", {1150, -790}, {820, 40});

    ui::Button* newGame = ButtonAt("OptionsNewGameButton", p, "New Game", {1, 0}, {-400, 60});
    ui::Button* close = ButtonAt("OptionsCloseButton", p, "Close", {1, 0}, {-150, 60});

    engine::Ref<VDOptionsPanel> self(options);
    auto on = [self](auto& event, void (VDOptionsPanel::*action)()) {
        event.Add([self, action](auto&&...) {
            if (VDOptionsPanel* o = self.get())
                (o->*action)();
        });
    };
    on(options->XSizeSLDR->onValueChanged, &VDOptionsPanel::XSizeChanged);
    on(options->YSizeSLDR->onValueChanged, &VDOptionsPanel::YSizeChanged);
    on(options->YTQSLDR->onValueChanged, &VDOptionsPanel::YTQChanged);
    on(options->BordersTog->onValueChanged, &VDOptionsPanel::ChangeBorder);
    on(options->CornersTog->onValueChanged, &VDOptionsPanel::ChangeCorners);
    on(options->FillScreenTog->onValueChanged, &VDOptionsPanel::ChangeFillScreen);
    on(options->MultiVidSelect->onValueChanged, &VDOptionsPanel::SwitchMultiSelect);
    on(files->myListView->onSelectionChanged, &VDOptionsPanel::FileComboChanged);
    for (int i = 0; i < 2; ++i)
        options->CamTog[static_cast<std::size_t>(i)]->onValueChanged.Add([self, i](bool) {
            if (VDOptionsPanel* o = self.get())
                o->WebCamToggle(i);
        });
    Bind(playList, self, [](VDOptionsPanel& o) { o.PlaySelectedList(); });
    Bind(playRandom, self, [](VDOptionsPanel& o) { o.PlayRandomSelectedList(); });
    Bind(clear, self, [](VDOptionsPanel& o) { o.ClearUserVidList(); });
    Bind(import, self, [](VDOptionsPanel& o) { o.ImportMovies(); });
    Bind(close, self, [](VDOptionsPanel& o) { o.CloseOptions(); });
    Bind(thumbnail, self, [](VDOptionsPanel& o) { o.NewThumbnail(); });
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
    Bind(add, self, [gameRef](VDOptionsPanel& o) {
        if (engine::Object* g = gameRef.get())
            if (auto* panel = g->GetComponent<VidClipPanel>()) {
                o.CloseOptions();
                panel->ShowPanelNew();
            }
    });
    p->SetActive(false);
    return options;
}

VidClipPanel* BuildVidClipPanel(engine::Object* game, engine::Object* canvas,
                                VDOptionsPanel* options) {
    auto* panel = game->AddComponent<VidClipPanel>();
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
    panel->ErrorText = TextAt("AddVideoError", p, "", {650, -280}, {1100, 40});
    panel->ErrorText->color = {1, 0.45f, 0.45f, 1};
    engine::Object* icon = ui::CreateImage("AddVideoIcon", p)->object();
    ui::RectOf(icon)->Place({1, 1}, {160, 90}, {-20, -20});
    panel->iconRemoteImageBehaviour = icon->AddComponent<IconImageBehaviour>();

    engine::Ref<VidClipPanel> self(panel);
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
