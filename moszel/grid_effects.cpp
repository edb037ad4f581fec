/*
 * Turns the set of correct positions into per-position brightness factors and a traced outline,
 * and runs both through timed fades. Showing first compares the current set with the stored one: a
 * changed set has its outline traced and its renderers set up again, an unchanged one reuses the
 * renderers it has. Tracing cuts the outline into short segments between corner points, joins them
 * end to end into polylines, then converts these to screen points. Showing and stopping each start
 * two fades side by side, and one of the stopping pair does the final cleanup, which lets the next
 * showing begin. The fades run as routines over several frames, so the flags, the stored set and
 * the renderers are state shared between them.
 */
#include "moszel/grid_effects.h"

#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "moszel/edge_lines_control.h"
#include "moszel/grid_properties.h"
#include "play/draw_objects.h"

#include <algorithm>

namespace {

// Stands for "no point": below every real tile index or coordinate, so it cannot equal one.
constexpr float kNone = -std::numeric_limits<float>::infinity();

// Exact comparison is enough here, because points hold small whole numbers converted to float.
bool Same(engine::Vec2 a, engine::Vec2 b) {
    return a.x == b.x && a.y == b.y;
}

std::pair<float, float> Key(engine::Vec2 p) {
    return {p.x, p.y};
}

engine::Vec2 Point(int tile, int corner) {
    return {static_cast<float>(tile), static_cast<float>(corner)};
}

// Removes the first point equal to p.
void DropFirst(std::vector<engine::Vec2>& points, engine::Vec2 p) {
    // The point is taken by value, so a caller may pass a point of the same vector that is being
    // erased.
    auto it =
        std::find_if(points.begin(), points.end(), [&](engine::Vec2 q) { return Same(p, q); });
    if (it != points.end())
        points.erase(it);
}

}  // namespace

// EdgeLine ----------------------------------------------------------------------------------

GridEffects::EdgeLine::EdgeLine(int PanelID, int EdgeOffset) {
    // Row n holds the two corners of side n, so side 3 runs from corner 1 to corner 3, down the
    // right of the tile.
    static constexpr int kCorners[4][2] = {{2, 3}, {0, 2}, {0, 1}, {1, 3}};
    if (EdgeOffset < 0 || EdgeOffset > 3)
        return;
    LinePoints = {Point(PanelID, kCorners[EdgeOffset][0]), Point(PanelID, kCorners[EdgeOffset][1])};
}

engine::Vec2 GridEffects::EdgeLine::Start() const {
    return LinePoints.empty() ? engine::Vec2{kNone, kNone} : LinePoints.front();
}

engine::Vec2 GridEffects::EdgeLine::End() const {
    return LinePoints.empty() ? engine::Vec2{kNone, kNone} : LinePoints.back();
}

// Joining a line's two ends leaves the shared point at both front and back, which is how a closed
// loop is recognised.
bool GridEffects::EdgeLine::CompleteLoop() const {
    return !LinePoints.empty() && Same(Start(), End()) && End().x != kNone;
}

// NL is a copy because two of the four cases reverse it. Each case drops the shared point from
// this line before inserting NL, so it is stored once. If NL touches both ends, the first matching
// case joins one end and the other repeats: A B C with C A gives A B C A, a closed loop.
bool GridEffects::EdgeLine::Add(EdgeLine NL) {
    if (NL.LinePoints.empty() || LinePoints.empty())
        return false;
    auto& mine = LinePoints;
    auto& theirs = NL.LinePoints;
    if (Same(NL.Start(), Start())) {
        // Both lines start at the shared point, so NL is turned round to end there and then goes
        // in front.
        std::reverse(theirs.begin(), theirs.end());
        DropFirst(mine, Start());
        mine.insert(mine.begin(), theirs.begin(), theirs.end());
    } else if (Same(NL.Start(), End())) {
        mine.pop_back();
        mine.insert(mine.end(), theirs.begin(), theirs.end());
    } else if (Same(NL.End(), Start())) {
        DropFirst(mine, Start());
        mine.insert(mine.begin(), theirs.begin(), theirs.end());
    } else if (Same(NL.End(), End())) {
        // Both lines end at the shared point, so NL is turned round to begin there and is
        // appended.
        std::reverse(theirs.begin(), theirs.end());
        mine.pop_back();
        mine.insert(mine.end(), theirs.begin(), theirs.end());
    } else {
        return false;
    }
    return true;
}

