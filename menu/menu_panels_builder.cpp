/*
 * Builds the element trees of the settings and information panels and connects them to their
 * controllers. Placing helpers turn a row and column into anchors and offsets, and the control
 * helpers use them to create, style and position an element in one call. Each build function adds
 * its controller component first, stores the elements in that component's fields and then adds
 * listeners. The listeners reach the controller or the menu display through an engine::Ref that is
 * checked for null at the time of the call. Neither function looks for an earlier build, so each
 * should run once per panel object.
 */
#include "menu/menu_panels_builder.h"

#include "engine/ui/builders.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/layout_mark.h"
#include "menu/info_panel.h"
#include "menu/main_menu_layout.h"
#include "menu/menu_scene_display.h"
#include "menu/user_setup_panel.h"

namespace {

namespace ui = engine::ui;
using namespace menu_layout;

// Rows run down the panel from its top; two columns, each a span of the panel's width. A
// span of several rows or of both columns is given by its last row and column.
void PlaceRow(ui::RectTransform* r, int row, int column, int lastRow = -1, int lastColumn = -1) {
    // A negative last row or column means the span ends where it starts, so the defaults cover a
    // single cell.
    lastRow = lastRow < 0 ? row : lastRow;
    lastColumn = lastColumn < 0 ? column : lastColumn;
    // Both anchors sit on the parent's top edge, so the width follows the parent through the
    // anchors while the height comes from sizeDelta alone.
    r->anchorMin = {kPanelColumn[column][0], 1};
    r->anchorMax = {kPanelColumn[lastColumn][1], 1};
    r->pivot = {0, 1};
    // Each further row adds a full row height, and the last one counts just its control: rows 2 to
    // 3 give kPanelControlHeight + 1 * kPanelRowHeight.
    r->sizeDelta = {0, kPanelControlHeight + (lastRow - row) * kPanelRowHeight};
    // Offsets are negative because y grows upwards from the top anchor; row 0 starts kPanelRowTop
    // below the edge.
    r->SetAnchoredPosition({0, -kPanelRowTop - row * kPanelRowHeight});
}

// A row of a group (a few rows of one column): the group's width, from its top.
void PlaceInGroup(ui::RectTransform* r, int row, float from = 0, float to = 1) {
    r->anchorMin = {from, 1};
    r->anchorMax = {to, 1};
    r->pivot = {0, 1};
    r->sizeDelta = {0, kPanelControlHeight};
    // There is no kPanelRowTop here because PlaceRow has already put it into the group's own
    // position. Row 1 of a group that starts at panel row 2 therefore lines up with panel row 3.
    r->SetAnchoredPosition({0, -row * kPanelRowHeight});
}

// Makes an empty container over a block of cells, whose children are then placed with PlaceInGroup
// or stretched to fill it.
ui::RectTransform* Group(const char* name, engine::Object* parent, int row, int column,
                         int lastRow = -1, int lastColumn = -1) {
    ui::RectTransform* g = ui::CreateElement(name, parent);
    PlaceRow(g, row, column, lastRow, lastColumn);
    return g;
}

// The label fills its parent to begin with; callers that need a smaller area place it again
// afterwards, which overwrites the stretch.
ui::Label* Caption(const char* name, engine::Object* parent, std::string text,
                   float font = kPanelFont) {
    ui::Label* l = ui::CreateLabel(name, parent, std::move(text), font);
    ui::RectOf(l->object())->Stretch();
    // Text must not take the pointer, or it would block presses meant for a control underneath it.
    l->raycastTarget = false;
    l->color = kPanelTextColour;
    l->alignment = ui::TextAnchor::MiddleLeft;
    return l;
}

// Makes a slider that moves in whole steps but has no position yet; the caller places it and sets
// any range.
ui::Slider* Slider(const char* name, engine::Object* parent) {
    ui::Slider* s = ui::CreateSlider(name, parent);
    s->wholeNumbers = true;
    return s;
}

// Part of a column's span: from and to as fractions of it.
void PlaceRowPart(ui::RectTransform* r, int row, int column, float from, float to) {
    // PlaceRow sets the height, pivot and offset, and then only the horizontal anchors are
    // narrowed. With a column from 0.5 to 0.9, a from of 0.25 puts the left edge at 0.5 + 0.4 *
    // 0.25 = 0.6.
    PlaceRow(r, row, column);
    const float x0 = kPanelColumn[column][0], w = kPanelColumn[column][1] - x0;
    r->anchorMin.x = x0 + w * from;
    r->anchorMax.x = x0 + w * to;
}

// A slider with its caption before it.
ui::Slider* Slider(const char* name, engine::Object* parent, int row, int column,
                   const char* caption) {
    // The caption is a sibling of the slider, named after it with "Caption" added, so hiding the
    // slider's object alone leaves the caption visible.
    ui::Slider* s = Slider(name, parent);
    PlaceRowPart(ui::RectOf(s->object()), row, column, kSliderCaptionShare, 1);
    ui::Label* l = ui::CreateLabel(std::string(name) + "Caption", parent, caption, kPanelSmallFont);
    l->raycastTarget = false;
    l->color = kPanelTextColour;
    l->alignment = ui::TextAnchor::MiddleLeft;
    // The caption stops 0.02 of the column short of the slider, which keeps a gap between them.
    PlaceRowPart(ui::RectOf(l->object()), row, column, 0, kSliderCaptionShare - 0.02f);
    return s;
}

ui::Toggle* Toggle(const char* name, engine::Object* parent, const char* caption) {
    ui::Toggle* t = ui::CreateToggle(name, parent, caption);
    // The caption colour is set on the toggle's "Label" child; a toggle without one keeps its
    // default look.
    if (auto* label = t->object()->FindChild("Label"))
        label->GetComponent<ui::Label>()->color = kPanelTextColour;
    return t;
}

ui::Toggle* Toggle(const char* name, engine::Object* parent, const char* caption, int row,
                   int column) {
    ui::Toggle* t = Toggle(name, parent, caption);
    PlaceRow(ui::RectOf(t->object()), row, column);
    return t;
}

// Wraps an existing toggle in a SetupToggle on the same object, giving it the toggle and, where
// there is one, its label. The toggle must already exist, so the overload below creates and places
// it first.
SetupToggle* Stg(ui::Toggle* t) {
    auto* stg = t->object()->AddComponent<SetupToggle>();
    stg->TG = t;
    if (engine::Object* label = t->object()->FindChild("Label"))
        stg->Text = label->GetComponent<ui::Label>();
    return stg;
}

SetupToggle* Stg(const char* name, engine::Object* parent, const char* caption, int row,
                 int column) {
    return Stg(Toggle(name, parent, caption, row, column));
}

ui::Button* Button(const char* name, engine::Object* parent, const char* caption, int row,
                   int column) {
    ui::Button* b = ui::CreateButton(name, parent, caption);
    PlaceRow(ui::RectOf(b->object()), row, column);
    return b;
}

// The panel's close control, at the right end of its last row.
ui::Button* CloseButton(engine::Object* panel, int row) {
    ui::Button* b = ui::CreateButton("CloseButton", panel, "Close");
    auto* r = ui::RectOf(b->object());
    PlaceRow(r, row, 1);
    // The left edge moves to 52% of the right column, leaving the first part of the row free for
    // another button. In the settings panel Save ends at 48%, so the two are 4% of the column
    // apart.
    r->anchorMin.x = kPanelColumn[1][0] + (kPanelColumn[1][1] - kPanelColumn[1][0]) * 0.52f;
    ui::MarkCloses(b->object());
    return b;
}

}  // namespace

