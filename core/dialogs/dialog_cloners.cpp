// Copies of the game's dialog components for engine::ui::Clone: settings and references
// (pointed at the copy's own elements); never the state of a show.
#include "core/dialogs/dev_msg_dialog_fields.h"
#include "core/dialogs/dialog.h"
#include "core/dialogs/dialog_display_button.h"
#include "engine/ui/clone.h"

void RegisterDialogCloners() {
    static bool done = false;
    if (done)
        return;
    done = true;
    using engine::Object;
    using engine::ui::CloneMap;
    engine::ui::RegisterCloner<Dialog>(
        [](const Dialog& s, Object* o) {
            auto* d = o->AddComponent<Dialog>();
            d->defaultButton = s.defaultButton;
            d->titleText = s.titleText;
            d->titleTextRich = s.titleTextRich;
            d->UIE = s.UIE;
            d->UIE_Additional = s.UIE_Additional;
            d->contentText = s.contentText;
            d->contentTextRich = s.contentTextRich;
            d->dialogIcon = s.dialogIcon;
            d->dialogInfo = s.dialogInfo;
            d->IsTemplate = s.IsTemplate;
            d->TemplateName = s.TemplateName;
            return d;
        },
        [](Dialog& d, const CloneMap& m) {
            d.defaultButton = m.Map(d.defaultButton);
            d.titleText = m.Map(d.titleText);
            d.titleTextRich = m.Map(d.titleTextRich);
            d.UIE = m.Map(d.UIE);
            d.UIE_Additional = m.Map(d.UIE_Additional);
            d.contentText = m.Map(d.contentText);
            d.contentTextRich = m.Map(d.contentTextRich);
            d.dialogIcon = m.Map(d.dialogIcon);
            d.dialogInfo = m.Map(d.dialogInfo);
        });
    engine::ui::RegisterCloner<DevMsgDialogFields>(
        [](const DevMsgDialogFields& s, Object* o) {
            auto* f = o->AddComponent<DevMsgDialogFields>();
            f->DevMsg = s.DevMsg;
            f->DisplayField = s.DisplayField;
            return f;
        },
        [](DevMsgDialogFields& f, const CloneMap& m) {
            f.DevMsg = m.Map(f.DevMsg);
            f.DisplayField = m.Map(f.DisplayField);
        });
    engine::ui::RegisterCloner<DialogDisplayButton>([](const DialogDisplayButton& s, Object* o) {
        auto* b = o->AddComponent<DialogDisplayButton>();
        b->operation = s.operation;
        return b;
    });
}