// GridEffects -------------------------------------------------------------------------------

engine::Gradient GridEffects::CorrectGradient() {
    return engine::Gradient{{{0.25f, {1, 1, 1, 1}}, {0.75f, {1, 1, 0, 1}}}};
}

// References that are already set are kept. The tints come last because the grid size they depend
// on is 0 until GRP is found.
void GridEffects::Start() {
    if (!GRP)
        GRP = object()->GetComponent<MZGridProperties>();
    if (!ELC)
        ELC = object()->GetComponent<EdgeLinesControl>();
    ResetBlankTiles();
}

// The smaller of the two sizes keeps indices within both the configured grid and the tiles
// present; without GRP it is 0 and the loops over the grid do nothing.
int GridEffects::GridCount() const {
    return GRP ? std::min(GRP->MZGP.GridCount(), GRP->TileCount()) : 0;
}

std::vector<int> GridEffects::GetCorrectTiles() const {
    std::vector<int> tiles;
    for (int i = 0; i < GridCount(); ++i)
        if (GRP->IsPanelCorrect(i))
            tiles.push_back(i);
    return tiles;
}

// Both lists are in ascending order, so comparing the vectors compares the sets. With AndSet false
// the stored set stays old, and a ShowCorrectTiles that follows still sees the change and traces
// the outline again.
bool GridEffects::DifferentCorrectTiles(bool AndSet) {
    std::vector<int> now = GetCorrectTiles();
    const bool different = now != CorrectTiles;
    if (AndSet)
        CorrectTiles = std::move(now);
    return different;
}

// Indices outside the array are ignored, so callers can pass -1 for no tile.
void GridEffects::SetTilesTint(int PanelID, float Val) {
    if (PanelID >= 0 && PanelID < MaxGridSize)
        TilesTint[static_cast<std::size_t>(PanelID)] = Val;
}

void GridEffects::SetAllTilesTint(const std::vector<int>& tiles, float Val) {
    for (int t : tiles)
        SetTilesTint(t, Val);
}

// Positions in the grid get the neutral factor 1, entries beyond it 0.
void GridEffects::ResetBlankTiles() {
    TilesTint.fill(0);
    for (int i = 0; i < GridCount(); ++i)
        TilesTint[static_cast<std::size_t>(i)] = 1;
}

// Does nothing more than store the set when no tile is correct or a showing is already running.
// Otherwise the flags go up before the fades start, so a second call cannot start another pair.
void GridEffects::ShowCorrectTiles() {
    const bool changed = DifferentCorrectTiles(true);
    if (CorrectTiles.empty() || ShowingCorrectTiles)
        return;
    InTransition = ShowingCorrectTiles = ShowingEdges = true;
    IsStoppingCorrectTiles = false;
    if (changed)
        SetupCorrectTilesEdges();
    else
        ShowTilesEdges();
    FadeCorrectTilesEdges(0, GridEdgeWidthMax, ShowGridEdgeDurationEnd, false);
    FadeTintTiles(CorrectTiles, ShowStartTint, ShowTint, ShowTime, false);
    if (ELC)
        ELC->RotateColorsPositions(EdgeLineRenders);
}

// A second call while the fades run out is ignored. The tint returns to 1 and the outline width to
// 0.
void GridEffects::StopCorrectTiles() {
    if (!ShowingCorrectTiles || IsStoppingCorrectTiles)
        return;
    IsStoppingCorrectTiles = true;
    // Just one fade may finish the showing, and it has to be the longer one, or the outline would
    // be hidden or the tints reset halfway. On a tie the edge fade does it: with both durations at
    // 0.15 this is false.
    const bool tintFinishes = ShowGridEdgeDurationEnd < EndTime;
    FadeTintTiles(CorrectTiles, ShowTint, 1, EndTime, tintFinishes);
    FadeCorrectTilesEdges(GridEdgeWidthMax, 0, ShowGridEdgeDurationEnd, !tintFinishes);
}

