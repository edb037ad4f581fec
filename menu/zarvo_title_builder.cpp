/*
 * Builds the banner's canvas, panel and letter slots and connects them to three components.
 * ZarvoTitle gets the views it hides and shows, TitleManager gets the slots it writes characters
 * to, and TitleIdleAnimation gets the slot rectangles it works on. All of them refer to the same
 * objects by slot index.
 */
#include "menu/zarvo_title_builder.h"

#include "core/transitions/title_manager.h"
#include "core/transitions/zarvo_title_prefab.h"
#include "engine/ui/builders.h"
#include "engine/ui/layout_mark.h"
#include "engine/ui/view.h"
#include "menu/main_menu_layout.h"
#include "menu/title_idle_animation.h"
#include "menu/zarvo_title.h"

#include <string>

namespace ui = engine::ui;
using namespace menu_layout;

ZarvoTitle* CreateTitleBanner() {
    // ZarvoTitle sets instance in its Awake, so once that has run this returns before a second
    // canvas is made.
    if (ZarvoTitle* kept = ZarvoTitle::instance.get())
        return kept;
    ui::Canvas* canvas = ui::CreateCanvas("ZarvoTitle", kTitleOrder, kReference);
    auto* title = canvas->object()->AddComponent<ZarvoTitle>();
    auto* man = canvas->object()->AddComponent<TitleManager>();
    title->TitleMan = man;
    ui::RectTransform* panel = ui::CreateElement("TitlePanel", canvas->object());
    const float width = ZarvoTitle::kLetters * (kTitleSlot.x + kTitleSlotGap);
    panel->Place({0.5f, 1}, {width, kTitleSlot.y});
    // With the pivot on the top edge, scaling leaves that edge in place and the banner grows
    // downwards.
    panel->pivot = {0.5f, 1};
    title->TitlePanelGO = panel;
    title->TitlePanelUIE = panel->object()->AddComponent<ui::UIView>();
    auto* anim = panel->object()->AddComponent<TitleIdleAnimation>();
    title->TitleAnim = anim;
    for (int i = 0; i < ZarvoTitle::kLetters; ++i) {
        ui::Image* slot =
            ui::CreateImage("Letter" + std::to_string(i), panel->object(), kTitleSlotColour);
        // Slot centres lie half a step in from the panel's left edge. With a slot 100 wide and a
        // gap of 10 the panel is 550 wide and the centres are at 55, 165, 275, 385 and 495.
        ui::RectOf(slot->object())
            ->Place({0, 0.5f}, kTitleSlot,
                    {(kTitleSlot.x + kTitleSlotGap) * (static_cast<float>(i) + 0.5f), 0});
        // The letter and its shadow animate together.
        ui::RectTransform* letterBox = ui::CreateElement("Letter", slot->object());
        letterBox->Stretch();
        ui::Label* shadow = ui::CreateLabel("Shadow", letterBox->object(), "", kTitleFont);
        ui::RectOf(shadow->object())->Stretch(kTitleShadowOffset, kTitleShadowOffset);
        ui::Label* letter = ui::CreateLabel("Text", letterBox->object(), "", kTitleFont);
        ui::RectOf(letter->object())->Stretch();
        for (ui::Label* text : {shadow, letter}) {
            text->alignment = ui::TextAnchor::MiddleCenter;
            text->raycastTarget = false;
        }
        letter->color = kTitleLetterColour;
        shadow->color = kTitleShadowColour;
        ui::MarkDecoration(shadow->object());
        auto* prefab = slot->object()->AddComponent<ZarvoTitlePrefab>();
        prefab->Letter = letter;
        prefab->Shadow = shadow;
        prefab->BackImage = slot;
        // The outer view covers the whole slot and the inner one just the letter with its shadow,
        // so LetterRoutine can swap letters while the slots stay visible.
        prefab->OuterUIE = slot->object()->AddComponent<ui::UIView>();
        prefab->LetterUIE = letterBox->object()->AddComponent<ui::UIView>();
        // The same index is used in all four arrays; changing it in one would animate or hide a
        // different slot from the one whose text changes.
        anim->Slots[static_cast<std::size_t>(i)] = ui::RectOf(slot->object());
        man->Letters[static_cast<std::size_t>(i)] = prefab;
        title->Surround[static_cast<std::size_t>(i)] = prefab->OuterUIE.get();
        title->Letter[static_cast<std::size_t>(i)] = prefab->LetterUIE.get();
    }
    return title;
}
