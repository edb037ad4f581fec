/*
 * Turns pointer events into calls on the grid model, which holds the tiles and moves them; the
 * handlers here keep just the state of one press. In the jigsaw a press records its position, the
 * drag picks the tile up once the pointer has left the still circle, and the release puts it down
 * and resets the flags for the next press. Picking up must come before dragging, because
 * StartPanelDrag tells the grid which tile moves and where it was taken.
 */
#include "moszel/mz_track_click.h"

#include "core/app/app.h"
#include "engine/core/device.h"
#include "moszel/grid_effects.h"
#include "moszel/grid_properties.h"
#include "play/draw_objects.h"
#include "play/game_log.h"

#include <chrono>
#include <cmath>

namespace {

// When App::GL is null the game counts as unfinished, so drags go through.
bool GameFinished() {
    return App::GL && App::GL->finished;
}

// Measuring against the diagonal lets the still circle grow with the screen: at 1920 x 1080 the
// diagonal is about 2203 pixels, and 0.005 of it is about 11 pixels.
float ScreenDiameterPixels() {
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    return std::sqrt(w * w + h * h);
}

}  // namespace

// Jigsaw -------------------------------------------------------------------------------

void MZTrackClickJigsaw::Start() {
    GRP = engine::FindFirst<MZGridProperties>();
}

MZGridProperties* MZTrackClickJigsaw::Grid() {
    // A grid that Start did not find is looked up again here; the result can still be null, so
    // callers check it.
    if (!GRP)
        GRP = engine::FindFirst<MZGridProperties>();
    return GRP.get();
}

// Compares with where the press began, not with the last position, so a slow creep also adds up to
// a drag.
bool MZTrackClickJigsaw::ClickStationary(engine::Vec2 pointer) const {
    return (pointer - StartClickPos).Length() / ScreenDiameterPixels() < StationaryDistancePxls;
}

void MZTrackClickJigsaw::StartPanelDrag(engine::Vec2 pointer) {
    MZGridProperties* grid = Grid();
    // The tile pressed, held where it was taken: a quick drag may have left it by the time
    // its first move arrives, and the tile under the pointer then is another one.
    const int panel = grid ? grid->GetOverPanel(StartClickPos) : -1;
    if (panel == -1)
        return;
    // Lifting by the press position and then moving to the current pointer keeps the distance
    // already covered inside the still circle.
    grid->SetInitMovePanel(panel, StartClickPos);
    if (DrawObjects::ScreenPointInVideo(pointer))
        grid->DragMovingPanel(pointer);
    // Set even when the pointer is outside the video: the tile is held and follows at the next
    // move inside.
    beingDragged = true;
}

void MZTrackClickJigsaw::OnPointerDown(const engine::ui::PointerEventData& e) {
    if (!enabled())
        return;
    // A second press during a drag must not shift the point the drag is measured from.
    if (!beingDragged)
        StartClickPos = e.position;
    pressed_ = true;
    lastPointer_ = e.position;
    MZGridProperties* grid = Grid();
    if (grid)
        grid->MovePointerMarker(e.position);
    if (!grid || !DrawObjects::ScreenPointInVideo(e.position) || beingDragged)
        return;
    const int panel = grid->GetOverPanel(e.position);
    if (panel == -1)
        return;
    CanDrag = true;
    WasFirstClickPanelCorrect = grid->IsPanelCorrect(panel);
    // A tile in its place cannot be lifted while CorrectTilesStuck is set: CanDrag stays false
    // until the release and blocks the pick-up and the moves in OnDrag.
    if (WasFirstClickPanelCorrect && CorrectTilesStuck) {
        CanDrag = false;
        CheckShowCorrectTiles(e.position, true);
        return;
    }
    StartClick = engine::Clock::Now();
    if (!ClickStationary(e.position))
        StartPanelDrag(e.position);
}

void MZTrackClickJigsaw::CheckShowCorrectTiles(engine::Vec2 pointer, bool OnCorrectTile) {
    MZGridProperties* grid = Grid();
    GridEffects* effects = grid ? grid->GrdEff.get() : nullptr;
    if (!effects)
        return;
    const bool still = ClickStationary(pointer);
    const double held = std::chrono::duration<double>(engine::Clock::Now() - StartClick).count();
    // Clearing AllowShowCorrectTiles limits the display to once a press; OnPointerUp allows it
    // again. With the default 0.5, a hold of 0.4 s shows nothing and one of 0.6 s does.
    if (AllowShowCorrectTiles && still && held > StationaryTimeSecs) {
        effects->ShowCorrectTiles();
        AllowShowCorrectTiles = false;
    }
    if (effects->ShowingCorrectTiles && !still && !(OnCorrectTile && WasFirstClickPanelCorrect))
        effects->StopCorrectTiles();
}