void GridEffects::FadeTintTiles(const std::vector<int>& Tiles, float StartVal, float EndVal,
                                float Duration, bool StopShowingCorrectTiles) {
    StartRoutine(ienumFadeTintTiles(Tiles, StartVal, EndVal, Duration, StopShowingCorrectTiles));
}

void GridEffects::FadeCorrectTilesEdges(float StartVal, float EndVal, float Duration,
                                        bool StopShowingCorrectTiles) {
    StartRoutine(ienumFadeCorrectTilesEdges(StartVal, EndVal, Duration, StopShowingCorrectTiles));
}

void GridEffects::FlashSuccessFullPlacement() {
    StartRoutine(Flash());
}

engine::Routine GridEffects::Flash() {
    ShowCorrectTiles();
    // The wait outlasts the tint fade by 0.1 s, 0.3 s in all with the default ShowTime, so the
    // brightening is complete before the fades back begin.
    co_await engine::Seconds(ShowTime + 0.1);
    StopCorrectTiles();
}

// Tiles is taken by value because the routine outlives the call that started it; a reference to
// the caller's list could dangle after the first wait.
engine::Routine GridEffects::ienumFadeTintTiles(std::vector<int> Tiles, float StartVal,
                                                float EndVal, float Duration,
                                                bool StopShowingCorrectTiles) {
    ForceStopFadeTintTiles = false;
    float value = 0;
    if (StartVal >= 0) {
        SetAllTilesTint(Tiles, StartVal);
        value = StartVal;
    }
    const float from = value;
    const double start = engine::Time::time();
    for (;;) {
        // Progress follows the clock, not the frame count. From 1.6 to 1 over 0.15 s, the value
        // 0.075 s in is 1.3. A duration of 0 gives t = 1 at once and skips the loop.
        const double t = Duration > 0 ? (engine::Time::time() - start) / Duration : 1.0;
        if (t >= 1 || ForceStopFadeTintTiles)
            break;
        value = from + (EndVal - from) * static_cast<float>(t);
        SetAllTilesTint(Tiles, value);
        co_await engine::NextFrame();
    }
    // The loop leaves before applying t = 1, so the exact end value is set here. A forced stop
    // keeps the tiles as they are but still finishes the showing if asked to.
    if (!ForceStopFadeTintTiles)
        SetAllTilesTint(Tiles, EndVal);
    if (StopShowingCorrectTiles)
        FinishCorrectTiles();
}

// Works like the tint fade, but on the single width shared by all outline renderers, so it needs
// no tile list.
engine::Routine GridEffects::ienumFadeCorrectTilesEdges(float StartVal, float EndVal,
                                                        float Duration,
                                                        bool StopShowingCorrectTiles) {
    ForceStopFadeCorrectTilesEdges = false;
    const float from = StartVal >= 0 ? StartVal : 0;
    const double start = engine::Time::time();
    for (;;) {
        const double t = Duration > 0 ? (engine::Time::time() - start) / Duration : 1.0;
        if (t >= 1 || ForceStopFadeCorrectTilesEdges)
            break;
        GridEdgeWidthCurr = from + (EndVal - from) * static_cast<float>(t);
        SetEdgeLineRendersWidth(GridEdgeWidthCurr);
        co_await engine::NextFrame();
    }
    if (!ForceStopFadeCorrectTilesEdges)
        GridEdgeWidthCurr = EndVal;
    if (StopShowingCorrectTiles)
        FinishCorrectTiles();
}

// Has to run before a new trace: the side bits are summed, and old lines left in the index would
// be joined to new segments. The renderers are left alone here.
void GridEffects::ClearTilesEdges() {
    ShowEdgesBIT.fill(0);
    EdgeLines.clear();
    IndexedEdgeLines.clear();
}

