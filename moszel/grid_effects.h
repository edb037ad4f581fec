#pragma once
// Feedback on the tiles already at home: their brightness (the per-tile factors the tile
// effect multiplies by, also used to dim the tiles of a moving group), and a glowing outline
// around each group of them, built from the tiles' free sides and joined into closed loops,
// drawn with the edge-lines pool. Shown while the jigsaw pointer holds still, and flashed
// after a move that changed the set of tiles at home.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/gfx/line_renderer.h"

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <vector>

class EdgeLinesControl;
class MZGridProperties;

class GridEffects : public engine::Behaviour {
  public:
    static constexpr int MaxGridSize = 204;

    // A polyline of corner points (tile index, corner number 0 top-left, 1 top-right,
    // 2 bottom-left, 3 bottom-right).
    struct EdgeLine {
        std::vector<engine::Vec2> LinePoints;
        EdgeLine() = default;
        EdgeLine(engine::Vec2 P1, engine::Vec2 P2) : LinePoints{P1, P2} {}
        // A tile's side: 0 bottom, 1 left, 2 top, 3 right; another offset: empty.
        EdgeLine(int PanelID, int EdgeOffset);
        engine::Vec2 Start() const;
        engine::Vec2 End() const;
        bool CompleteLoop() const;
        // Joins NL on at a shared end point; false when they share none.
        bool Add(EdgeLine NL);
    };

    engine::Ref<MZGridProperties> GRP;
    engine::Ref<EdgeLinesControl> ELC;
    // Side bits: entry i / 4 gains 2^(side + 4 (i mod 4)) per outline side of tile i.
    std::array<float, 51> ShowEdgesBIT{};
    std::array<float, MaxGridSize> TilesTint{};
    bool ShowingCorrectTiles = false;
    bool ShowingEdges = false;
    float BlankTilesValue = 0.3f;
    float GridEdgeWidthCurr = 0;
    float GridEdgeWidthMax = 0.0015f;
    // Not read: the outline fades in and out over ShowGridEdgeDurationEnd.
    float ShowGridEdgeDurationStart = 0.2f;
    float ShowGridEdgeDurationEnd = 0.15f;
    float ShowTime = 0.2f;
    float EndTime = 0.15f;
    float ShowTint = 1.6f;
    float ShowStartTint = 0.8f;
    std::vector<int> CorrectTiles;
    bool IsStoppingCorrectTiles = false;
    bool InTransition = false;
    std::vector<bool> PanelEdges;
    std::vector<int> PanelCornerUsageCount;
    std::vector<std::shared_ptr<EdgeLine>> EdgeLines;
    std::map<std::pair<float, float>, std::shared_ptr<EdgeLine>> IndexedEdgeLines;
    bool ForceStopFadeCorrectTilesEdges = false, ForceStopFadeTintTiles = false;
    std::vector<engine::LineRenderer*> EdgeLineRenders;
    float EdgeOffSetAmt = 0.008f;
    float DefaultEdgeWidth = 0.01f;
    int WMULTip = 100;

    static engine::Gradient CorrectGradient();

    void Start() override;

    std::vector<int> GetCorrectTiles() const;
    bool DifferentCorrectTiles(bool AndSet);
    void ShowCorrectTiles();
    void StopCorrectTiles();
    void FlashSuccessFullPlacement();
    void SetTilesTint(int PanelID, float Val);
    void SetAllTilesTint(const std::vector<int>& tiles, float Val);
    void SetBlankTiles(int PanelID) { SetTilesTint(PanelID, BlankTilesValue); }
    void ResetBlankTiles();
    // The tint fade of these tiles and the outline-width fade; a start value below 0 starts
    // from 0 (the tint fade then leaves the tiles as they are until its first frame). With
    // StopShowingCorrectTiles the fade finishes the showing when it ends.
    void FadeTintTiles(const std::vector<int>& Tiles, float StartVal, float EndVal, float Duration,
                       bool StopShowingCorrectTiles);
    void FadeCorrectTilesEdges(float StartVal, float EndVal, float Duration,
                               bool StopShowingCorrectTiles);
    void SetupCorrectTilesEdges();
    void ClearTilesEdges();
    // The inset corner's offset from its tile's centre, for a cell of w x h pixels.
    engine::Vec2 CornerCenterOffset(int corner, float w, float h) const;
    void ShowTileEdges(const std::vector<int>& Tiles);
    void AddEdgeLine(const EdgeLine& seg);
    void SetPanelsEdges();
    void ShowTilesEdges();
    void HideTilesEdges();
    void SetEdgeLineRendersWidth(float Width);
    void FinishCorrectTiles();

  private:
    void SetTileEdges(int id, int side);
    void ExtendCorner(int id, bool used, int c1, int offset, int c2);
    int& CornerUsage(engine::Vec2 point);
    engine::Routine ienumFadeTintTiles(std::vector<int> Tiles, float StartVal, float EndVal,
                                       float Duration, bool StopShowingCorrectTiles);
    engine::Routine ienumFadeCorrectTilesEdges(float StartVal, float EndVal, float Duration,
                                               bool StopShowingCorrectTiles);
    engine::Routine Flash();
    int GridCount() const;
};
