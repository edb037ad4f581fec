/*
 * Shows and hides one UI view after an optional delay; each request runs as its own routine, so a
 * later request does not cancel one that is still waiting.
 */
#include "menu/menu_controls_panel.h"

void MenuControlsPanel::Start() {
    if (auto* panel = ControlsPanel.get()) {
        panel->InstantShow();
        panel->InstantHide();
    }
}

void MenuControlsPanel::ShowControlsPanel(float delay) {
    StartRoutine(ShowAfter(delay));
}

void MenuControlsPanel::HideControlsPanel(float delay, bool InstantAction) {
    StartRoutine(HideAfter(delay, InstantAction));
}

engine::Routine MenuControlsPanel::ShowAfter(float delay) {
    if (delay > 0)
        co_await engine::Seconds(delay);
    // The reference is read after the wait, so the null check holds for the moment of use.
    if (auto* panel = ControlsPanel.get()) {
        panel->object()->SetActive(true);
        panel->Show();
    }
}

engine::Routine MenuControlsPanel::HideAfter(float delay, bool InstantAction) {
    if (delay > 0)
        co_await engine::Seconds(delay);
    if (auto* panel = ControlsPanel.get()) {
        if (InstantAction)
            panel->InstantHide();
        else
            panel->Hide();
    }
}
