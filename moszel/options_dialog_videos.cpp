/*
 * Creates the dialog's video list and buttons, and connects them in a separate step. Building
 * stores the list, toggle, label and input field in the panel's fields, while the buttons are
 * found again by name under the panel's root. That lets binding run on a copy, whose buttons were
 * never returned to any caller. The names and the row count are therefore shared constants: the
 * two steps must agree on them.
 */
#include "moszel/options_dialog_videos.h"

#include "engine/core/object.h"
#include "engine/ui/builders.h"
#include "engine/ui/button.h"
#include "engine/ui/list_view.h"
#include "engine/ui/toggle.h"
#include "moszel/mz_local_file_list_view.h"
#include "moszel/options_panel_widgets.h"
#include "moszel/vd_options_panel.h"
#include "moszel/vid_clip_panel.h"

using namespace options_widgets;
using engine::Vec2;

namespace {

// The dialog's body is lower than the scene's panel: fewer rows a page.
constexpr int kDialogVideoRows = 5;
constexpr const char* kFiles = "DialogFilesListview";
constexpr const char* kUp = "DialogVideosUpButton";
constexpr const char* kDown = "DialogVideosDownButton";
constexpr const char* kPlay = "DialogPlaySelectedButton";
constexpr const char* kPlayRandom = "DialogPlayRandomButton";
constexpr const char* kClear = "DialogClearVideosButton";
constexpr const char* kImport = "DialogImportButton";
constexpr const char* kAdd = "DialogAddVideoButton";
constexpr Vec2 kSmallButton{110, 50};

// Offsets are relative to the block's corner and y falls as it goes down: from {700, -100}, an
// offset of 560, -80 gives {1260, -180}.
Vec2 At(Vec2 origin, float x, float y) {
    return {origin.x + x, origin.y + y};
}

// Gives null when the root, the object or its Button is missing, so callers can skip that control.
engine::ui::Button* ButtonIn(engine::Object* root, const char* name) {
    engine::Object* found = root ? root->FindDescendant(name) : nullptr;
    return found ? found->GetComponent<engine::ui::Button>() : nullptr;
}

}  // namespace

void BuildDialogVideoControls(VDOptionsPanel* options, engine::Object* p, Vec2 a) {
    TextAt("DialogVideosLabel", p, "Your videos", At(a, 170, -20), {300, 40});
    MZLocalFileListView* files = ListAt(kFiles, p, At(a, 0, -50), 480, kDialogVideoRows);
    options->FilesListview = files->object();
    options->FilesComboControl = files;
    ButtonAt(kUp, p, "Up", {0, 1}, At(a, 560, -80), kSmallButton);
    ButtonAt(kDown, p, "Down", {0, 1}, At(a, 560, -140), kSmallButton);
    options->MultiVidSelect =
        ToggleAt("DialogMultiVidSelect", p, "Several videos", At(a, 120, -300));
    ButtonAt(kPlay, p, "Play", {0, 1}, At(a, 320, -300), {150, 56});
    engine::ui::Button* random =
        ButtonAt(kPlayRandom, p, "> 0", {0, 1}, At(a, 480, -300), {150, 56});
    // Relies on ButtonAt giving the button a child named "Text" with a Label; neither step is
    // checked for null.
    options->RandButtonText =
        random->object()->FindChild("Text")->GetComponent<engine::ui::Label>();
    TextAt("DialogRandLengthLabel", p, "Seconds a clip", At(a, 130, -360), {260, 40});
    options->RandLengthSecs = engine::ui::CreateInputField("DialogRandLengthSecs", p, "seconds");
    AtTopLeft(options->RandLengthSecs->object(), {140, 44}, At(a, 340, -360));
    // The starting value is set without notifying, so filling the field does not count as an edit.
    options->RandLengthSecs->SetTextWithoutNotify("5");
    ButtonAt(kClear, p, "Clear List", {0, 1}, At(a, 90, -430), {180, 56});
    ButtonAt(kImport, p, "Find Videos", {0, 1}, At(a, 290, -430), {180, 56});
    ButtonAt(kAdd, p, "Add Video", {0, 1}, At(a, 490, -430), {180, 56});
}

void BindDialogVideoControls(VDOptionsPanel* options) {
    // Without a panel object of its own, the search starts from the object that holds the
    // component.
    engine::Object* root = options->OptionsPanel ? options->OptionsPanel : options->object();
    engine::Ref<VDOptionsPanel> self(options);
    // Handlers outlive this call, so they copy the reference and the action, and look the panel up
    // at each event. The event's own arguments are dropped: the actions take none and must read
    // the new state from the panel. Nothing here removes earlier handlers, so bind each copy once.
    auto on = [self](auto& event, void (VDOptionsPanel::*action)()) {
        event.Add([self, action](auto&&...) {
            if (VDOptionsPanel* o = self.get())
                (o->*action)();
        });
    };
    // Captures by reference, which is fine because it runs only during this call; the handler it
    // adds goes through the copying lambda above.
    auto click = [&](const char* name, void (VDOptionsPanel::*action)()) {
        if (engine::ui::Button* button = ButtonIn(root, name))
            on(button->onClick, action);
    };
    MZLocalFileListView* files = options->FilesComboControl.get();
    // The rows from the list's object: in a copy the wrapper's own reference may not point
    // into the copy yet.
    if (auto* rows = files ? files->object()->GetComponent<engine::ui::ListView>() : nullptr)
        on(rows->onSelectionChanged, &VDOptionsPanel::FileComboChanged);
    if (engine::ui::Toggle* multi = options->MultiVidSelect.get())
        on(multi->onValueChanged, &VDOptionsPanel::SwitchMultiSelect);
    // The pager must get the same row count the list was built with.
    BindPager(ButtonIn(root, kUp), ButtonIn(root, kDown), files, kDialogVideoRows);
    click(kPlay, &VDOptionsPanel::PlaySelectedList);
    click(kPlayRandom, &VDOptionsPanel::PlayRandomSelectedList);
    click(kClear, &VDOptionsPanel::ClearUserVidList);
    click(kImport, &VDOptionsPanel::ImportMovies);
    if (engine::ui::Button* add = ButtonIn(root, kAdd))
        add->onClick.Add([self] {
            VDOptionsPanel* o = self.get();
            // The add panel is looked up at the click, so it need not exist when the dialog is
            // bound. Without one the options stay open instead of closing onto nothing.
            auto* panel = engine::FindFirst<VidClipPanel>();
            if (!o || !panel)
                return;
            o->CloseOptions();
            panel->ShowPanelNew();
        });
}
