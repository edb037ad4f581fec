/*
 * Sizes and centres the two mask panels by converting a fixed track-screen rectangle, chosen from
 * level type and orientation, to screen pixels. SetupPanels places both at once and sets bUpdate,
 * which makes the next Update place them again and clear the flag.
 */
#include "play/sprite_mask_panels.h"

#include "core/screen/screen_resolution_chged.h"
#include "engine/core/object.h"
#include "play/draw_objects.h"
#include "play/scr.h"

// Each rectangle is given by its centre: the second half of a landscape level split top and bottom
// has centre y 810 and height 540, so it covers 540 to 1080. Types other than "H" get the top and
// bottom layout.
engine::ui::Rect SpriteMaskPanels::PanelRect(const levelobj& level, bool secondHalf) {
    const bool portrait = level.orientation == "P";
    if (level.leveltype == "H")
        return portrait ? engine::ui::Rect{secondHalf ? 810.0f : 270.0f, 960, 540, 1920}
                        : engine::ui::Rect{secondHalf ? 1440.0f : 480.0f, 540, 960, 1080};
    if (!portrait)
        return {960, secondHalf ? 810.0f : 270.0f, 1920, 540};
    // The first half of a portrait level is 1090 wide about 545, as the layout has it.
    return secondHalf ? engine::ui::Rect{540, 1440, 1080, 960}
                      : engine::ui::Rect{545, 480, 1090, 960};
}

void SpriteMaskPanels::Start() {
    if (LeftMaskGO)
        LeftRT = engine::ui::RectOf(LeftMaskGO);
    if (RightMaskGO)
        RightRT = engine::ui::RectOf(RightMaskGO);
    // Removing first keeps a single registration. The callback captures this, so OnDestroy has to
    // remove it too.
    ScreenResolutionChged::RemoveEvent(this);
    ScreenResolutionChged::AddEvent(this, [this] { SetupPanels(); });
    SetupPanels();
}

void SpriteMaskPanels::OnDestroy() {
    ScreenResolutionChged::RemoveEvent(this);
}

void SpriteMaskPanels::Update() {
    if (!bUpdate)
        return;
    Place(LeftRT.get(), false);
    Place(RightRT.get(), true);
    bUpdate = false;
}

void SpriteMaskPanels::SetupPanels() {
    Place(LeftRT.get(), false);
    Place(RightRT.get(), true);
    bUpdate = true;
}

// Does nothing without a transform or a current level. Both panels write desirewidth and
// desireheight, which therefore keep the values of the last one placed.
void SpriteMaskPanels::Place(engine::ui::RectTransform* rt, bool secondHalf) {
    if (!rt || !scr::level)
        return;
    const engine::ui::Rect r = PanelRect(*scr::level, secondHalf);
    const engine::Vec2 centre = DrawObjects::ConvertHDtoScreen({r.x, r.y});
    desirewidth = DrawObjects::VidDistanceScreen(r.width) * Scale;
    desireheight = DrawObjects::VidDistanceScreen(r.height) * Scale;
    // The play canvas counts in screen pixels from its bottom-left corner.
    rt->anchorMin = rt->anchorMax = {0, 0};
    // The pivot is the middle because the converted point is the rectangle's centre.
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {desirewidth, desireheight};
    rt->SetAnchoredPosition(centre);
    rt->object()->transform.localPosition.z = 1;
}