engine::Vec2 GridEffects::CornerCenterOffset(int corner, float w, float h) const {
    // The inset is a share of the screen width: at 1000 pixels and 0.008 it is 8, so corner 0 of a
    // 100 x 100 cell lies at (-42, 42) from the centre, with y pointing up.
    const float o = EdgeOffSetAmt * static_cast<float>(engine::Screen::width());
    const float a = w / 2 - o, b = h / 2 - o;
    const engine::Vec2 offsets[4] = {{-a, b}, {a, b}, {-a, -b}, {a, -b}};
    return corner >= 0 && corner < 4 ? offsets[corner] : engine::Vec2{0, 0};
}

// The order matters: the trace fills EdgeLines, and SetPanelsEdges reads them to make the
// renderers.
void GridEffects::SetupCorrectTilesEdges() {
    ClearTilesEdges();
    ShowTileEdges(CorrectTiles);
    SetPanelsEdges();
}

// Counts how many segments meet at a corner point, stored at tile * 4 + corner: tile 3, corner 2
// is entry 14. A reference is returned so that AddEdgeLine can raise the count in place.
int& GridEffects::CornerUsage(engine::Vec2 point) {
    static int none = 0;
    const auto i = static_cast<std::size_t>(point.x) * 4 + static_cast<std::size_t>(point.y);
    if (point.x < 0 || i >= PanelCornerUsageCount.size()) {
        none = 2;  // a point off the grid carries nothing
        return none;
    }
    return PanelCornerUsageCount[i];
}

// Adding acts as setting a bit because a side is set at most once per trace. Tile 5, side 2 adds
// 2^6 = 64 to entry 1. An entry holds 16 bits, which a float represents exactly.
void GridEffects::SetTileEdges(int id, int side) {
    if (id / 4 < static_cast<int>(ShowEdgesBIT.size()))
        ShowEdgesBIT[static_cast<std::size_t>(id / 4)] +=
            static_cast<float>(1 << (side + 4 * (id % 4)));
    PanelEdges[static_cast<std::size_t>(id * 4 + side)] = true;
    AddEdgeLine(EdgeLine(id, side));
}

// Where the outline runs on past a tile's corner, this bridges the gap between the inset corners
// of two neighbours. If the adjoining side is itself on the outline (used), the two sides already
// meet at the corner and no bridge is needed.
void GridEffects::ExtendCorner(int id, bool used, int c1, int offset, int c2) {
    if (!used)
        AddEdgeLine(EdgeLine(Point(id, c1), Point(id + offset, c2)));
}

void GridEffects::ShowTileEdges(const std::vector<int>& Tiles) {
    if (Tiles.empty() || !GRP)
        return;
    const int n = GridCount();
    // Both tables are sized for the whole grid before any side is set, since SetTileEdges and
    // CornerUsage index them by tile.
    PanelEdges.assign(static_cast<std::size_t>(n * 4), false);
    PanelCornerUsageCount.assign(static_cast<std::size_t>(n * 4), 0);
    const int xs = GRP->MZGP.XSize, ys = GRP->MZGP.YSize;
    for (int id : Tiles) {
        const int x = GRP->XPos(id), y = GRP->YPos(id);
        // Row 0 is the bottom one, so id - xs is the tile below. The border tests come first and
        // keep the neighbour's index inside the grid and the row.
        const bool bottom = y == 0 || !GRP->AreAdacentPanelsCorrect(id, id - xs);
        const bool top = y + 1 == ys || !GRP->AreAdacentPanelsCorrect(id, id + xs);
        const bool right = x + 1 == xs || !GRP->AreAdacentPanelsCorrect(id, id + 1);
        const bool left = x == 0 || !GRP->AreAdacentPanelsCorrect(id, id - 1);
        if (bottom)
            SetTileEdges(id, 0);
        if (top)
            SetTileEdges(id, 2);
        if (right)
            SetTileEdges(id, 3);
        if (left)
            SetTileEdges(id, 1);
        // For two joined tiles side by side, the top sides are linked by a bridge from corner 1 of
        // the left tile to corner 0 of the right one. The right tile asks for the same bridge
        // reversed, and AddEdgeLine refuses it. Together with the bottom bridge and six sides this
        // closes one loop of 8 segments.
        if (top) {
            ExtendCorner(id, right, 1, 1, 0);
            ExtendCorner(id, left, 0, -1, 1);
        }
        if (left) {
            ExtendCorner(id, top, 0, xs, 2);
            ExtendCorner(id, bottom, 2, -xs, 0);
        }
        if (bottom) {
            ExtendCorner(id, right, 3, 1, 2);
            ExtendCorner(id, left, 2, -1, 3);
        }
        if (right) {
            ExtendCorner(id, top, 1, xs, 3);
            ExtendCorner(id, bottom, 3, -xs, 1);
        }
    }
}

