/*
 * Switches between menu items by closing the current one, waiting a short gap and opening the next
 * from a routine. ChangeMenuItem records the new item before that routine starts, so
 * CurrentMenuItem already names the target while the old item is still closing. Setup is the one
 * item with a canvas to fade; opening Levels runs a callback, and the rest are just logged.
 */
#include "menu/menu_manager.h"

#include "core/app/app.h"
#include "core/ui/fade_object_in_out.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"

std::string_view eMenuListName(eMenuList item) {
    switch (item) {
        case eMenuList::NotSet:
            return "NotSet";
        case eMenuList::Loading:
            return "Loading";
        case eMenuList::Levels:
            return "Levels";
        case eMenuList::ChangeLevelsx:
            return "ChangeLevelsx";
        case eMenuList::Setup:
            return "Setup";
        case eMenuList::Loginx:
            return "Loginx";
    }
    return "Unknown";
}

void MenuManager::Start() {
    SetCanvas(SetupCanvas.get(), false, 0);
}

void MenuManager::SetCanvas(engine::ui::Canvas* canvas, bool enable, float Alpha) {
    if (!canvas)
        return;
    engine::Object* o = canvas->object();
    auto* group = o->GetComponent<engine::ui::CanvasGroup>();
    if (!group)
        group = o->AddComponent<engine::ui::CanvasGroup>();
    group->alpha = Alpha;
    o->SetActive(enable);
}

void MenuManager::EnableAllMainMenuCanvas(bool enable) {
    SetCanvas(SetupCanvas.get(), enable, enable ? 1.f : 0.f);
}

float MenuManager::FastFade(float FadeVal) const {
    return App::CSI->FastFade ? FastFadeSecs : FadeVal;
}

// Asking for the item already current does nothing, so a repeated press does not restart its fade.
void MenuManager::ChangeMenuItem(eMenuList NewMenuItem) {
    if (NewMenuItem == CurrentMenuItem)
        return;
    const eMenuList previous = CurrentMenuItem;
    CurrentMenuItem = NewMenuItem;
    StartRoutine(ChangeRoutine(previous, NewMenuItem));
}

engine::Routine MenuManager::ChangeRoutine(eMenuList previous, eMenuList next) {
    // From NotSet there is nothing to close, so the first item opens without the gap.
    if (previous != eMenuList::NotSet) {
        CloseMenuItem(previous);
        // The gap does not wait for the fade: a 0.5 s fade-out is still running when the next item
        // opens after 0.211 s.
        co_await engine::Seconds(kChangeGapSecs);
    }
    OpenMenuItem(next);
}

void MenuManager::Fade(bool in, float secs) {
    auto* canvas = SetupCanvas.get();
    if (!canvas)
        return;
    auto* fade = canvas->object()->GetComponent<FadeObjectInOut>();
    // A canvas without a fade component switches at once.
    if (!fade) {
        SetCanvas(canvas, in, in ? 1.f : 0.f);
        return;
    }
    if (in) {
        // Start leaves the canvas inactive, so it is activated before fading in.
        canvas->object()->SetActive(true);
        fade->FadeIn(secs);
    } else {
        fade->FadeOut(secs);
    }
}

void MenuManager::CloseMenuItem(eMenuList item) {
    engine::Log::Info("CloseMenuItem {}", eMenuListName(item));
    if (item == eMenuList::Setup)
        Fade(false, FastFade(0.5f));
}

void MenuManager::OpenMenuItem(eMenuList item) {
    engine::Log::Info("OpenMenuItem {}", eMenuListName(item));
    if (item == eMenuList::Levels && LoginRequiredObj)
        LoginRequiredObj();
    if (item == eMenuList::Setup)
        Fade(true, FastFade(0.4f));
}
