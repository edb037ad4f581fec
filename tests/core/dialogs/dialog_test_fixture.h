#pragma once
// A headless scene with the standard dialog service, and helpers that use its dialogs the
// way a player does: find the dialog on top, read its buttons, tap one by name.
#include "core/app/app.h"
#include "core/dialogs/dialog.h"
#include "core/dialogs/dialog_app_calls.h"
#include "core/dialogs/dialog_display.h"
#include "core/dialogs/dialog_display_builder.h"
#include "core/dialogs/dialog_templates.h"
#include "core/sound/music_player.h"
#include "engine/core/object.h"
#include "engine/testing/harness.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/modal.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dialogtest {

inline engine::testing::HarnessOptions Options() {
    engine::testing::HarnessOptions o;
    o.stepMicros = 50000;  // 0.05 s a frame
    return o;
}

class DialogTest : public ::testing::Test {
  protected:
    DialogTest() : h(Options()) {}

    void SetUp() override {
        Clean();
        dd = CreateDialogDisplay();
        h.RunFrames(1);
    }
    void TearDown() override { Clean(); }
    static void Clean() { App::ResetClassState(); }

    // Long enough for any show or hide animation of the templates.
    void Settle() { h.RunFor(0.5); }

    // The canvases dialogs are shown under, bottom to top: errors above the overlays.
    std::vector<engine::Object*> Canvases() const {
        std::vector<engine::Object*> out{dd->DialogCanvas->object()};
        if (dd->ErrorCanvas)
            out.push_back(dd->ErrorCanvas->object());
        return out;
    }
    // The shown dialogs under the dialog canvases, bottom to top.
    std::vector<Dialog*> Open() const {
        std::vector<Dialog*> out;
        for (engine::Object* canvas : Canvases())
            for (auto& child : canvas->children())
                if (auto* d = child->GetComponent<Dialog>();
                    d && !d->GetIsTemplate() && child->activeSelf() && !d->returned())
                    out.push_back(d);
        return out;
    }
    Dialog* Top() const {
        auto open = Open();
        return open.empty() ? nullptr : open.back();
    }
    // Clones of a template under the canvas, shown or kept.
    int ClonesNamed(const std::string& name) const {
        int n = 0;
        for (engine::Object* canvas : Canvases())
            for (auto& child : canvas->children())
                if (auto* d = child->GetComponent<Dialog>();
                    d && !d->GetIsTemplate() && child->name() == name)
                    ++n;
        return n;
    }

    static std::vector<std::string> Buttons(const Dialog* d) {
        std::vector<std::string> out;
        for (auto& b : d->object()->FindChild("Buttons")->children())
            if (b->activeSelf())
                out.push_back(b->name());
        return out;
    }
    static std::string Title(const Dialog* d) { return d->titleText->text; }
    static std::string Message(const Dialog* d) { return d->contentText->text; }
    static std::string Selected() {
        auto* s = engine::ui::EventSystem::selected();
        return s ? s->object()->name() : std::string{};
    }

    // Taps the centre of the dialog's button; true when the button took the tap.
    static bool Press(const Dialog* d, const std::string& button) {
        engine::Object* b = d->object()->FindChild("Buttons/" + button);
        if (!b || !b->activeInHierarchy())
            return false;
        const auto centre = b->GetComponent<engine::ui::RectTransform>()->screenRect().center();
        return engine::ui::EventSystem::Tap(centre) == b;
    }
    // Shows the dialog fully, then taps the button.
    bool SettleAndPress(const Dialog* d, const std::string& button) {
        Settle();
        return Press(d, button);
    }

    engine::testing::Harness h;
    DialogDisplay* dd = nullptr;
};

}  // namespace dialogtest
