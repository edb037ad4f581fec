// Copies of the game's dialog components for engine::ui::Clone: settings and references
// (pointed at the copy's own elements); never the state of a show.
#include "core/dialogs/dev_msg_dialog_fields.h"
#include "core/dialogs/dialog.h"
#include "core/dialogs/dialog_display_button.h"
#include "engine/ui/clone_described.h"

void RegisterDialogCloners() {
    static bool done = false;
    if (done)
        return;
    done = true;
    engine::ui::RegisterDescribedCloner<Dialog>();
    engine::ui::RegisterDescribedCloner<DevMsgDialogFields>();
    engine::ui::RegisterDescribedCloner<DialogDisplayButton>();
}
