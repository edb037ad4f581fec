#pragma once
// One layout of a dialog canvas: the canvas scaler's reference and match, and the dialog's
// grid cells. A field of -1 leaves what is there unchanged, so a value set may adjust only
// part of a layout.
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/grid_layout.h"

struct OrientScalerValues {
    float CSreferenceResolutionX = -1;
    float CSreferenceResolutionY = -1;
    // The scaler's blend between matching width (0) and height (1).
    float CSmatchWidthOrHeight = -1;
    float DlgGLGcellSizeX = -1;
    float DlgGLGcellSizeY = -1;
    // Fixed column count of the dialog's grid layout.
    int DlgGLGconstraintCount = -1;

    // Applies the set to the scaler and the grid, either of which may be missing. The
    // reference resolution and the cell size change only when both of their values are given.
    void SetDetails(engine::ui::CanvasScaler* CS, engine::ui::GridLayout* DlgGLG) const;
};
