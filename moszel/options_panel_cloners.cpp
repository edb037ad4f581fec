#include "moszel/options_panel_cloners.h"

#include "engine/ui/clone_described.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "moszel/cam_view.h"
#include "moszel/edge_lines_control.h"
#include "moszel/moszel_main.h"
#include "moszel/mz_local_file_list_view.h"
#include "moszel/mz_menu_control.h"
#include "moszel/options_dialog_videos.h"
#include "moszel/options_panel_controls.h"
#include "moszel/vd_options_panel.h"
#include "moszel/video_control.h"

namespace {

// The copy of an object of the copied tree; the object itself when it lies outside.
engine::Object* MapObject(engine::Object* source, const engine::ui::CloneMap& map) {
    auto it = map.objects.find(source);
    return it == map.objects.end() ? source : it->second;
}

}  // namespace

void RegisterOptionsPanelCloners() {
    static bool done = false;
    if (done)
        return;
    done = true;
    engine::ui::RegisterDescribedCloner<MZLocalFileListView>();
    engine::ui::RegisterDescribedCloner<VDOptionsPanel>(
        [](const VDOptionsPanel& source, VDOptionsPanel& copy, const engine::ui::CloneMap& map) {
            copy.GameTypeListview = MapObject(source.GameTypeListview, map);
            copy.FilesListview = MapObject(source.FilesListview, map);
            copy.WebCamPlane = MapObject(source.WebCamPlane, map);
            copy.OptionsPanel = MapObject(source.OptionsPanel, map);
            for (auto& toggle : copy.CamTog)
                toggle = map.Map(toggle);
            // A copy sets itself up when it first runs, as the panel does.
            copy.Init = false;
            // Only controls copied with the panel: the source's own are connected already.
            if (copy.XSizeSLDR.get() != source.XSizeSLDR.get())
                BindPuzzleControls(&copy);
            if (copy.FilesComboControl.get() != source.FilesComboControl.get())
                BindDialogVideoControls(&copy);
        });
}
