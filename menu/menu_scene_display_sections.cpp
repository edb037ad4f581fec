// The menu screen's grid masks and the background band of a sectioned level list.
#include "menu/menu_scene_display.h"

#include <cstddef>

void MenuSceneDisplay::SetGridMasks() {
    if (auto* image = MaskImage.get())
        image->SetEnabled(false);
    if (auto* mask = GridMask.get())
        mask->SetEnabled(false);
    if (auto* mask = GridRectMask2D.get())
        mask->SetEnabled(true);
}

void MenuSceneDisplay::CalcCellTopLeft() {
    LeftTopLeft.assign(LeftRT.size(), kMissingSection);
    for (std::size_t i = 0; i < LeftRT.size(); ++i)
        if (auto* rect = LeftRT[i].get())
            LeftTopLeft[i] = rect->object()->transform.localPosition.y;
}

void MenuSceneDisplay::LevelScrollChanged() {
    if (!SceneStarted)
        return;
    auto* content = LevelConnectRect.get();
    if (!content)
        return;
    // The list scrolls down by moving its content up: a section is in view once the
    // content has risen past the section's depth.
    const float y = content->object()->transform.localPosition.y;
    std::size_t section = 0;
    for (std::size_t i = 0; i < LeftTopLeft.size(); ++i)
        if (y > -LeftTopLeft[i])
            section = i;
    if (section < LeftDiff.size())
        GridScrollChanged(LeftDiff[section]);
}