// Adds the controller, then creates the controls row by row and stores each in its field. Values
// are not filled in here: the controls keep their defaults until the controller loads them.
UserSetupPanel* BuildUserSetupPanel(engine::Object* panel, MenuSceneDisplay* sd) {
    auto* p = panel->AddComponent<UserSetupPanel>();
    p->SD = sd;
    p->WindowRect = ui::RectOf(panel);
    // The panel's layout by orientation rescales the canvas it sits on.
    p->CanScal = panel->GetComponentInParent<ui::CanvasScaler>();
    // Listeners capture this reference rather than the raw pointer, since they belong to the
    // elements and may be called at any later time.
    engine::Ref<UserSetupPanel> self(p);
    // Turns a UserSetupPanel method without parameters into a callback, so the listeners below
    // need not repeat the null check.
    const auto on = [self](void (UserSetupPanel::*method)()) {
        return [self, method] {
            if (auto* s = self.get())
                (s->*method)();
        };
    };
    // Value events pass an argument that these methods do not take. The generic parameter accepts
    // a toggle's or a slider's value alike and drops it, so the methods have to read the controls
    // themselves.
    const auto onValue = [on](void (UserSetupPanel::*method)()) {
        return [f = on(method)](auto) { f(); };
    };

    ui::MarkModal(panel);
    // Left column: music, its volume, quality, the cache (size, usage, clearing), the
    // penalty, the magnifier and the code. Right column: sounds, their volume, streaming,
    // infinite hints, power saving, the difficulty, and saving or closing the panel.
    p->PlayMusicTOG = Toggle("PlayMusicTOG", panel, "Music", 0, 0);
    p->PlayMusicTOG->onValueChanged.Add(onValue(&UserSetupPanel::MusicSwitch));
    p->PlaySoundsTOG = Toggle("PlaySoundsTOG", panel, "Sounds", 0, 1);
    p->PlaySoundsTOG->onValueChanged.Add(onValue(&UserSetupPanel::SoundGameButton));
    p->MusicVolumeSLD = Slider("MusicVolumeSLD", panel, 1, 0, "Music volume");
    // The range is set before the listener is added, so a change event raised by clamping the
    // value would not reach the controller half way through the build.
    p->MusicVolumeSLD->SetRange(0, 100);
    p->MusicVolumeSLD->onValueChanged.Add(onValue(&UserSetupPanel::VolumesChanged));
    p->SoundsVolumeSLD = Slider("SoundsVolumeSLD", panel, 1, 1, "Sounds volume");
    p->SoundsVolumeSLD->SetRange(0, 100);
    p->SoundsVolumeSLD->onValueChanged.Add(onValue(&UserSetupPanel::VolumesChanged));

    p->MovieQualitySLD = Slider("MovieQualitySLD", panel, 2, 0, "Video quality");
    p->MovieQualitySLD->onValueChanged.Add(onValue(&UserSetupPanel::MovieQualitySLDChanged));

    // Covers rows 2 and 3 of the right column, so its two toggles, at group rows 0 and 1, stand
    // level with the video quality and cache size rows.
    ui::RectTransform* stream = Group("StreamPanel", panel, 2, 1, 3);
    p->StreamPanel = stream;
    p->StreamSTG = Stg(Toggle("StreamSTG", stream->object(), "Stream"));
    PlaceInGroup(ui::RectOf(p->StreamSTG->object()), 0);
    p->DownloadSTG = Stg(Toggle("DownloadSTG", stream->object(), "Download"));
    PlaceInGroup(ui::RectOf(p->DownloadSTG->object()), 1);
    // Streaming and downloading exclude each other.
    auto* group = stream->object()->AddComponent<ui::ToggleGroup>();
    // The toggles join the group before their listeners are added, so joining cannot call
    // UserSetupChanged.
    p->StreamSTG->TG->SetGroup(group);
    p->DownloadSTG->TG->SetGroup(group);
    p->StreamSTG->TG->onValueChanged.Add(onValue(&UserSetupPanel::UserSetupChanged));
    p->DownloadSTG->TG->onValueChanged.Add(onValue(&UserSetupPanel::UserSetupChanged));

    // Covers rows 3 and 4 of the left column. The first row is shared by the caption (0 to 0.3),
    // the slider (0.32 to 0.72) and the chosen size (0.76 to 1); the second holds the usage bar.
    ui::RectTransform* cache = Group("CacheSizePanel", panel, 3, 0, 4);
    p->CacheSizePanel = cache;
    Caption("CacheSizeCaption", cache->object(), "Cache size", kPanelSmallFont);
    // Caption has stretched the label over the whole group, so it has to be placed again or it
    // would lie across the slider.
    PlaceInGroup(ui::RectOf(cache->object()->FindChild("CacheSizeCaption")), 0, 0, 0.3f);
    p->CacheSizeSLD = Slider("CacheSizeSLD", cache->object());
    PlaceInGroup(ui::RectOf(p->CacheSizeSLD->object()), 0, 0.32f, 0.72f);
    p->CacheSizeSLD->onValueChanged.Add(onValue(&UserSetupPanel::CacheSizeSLDChanged));
    p->CurrentDiskCacheSizeText = Caption("CurrentDiskCacheSizeText", cache->object(), "");
    PlaceInGroup(ui::RectOf(p->CurrentDiskCacheSizeText->object()), 0, 0.76f, 1);
    ui::Image* usage =
        ui::CreateImage("CurrentDiskUsageTextImg", cache->object(), kCacheUsageColour);
    // A filled image is drawn up to its fill amount, so the bar can show usage as a share of its
    // width without being resized.
    usage->type = ui::ImageType::Filled;
    usage->fillMethod = ui::FillMethod::Horizontal;
    PlaceInGroup(ui::RectOf(usage->object()), 1);
    p->CurrentDiskUsageTextImg = usage;
    // The text is a child of the bar, so it moves and hides with it; the 12-unit insets keep it
    // off both ends.
    p->CurrentDiskUsageText = Caption("CurrentDiskUsageText", usage->object(), "");
    ui::RectOf(p->CurrentDiskUsageText->object())->Stretch({12, 0}, {-12, 0});
    p->ClearCacheButton = Button("ClearCacheButton", panel, "Clear cache", 5, 0);
    p->ClearCacheButton->onClick.Add(on(&UserSetupPanel::ClearCache));

    p->InfinHintsSTG = Stg("InfinHintsSTG", panel, "Infinite hints", 4, 1);
    p->PowerSaveSTG = Stg("PowerSaveSTG", panel, "Power saving", 5, 1);
    p->DisablePenaltySTG = Stg("DisablePenaltySTG", panel, "No multi-tap penalty", 6, 0);
    p->UseMagGlassSTG = Stg("UseMagGlassSTG", panel, "Magnifying glass", 7, 0);
    // These four save through the same handler. StreamSTG and DownloadSTG are left out because
    // they were connected above, and adding them here would call it twice per change.
    for (SetupToggle* stg : {p->InfinHintsSTG.get(), p->DisablePenaltySTG.get(),
                             p->PowerSaveSTG.get(), p->UseMagGlassSTG.get()})
        stg->TG->onValueChanged.Add(onValue(&UserSetupPanel::UserSetupChanged));

    // The slider panel and the toggle panel below take the same cell, row 6 of the right column.
    // They are two forms of one setting, and showing both would draw one over the other.
    ui::RectTransform* diffSlider = Group("DifficultyPanel", panel, 6, 1);
    p->DifficultyPanel = diffSlider;
    p->DifficultySLD = Slider("DifficultySLD", diffSlider->object());
    ui::RectOf(p->DifficultySLD->object())->Stretch();
    p->DifficultySLD->onValueChanged.Add(onValue(&UserSetupPanel::UserSetupChanged));
    ui::RectTransform* diffToggle = Group("DifficultyTogPanel", panel, 6, 1);
    p->DifficultyTogPanel = diffToggle;
    p->DifficultyTOG = Toggle("DifficultyTOG", diffToggle->object(), "Hard");
    ui::RectOf(p->DifficultyTOG->object())->Stretch();
    p->DifficultyTOG->onValueChanged.Add(onValue(&UserSetupPanel::UserSetupChanged));

    ui::RectTransform* code = Group("CodePanel", panel, 8, 0);
    p->CodePanel = code;
    ui::InputField* field = ui::CreateInputField("CodeField", code->object(), "Code");
    ui::RectOf(field->object())->Stretch();
    // Password content masks the typed characters on screen.
    field->contentType = ui::InputField::ContentType::Password;
    p->CodeField = field;
    // This event carries the text that CodeEntered needs, so it cannot use the helper that drops
    // the value.
    field->onEndEdit.Add([self](const std::string& text) {
        if (auto* s = self.get())
            s->CodeEntered(text);
    });

    ui::Button* save = Button("SaveButton", panel, "Save", 8, 1);
    auto* saveRect = ui::RectOf(save->object());
    // Save takes the first 48% of the cell and the close button starts at 52% of the same row;
    // change the two figures together.
    saveRect->anchorMax.x = kPanelColumn[1][0] + (kPanelColumn[1][1] - kPanelColumn[1][0]) * 0.48f;
    save->onClick.Add([self] {
        auto* s = self.get();
        if (!s)
            return;
        // The controls are saved before the screen closes. The display is read from the panel when
        // pressed, and if it is gone the settings are still saved.
        s->SaveControls();
        if (auto* display = s->SD.get())
            display->CloseUserSetup();
    });
    // Closing keeps what was stored, as the back key does.
    engine::Ref<MenuSceneDisplay> display(sd);
    CloseButton(panel, 8)->onClick.Add([display] {
        if (auto* d = display.get())
            d->CloseUserSetup();
    });
    return p;
}

