/*
 * Copies the grid model's state into named parameters once per frame. LateUpdate does it after the
 * frame's updates, so the values hold what those updates left. TestGrids reads the grid found by
 * Start and also picks the pass.
 */
#include "moszel/moszel_shader_control.h"

#include "moszel/grid_effects.h"
#include "moszel/grid_properties.h"

// A grid on the same object is preferred; the first one found elsewhere is the fallback.
void MoszelShaderControl::Start() {
    GRP = object()->GetComponent<MZGridProperties>();
    if (!GRP)
        GRP = engine::FindFirst<MZGridProperties>();
}

void MoszelShaderControl::LateUpdate() {
    TestGrids();
}

void MoszelShaderControl::TestGrids() {
    MZGridProperties* grid = GRP.get();
    if (!grid)
        return;
    const GridSHDRProp& g = grid->GSP;
    const GridEffects* effects = grid->GrdEff.get();
    // Without effects each position keeps the tint 1.
    std::vector<float> tints(GridSHDRProp::kSize, 1);
    if (effects)
        tints.assign(effects->TilesTint.begin(), effects->TilesTint.end());
    Parameters["_ColorMulti"] = std::move(tints);
    Parameters["_Xoffset"].assign(g.XOffsetarray.begin(), g.XOffsetarray.end());
    Parameters["_Yoffset"].assign(g.YOffsetarray.begin(), g.YOffsetarray.end());
    // The step is divided by the tile count: an XDiff of 1 over 4 columns gives 0.25.
    Parameters["XDiff"] = {g.XDiff / static_cast<float>(grid->MZGP.XSize)};
    Parameters["YDiff"] = {g.YDiff / static_cast<float>(grid->MZGP.YSize)};
    Parameters["_XCount"] = {static_cast<float>(grid->MZGP.XSize)};
    Parameters["XCutoff"] = {g.XCutoff};
    Parameters["VidFrame"].assign(g.VidFrame.begin(), g.VidFrame.end());
    Parameters["UseDrawLines"] = {effects && effects->ShowingEdges ? 1.0f : 0.0f};
    Parameters["UseMovingPanel"] = {static_cast<float>(grid->UseMovingPanel)};
    // Reset first, so the pass returns to 0 once the panel stops; the MP values then stay in the
    // map as last set.
    pass = 0;
    if (grid->UseMovingPanel == 1) {
        pass = 2;
        Parameters["MPXPosMin"] = {g.MPXPosMin};
        Parameters["MPYPosMin"] = {g.MPYPosMin};
        Parameters["MPXPosMax"] = {g.MPXPosMax};
        Parameters["MPYPosMax"] = {g.MPYPosMax};
        Parameters["MPXOffset"] = {g.MPXOffset};
        Parameters["MPYOffset"] = {g.MPYOffset};
        Parameters["MovePanelarray"].assign(g.MovePanelarray.begin(), g.MovePanelarray.end());
    }
}