void MZTrackClickJigsaw::Update() {
    // Holding still shows the correct tiles even when no drag event comes.
    if (pressed_ && enabled())
        CheckShowCorrectTiles(lastPointer_, false);
}

void MZTrackClickJigsaw::OnDrag(const engine::ui::PointerEventData& e) {
    if (!enabled() || GameFinished())
        return;
    MZGridProperties* grid = Grid();
    if (!grid)
        return;
    lastPointer_ = e.position;
    grid->MouseOverPanel(e.position);
    grid->MovePointerMarker(e.position);
    CheckShowCorrectTiles(e.position, grid->IsPanelCorrect(grid->GetOverPanel(e.position)));
    if (!beingDragged && !ClickStationary(e.position) && CanDrag)
        StartPanelDrag(e.position);
    // Outside the video the tile gets no moves but the drag stays open, so it goes on when the
    // pointer comes back.
    if (DrawObjects::ScreenPointInVideo(e.position) && beingDragged && CanDrag)
        grid->DragMovingPanel(e.position);
}

// Has no check for a finished game, unlike OnDrag, so a tile still held when the game ends is put
// down.
void MZTrackClickJigsaw::OnPointerUp(const engine::ui::PointerEventData&) {
    if (!enabled())
        return;
    if (MZGridProperties* grid = Grid()) {
        if (beingDragged)
            grid->JigSawSwitchMovingPanelWithMouseOver();
        else
            grid->ResetNoMovePanelSetup();
    }
    // Reset whether or not a grid was found: beingDragged left true would make OnPointerDown
    // ignore the next press.
    beingDragged = false;
    pressed_ = false;
    AllowShowCorrectTiles = true;
    if (MZGridProperties* grid = Grid(); grid && grid->GrdEff)
        grid->GrdEff->StopCorrectTiles();
    WasFirstClickPanelCorrect = false;
    CanDrag = true;
}

// Traditional --------------------------------------------------------------------------

void MZTrackClickTradEasy::Start() {
    GRP = engine::FindFirst<MZGridProperties>();
}

// The press alone makes the move, so there is no state to keep between events.
void MZTrackClickTradEasy::OnPointerDown(const engine::ui::PointerEventData& e) {
    if (!enabled() || !DrawObjects::ScreenPointInVideo(e.position))
        return;
    if (!GRP)
        GRP = engine::FindFirst<MZGridProperties>();
    if (MZGridProperties* grid = GRP.get()) {
        grid->MovePointerMarker(e.position);
        grid->TradEasyPanelMove(e.position);
    }
}

// The older combined component -----------------------------------------------------------

void MZTrackClick::Start() {
    GRP = engine::FindFirst<MZGridProperties>();
}

void MZTrackClick::OnPointerDown(const engine::ui::PointerEventData& e) {
    MZGridProperties* grid = GRP.get();
    if (!grid || !DrawObjects::ScreenPointInVideo(e.position))
        return;
    // The beingDragged test keeps a second press from replacing the tile already held.
    if (grid->MZGP.GameType == 0 && !beingDragged) {
        const int panel = grid->GetOverPanel(e.position);
        if (panel != -1) {
            grid->SetInitMovePanel(panel, e.position);
            beingDragged = true;
        }
    } else if (MZGridProperties::IsTraditional(grid->MZGP.GameType)) {
        grid->TradEasyPanelMove(e.position);
    }
}

void MZTrackClick::OnDrag(const engine::ui::PointerEventData& e) {
    MZGridProperties* grid = GRP.get();
    if (!grid || GameFinished())
        return;
    grid->MouseOverPanel(e.position);
    grid->MovePointerMarker(e.position);
    if (DrawObjects::ScreenPointInVideo(e.position) && grid->MZGP.GameType == 0) {
        grid->DragMovingPanel(e.position);
        beingDragged = true;
    }
}

void MZTrackClick::OnPointerUp(const engine::ui::PointerEventData&) {
    MZGridProperties* grid = GRP.get();
    // A release outside the video ends the drag too: the tile goes back or drops, never
    // stays lifted with no pointer holding it.
    if (grid && grid->MZGP.GameType == 0 && beingDragged)
        grid->JigSawSwitchMovingPanelWithMouseOver();
    beingDragged = false;
}