// Works like the settings build, but puts its elements under a stretched "Content" child instead
// of directly under the panel. Status labels start empty for the controller to fill.
InfoPanel* BuildInfoPanel(engine::Object* panel, MenuSceneDisplay* sd) {
    auto* p = panel->AddComponent<InfoPanel>();
    p->SD = sd;
    p->InformationPanel = ui::RectOf(panel);
    ui::MarkModal(panel);
    ui::RectTransform* content = ui::CreateElement("Content", panel);
    content->Stretch();
    p->ContentRectTransform = content;
    engine::Object* c = content->object();
    // Caption stretches the label first and PlaceRow then narrows it to one cell; the other order
    // would undo the placing.
    const auto label = [c](const char* name, std::string text, int row, int column) {
        ui::Label* l = Caption(name, c, std::move(text));
        PlaceRow(ui::RectOf(l->object()), row, column);
        return l;
    };
    p->HintsLeft_Title = label("HintsLeft_Title", "Hints Left:", 0, 0);
    p->HintsLeft_Status = label("HintsLeft_Status", "", 0, 1);
    // The countdown takes two lines.
    p->HintsLeft_Status->fontSize = kPanelSmallFont;
    p->Score_Title = label("Score_Title", "Score:", 1, 0);
    p->Score_Status = label("Score_Status", "", 1, 1);
    // The last row has to be given as 2 in order to reach the last-column argument; the group is
    // one row high and both columns wide.
    ui::RectTransform* hello = Group("HelloPanel", c, 2, 0, 2, 1);
    p->HelloPanel = hello;
    p->Hello_Title = Caption("Hello_Title", hello->object(), "Hello");
    PlaceInGroup(ui::RectOf(p->Hello_Title->object()), 0, 0, 0.48f);
    p->UserName_Title = Caption("UserName_Title", hello->object(), "");
    PlaceInGroup(ui::RectOf(p->UserName_Title->object()), 0, 0.52f, 1);
    p->AccountLogin = Group("AccountLogin", c, 3, 0);
    // The Google entry is the way to the Google sign-in.
    ui::Button* google =
        ui::CreateButton("GoogleLogin", c, "Sign in with Google to keep your progress");
    // The button spans both columns of row 3 to make room for its long caption.
    PlaceRow(ui::RectOf(google->object()), 3, 0, 3, 1);
    p->GoogleLogin = ui::RectOf(google->object());
    engine::Ref<MenuSceneDisplay> display(sd);
    google->onClick.Add([display] {
        if (auto* d = display.get())
            d->GoogleSignIn();
    });
    // Returns the group rather than the label, so the controller can show or hide a hint as a
    // whole.
    const auto feature = [c](const char* name, const char* text, int row, int column) {
        ui::RectTransform* g = Group(name, c, row, column);
        Caption("Text", g->object(), text, kPanelSmallFont);
        return g;
    };
    p->ZoomPinchPanel = feature("ZoomPinchPanel", "Pinch to zoom into the video", 4, 0);
    p->LightsPanel = feature("LightsPanel", "Switch the lights off to play in the dark", 4, 1);
    p->MagGlassPanel = feature("MagGlassPanel", "Hold to use the magnifying glass", 5, 0);
    p->SngMagPanel = feature("SngMagPanel", "Tap once to magnify", 5, 1);
    p->VersionNo_Status = label("VersionNo_Status", "", 6, 0);

    engine::Ref<InfoPanel> self(p);
    // Creates a button that calls one InfoPanel method. The raw content pointer is used just while
    // building; what the listener keeps is the checked reference and the method.
    const auto link = [c, self](const char* name, const char* caption, int row, int column,
                                void (InfoPanel::*method)()) {
        ui::Button* b = Button(name, c, caption, row, column);
        b->onClick.Add([self, method] {
            if (auto* s = self.get())
                (s->*method)();
        });
    };
    link("WebsiteButton", "Website", 7, 0, &InfoPanel::OpenZarvoWebsite);
    link("FacebookButton", "Facebook", 7, 1, &InfoPanel::OpenZarvoFacebook);
    link("DataPrivacyButton", "Data privacy", 8, 0, &InfoPanel::OpenDataPrivacyWebsite);
    link("PrivacyStatementButton", "Privacy statement", 8, 1, &InfoPanel::ShowGDPRStatement);
    // Shares row 6 with the version text. It goes through the display, not the panel, because
    // moving to the settings involves both screens.
    ui::Button* toSetup = Button("SetupButton", c, "Settings", 6, 1);
    toSetup->onClick.Add([display] {
        if (auto* d = display.get())
            d->ChangeInfoToSetupScreen();
    });
    // One row lower than in the settings panel, since the links fill rows 7 and 8. The button
    // belongs to the content element, so it moves with it.
    CloseButton(c, 9)->onClick.Add([display] {
        if (auto* d = display.get())
            d->CloseInformationPanel();
    });
    return p;
}