// IndexedEdgeLines holds the open ends of the lines, so a lookup of the segment's two points tells
// whether it closes a line, links two, extends one or starts a new one. Old ends leave the index
// before a line changes, as afterwards their keys could not be read from it.
void GridEffects::AddEdgeLine(const EdgeLine& seg) {
    // A corner of a simple outline joins two segments. Refusing a third prevents branches and
    // drops bridges requested by both neighbours.
    if (CornerUsage(seg.Start()) >= 2 || CornerUsage(seg.End()) >= 2)
        return;
    ++CornerUsage(seg.Start());
    ++CornerUsage(seg.End());
    const auto s = IndexedEdgeLines.find(Key(seg.Start()));
    const auto e = IndexedEdgeLines.find(Key(seg.End()));
    const bool hasS = s != IndexedEdgeLines.end(), hasE = e != IndexedEdgeLines.end();
    // Both ends belong to the same line, so the segment closes it. The loop stays in EdgeLines but
    // out of the index, and nothing more can attach to it.
    if (hasS && hasE && s->second == e->second) {
        std::shared_ptr<EdgeLine> L = s->second;
        IndexedEdgeLines.erase(Key(L->Start()));
        IndexedEdgeLines.erase(Key(L->End()));
        if (!L->Add(seg))
            engine::Log::Info("TestEnd ErrRRRR ErrRRRR ErrRRRR ErrRRRRErrRRRR");
        return;
    }
    // The segment links two lines: A takes in the segment, then a copy of B's points, and B leaves
    // the list. For a single tile, right joins top (0, 1) and bottom (2, 3) into 0, 1, 3, 2; left
    // then closes the loop.
    if (hasS && hasE) {
        // The pointers are copied out because erasing the keys invalidates both iterators.
        std::shared_ptr<EdgeLine> A = s->second, B = e->second;
        IndexedEdgeLines.erase(Key(B->Start()));
        IndexedEdgeLines.erase(Key(B->End()));
        IndexedEdgeLines.erase(Key(A->Start()));
        IndexedEdgeLines.erase(Key(A->End()));
        if (!A->Add(seg)) {
            engine::Log::Info("tmpEdgeLine TestEnd ErrRRRR ErrRRRR ErrRRRR ErrRRRRErrRRRR");
            return;
        }
        std::erase(EdgeLines, B);
        if (!A->Add(*B)) {
            engine::Log::Info("ELE TestEnd ErrRRRR ErrRRRR ErrRRRR ErrRRRRErrRRRR");
            return;
        }
        if (!A->CompleteLoop()) {
            IndexedEdgeLines[Key(A->Start())] = A;
            IndexedEdgeLines[Key(A->End())] = A;
        }
        return;
    }
    if (hasS || hasE) {
        std::shared_ptr<EdgeLine> P = hasS ? s->second : e->second;
        IndexedEdgeLines.erase(Key(P->Start()));
        IndexedEdgeLines.erase(Key(P->End()));
        if (!P->Add(seg)) {
            engine::Log::Info("TestEnd ErrRRRR ErrRRRR ErrRRRR ErrRRRRErrRRRR");
            return;
        }
        if (!P->CompleteLoop()) {
            IndexedEdgeLines[Key(P->Start())] = P;
            IndexedEdgeLines[Key(P->End())] = P;
        }
        return;
    }
    // Neither end touches an open line, so the segment starts its own, reachable from both ends.
    auto line = std::make_shared<EdgeLine>(seg);
    EdgeLines.push_back(line);
    IndexedEdgeLines[Key(line->Start())] = line;
    IndexedEdgeLines[Key(line->End())] = line;
}

