/*
 * Creates a panel's puzzle controls and wires them to the panel's handlers in two steps joined by
 * the panel's fields: building stores the controls there, binding reads them back. Building has to
 * come first, as binding silently passes over an empty field. The split lets a cloned panel, whose
 * fields already point at its own controls, be bound without being built again.
 */
#include "moszel/options_panel_controls.h"

#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "moszel/mz_local_file_list_view.h"
#include "moszel/options_dialog_videos.h"
#include "moszel/options_panel_cloners.h"
#include "moszel/options_panel_widgets.h"
#include "moszel/vd_options_panel.h"

#include <string>

using namespace options_widgets;
using engine::Vec2;

namespace {

constexpr int kMaxGridSide = 20;
constexpr int kGameTypeRows = 5;
// In the dialog the blocks sit side by side, as its body is lower than the panel: the sizes
// and the game type, then the switches over the videos.
constexpr Vec2 kDialogSizesAt{0, 60};
// The camera toggles, the lowest of the switches, are centred at -260 and 40 high, so they end at
// -280, above the videos' origin at -300.
constexpr Vec2 kDialogSwitchesAt{700, 0};
constexpr Vec2 kDialogVideosAt{720, -300};
// Kept apart by name from the scene's panel of the same controls.
constexpr const char* kDialogPrefix = "Dialog";

Vec2 At(Vec2 origin, float x, float y) {
    return {origin.x + x, origin.y + y};
}

}  // namespace

// Offsets are added to the block's corner, and y falls going down. In the dialog the width
// slider's centre is (0 + 290, 60 - 140) = (290, -80); being 380 wide, it spans x 100 to 480, and
// the value text starts at 500.
void BuildPuzzleControls(VDOptionsPanel* options, engine::Object* p, Vec2 s, Vec2 w,
                         const std::string& prefix) {
    auto name = [&prefix](const char* base) { return prefix + base; };
    TextAt(name("XSizeLabel").c_str(), p, "Width", At(s, 170, -100), {300, 40});
    options->XSizeSLDR = SliderAt(name("XSizeSLDR").c_str(), p, 1, kMaxGridSide, At(s, 290, -140));
    options->XValueTxt = TextAt(name("XValueTxt").c_str(), p, "", At(s, 540, -140), {80, 40});
    TextAt(name("YSizeLabel").c_str(), p, "Height", At(s, 170, -190), {300, 40});
    options->YSizeSLDR = SliderAt(name("YSizeSLDR").c_str(), p, 1, kMaxGridSide, At(s, 290, -230));
    options->YValueTxt = TextAt(name("YValueTxt").c_str(), p, "", At(s, 540, -230), {80, 40});
    TextAt(name("GameTypeLabel").c_str(), p, "Game type", At(s, 170, -280), {300, 40});
    // Placed by its top-left corner, unlike the controls above, which go by their centre.
    MZLocalFileListView* types =
        ListAt(name("GameTypeListview").c_str(), p, At(s, 60, -305), 400, kGameTypeRows);
    options->GameTypeListview = types->object();
    options->GameTypeComboControl = types;

    options->BordersTog = ToggleAt(name("BordersTog").c_str(), p, "Borders", At(w, 180, -20));
    options->CornersTog = ToggleAt(name("CornersTog").c_str(), p, "Corners", At(w, 180, -70));
    options->FillScreenTog =
        ToggleAt(name("FillScreenTog").c_str(), p, "Fill screen", At(w, 180, -120));
    TextAt(name("YTQLabel").c_str(), p, "Video-site quality", At(w, 170, -170), {300, 40});
    options->YTQSLDR = SliderAt(name("YTQSLDR").c_str(), p, 0, 4, At(w, 290, -210));
    options->YTQTxt = TextAt(name("YTQTxt").c_str(), p, "", At(w, 580, -210), {160, 40});
    // Names count from 0 and captions from 1: CamTog1 reads "Camera 2" and sits at x 180 + 260 =
    // 440. Both start hidden.
    for (int i = 0; i < 2; ++i) {
        const std::string toggle = prefix + "CamTog" + std::to_string(i);
        const std::string caption = "Camera " + std::to_string(i + 1);
        engine::ui::Toggle* camera =
            ToggleAt(toggle.c_str(), p, caption.c_str(), At(w, 180.0f + 260 * i, -260));
        options->CamTog[static_cast<std::size_t>(i)] = camera;
        camera->object()->SetActive(false);
    }
}

// Call it once for a set of controls: handlers are added, not replaced, so a second call would run
// the actions twice. The handlers do nothing once the panel has gone.
void BindPuzzleControls(VDOptionsPanel* options) {
    engine::Ref<VDOptionsPanel> self(options);
    auto on = [self](auto* control, void (VDOptionsPanel::*action)()) {
        if (!control)
            return;
        // The actions take no argument, so the value the event passes is dropped here, whatever
        // its type.
        control->onValueChanged.Add([self, action](auto&&...) {
            if (VDOptionsPanel* o = self.get())
                (o->*action)();
        });
    };
    on(options->XSizeSLDR.get(), &VDOptionsPanel::XSizeChanged);
    on(options->YSizeSLDR.get(), &VDOptionsPanel::YSizeChanged);
    on(options->YTQSLDR.get(), &VDOptionsPanel::YTQChanged);
    on(options->BordersTog.get(), &VDOptionsPanel::ChangeBorder);
    on(options->CornersTog.get(), &VDOptionsPanel::ChangeCorners);
    on(options->FillScreenTog.get(), &VDOptionsPanel::ChangeFillScreen);
    for (int i = 0; i < 2; ++i)
        if (engine::ui::Toggle* camera = options->CamTog[static_cast<std::size_t>(i)].get())
            camera->onValueChanged.Add([self, i](bool) {
                if (VDOptionsPanel* o = self.get())
                    o->WebCamToggle(i);
            });
}

VDOptionsPanel* BuildOptionsDialogContent(engine::Object* content) {
    RegisterOptionsPanelCloners();
    auto* options = content->AddComponent<VDOptionsPanel>();
    // The cloner maps this field, so a clone's OptionsPanel becomes the clone's own content
    // object.
    options->OptionsPanel = content;
    options->FillWhenShown = true;
    BuildPuzzleControls(options, content, kDialogSizesAt, kDialogSwitchesAt, kDialogPrefix);
    BuildDialogVideoControls(options, content, kDialogVideosAt);
    BindPuzzleControls(options);
    BindDialogVideoControls(options);
    return options;
}
