/*
 * Copies one layout onto a canvas scaler and a grid, skipping a missing target and values left at
 * -1.
 */
#include "core/screen/orient_scaler_values.h"

void OrientScalerValues::SetDetails(engine::ui::CanvasScaler* CS,
                                    engine::ui::GridLayout* DlgGLG) const {
    if (CS) {
        // Both halves are needed: 800 with -1 leaves the old resolution whole instead of setting a
        // height of -1.
        if (CSreferenceResolutionX != -1 && CSreferenceResolutionY != -1)
            CS->referenceResolution = {CSreferenceResolutionX, CSreferenceResolutionY};
        if (CSmatchWidthOrHeight != -1)
            CS->matchWidthOrHeight = CSmatchWidthOrHeight;
    }
    if (DlgGLG) {
        if (DlgGLGconstraintCount != -1)
            DlgGLG->constraintCount = DlgGLGconstraintCount;
        if (DlgGLGcellSizeX != -1 && DlgGLGcellSizeY != -1)
            DlgGLG->cellSize = {DlgGLGcellSizeX, DlgGLGcellSizeY};
    }
}