void GridEffects::SetPanelsEdges() {
    // Emptying the list first means that without lines or ELC the later show, hide and width calls
    // have no old outline to act on.
    EdgeLineRenders.clear();
    if (EdgeLines.empty() || !GRP)
        return;
    const float w = DrawObjects::VidWidthScreen() / static_cast<float>(GRP->MZGP.XSize);
    const float h = DrawObjects::VidHeightScreen() / static_cast<float>(GRP->MZGP.YSize);
    const engine::Vec2 origin = DrawObjects::VidBottomLeftScreen();
    std::vector<EdgeLinesControl::PointArray> all;
    for (const auto& line : EdgeLines) {
        EdgeLinesControl::PointArray points;
        // The impossible start values keep the first two points from counting as part of a
        // straight run.
        engine::Vec3 last{kNone, kNone, 0}, beforeLast{kNone, kNone, 0};
        for (engine::Vec2 p : line->LinePoints) {
            const int tile = static_cast<int>(p.x), corner = static_cast<int>(p.y);
            const engine::Vec3 at{origin.x + w * (static_cast<float>(GRP->XPos(tile)) + 0.5f) +
                                      CornerCenterOffset(corner, w, h).x,
                                  origin.y + h * (static_cast<float>(GRP->YPos(tile)) + 0.5f) +
                                      CornerCenterOffset(corner, w, h).y,
                                  0};
            // Three points in line need only the outer two, so the newest replaces the previous
            // one. Along the top of two joined tiles, four points of equal y shrink to the first
            // and last. Exact comparison works because aligned points are computed by the same
            // expression.
            const bool straight = (at.x == last.x && at.x == beforeLast.x) ||
                                  (at.y == last.y && at.y == beforeLast.y);
            if (straight && !points.empty())
                points.back() = at;
            else
                points.push_back(at);
            beforeLast = last;
            last = at;
        }
        // A closed loop stores its first point again at the end; the repeat is dropped before the
        // seam is examined.
        if (points.size() > 1 && points.front().x == points.back().x &&
            points.front().y == points.back().y)
            points.pop_back();
        // A loop that starts inside a straight run keeps its ends only there too.
        const auto inRun = [](const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c) {
            return (a.x == b.x && b.x == c.x) || (a.y == b.y && b.y == c.y);
        };
        // The size test leaves at least three points after the erase, here and in the check of the
        // last point below.
        if (points.size() > 3 && inRun(points.back(), points.front(), points[1]))
            points.erase(points.begin());
        if (points.size() > 3 && inRun(points[points.size() - 2], points.back(), points.front()))
            points.pop_back();
        all.push_back(std::move(points));
    }
    if (ELC)
        EdgeLineRenders = ELC->SetUpLineRenders(all, true, DefaultEdgeWidth, CorrectGradient());
}

void GridEffects::ShowTilesEdges() {
    EdgeLinesControl::EnableLineRenders(EdgeLineRenders, true);
}

void GridEffects::HideTilesEdges() {
    EdgeLinesControl::EnableLineRenders(EdgeLineRenders, false);
}

// With the default factor of 100, the full width 0.0015 becomes 0.15 on both ends of the line.
void GridEffects::SetEdgeLineRendersWidth(float Width) {
    for (engine::LineRenderer* line : EdgeLineRenders)
        if (line)
            line->startWidth = line->endWidth = static_cast<float>(WMULTip) * Width;
}

// Clearing ShowingCorrectTiles is what admits the next ShowCorrectTiles. The renderers are only
// hidden, not dropped, so an unchanged set can show them again without a new trace.
void GridEffects::FinishCorrectTiles() {
    InTransition = ShowingCorrectTiles = ShowingEdges = IsStoppingCorrectTiles = false;
    HideTilesEdges();
    if (ELC)
        ELC->StopRotateColorsPositions = true;
    ResetBlankTiles();
}
