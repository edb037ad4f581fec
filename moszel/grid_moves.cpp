// MZGridProperties: the jigsaw drag and drop of a joined group, and the traditional slides.
#include "moszel/grid_properties.h"

#include "moszel/grid_effects.h"

#include "engine/core/device.h"
#include "engine/core/time.h"
#include "play/draw_objects.h"

#include <algorithm>

namespace {

engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

}  // namespace

// PanelID is a position in the grid, while GridList gives the tile lying there; MPSourcePanelID
// holds that tile. The moving state has to be set before CreateMovePanelarray, which otherwise
// returns with an empty group.
void MZGridProperties::SetInitMovePanel(int PanelID, engine::Vec2 mp) {
    if (PanelID < 0 || PanelID >= TileCount())
        return;
    MovingPanelID = PanelID;
    UseMovingPanel = 1;
    BlankTile1 = PanelID;
    ResetTints();
    MPSourcePanelID = GridList[static_cast<std::size_t>(PanelID)];
    const engine::Vec2 corner = GetPanelScreenTopLeft(PanelID);
    // Keeps the grabbed spot under the pointer. With the corner at x = 100 and the pointer at 120
    // the offset is -20, so moving the pointer to 220 puts the corner at 200.
    MPScreenMouseOffset = {corner.x - mp.x, corner.y - mp.y};
    CreateMovePanelarray();
    DragMovingPanel(mp);
}

void MZGridProperties::DragMovingPanel(engine::Vec2 mp) {
    CurrentMPTopLeft = {mp.x + MPScreenMouseOffset.x, mp.y + MPScreenMouseOffset.y};
    SetMovingPanelSHDRPos();
    SetMovingPanelOffSet();
}

// Collects the group that moves with the grabbed tile. MovePanelarray is indexed by tile, not by
// position: 1 is in the group, -1 was tested and rejected, 0 was not tested. MoveCounter ends up
// as the number of tiles besides the grabbed one.
void MZGridProperties::CreateMovePanelarray() {
    GSP.MovePanelarray.fill(0);
    ResetTints();
    if (UseMovingPanel != 1 || MovingPanelID < 0)
        return;
    DimTile(MovingPanelID);
    GSP.MovePanelarray[static_cast<std::size_t>(
        GridList[static_cast<std::size_t>(MovingPanelID)])] = 1;
    MoveCounter = 0;
    CheckSelectedPanels(MovingPanelID, MZGP.GridCount());
}

// Spreads from position P to its four neighbours, recursing through CheckAndAddMovePanelarray. The
// border test precedes each lookup. A vertical neighbour must come from the same home column and a
// horizontal one from the same home row: with XSize 4, tiles 5 and 1 share column 1, tiles 5 and 2
// do not.
void MZGridProperties::CheckSelectedPanels(int P, int count) {
    const int x = MZGP.XSize;
    const auto tile = [&](int p) { return GridList[static_cast<std::size_t>(p)]; };
    if (YPos(P) >= 1 && tile(P - x) % x == tile(P) % x)
        CheckAndAddMovePanelarray(P, P - x, count);
    if (YPos(P) + 1 < MZGP.YSize && P + x < count && tile(P + x) % x == tile(P) % x)
        CheckAndAddMovePanelarray(P, P + x, count);
    if (XPos(P) + 1 < x && P + 1 < count && tile(P + 1) / x == tile(P) / x)
        CheckAndAddMovePanelarray(P, P + 1, count);
    if (XPos(P) >= 1 && tile(P - 1) / x == tile(P) / x)
        CheckAndAddMovePanelarray(P, P - 1, count);
}

void MZGridProperties::CheckAndAddMovePanelarray(int CheckPanelID, int testpos, int count) {
    if (testpos < 0 || testpos >= count)
        return;
    float& mark =
        GSP.MovePanelarray[static_cast<std::size_t>(GridList[static_cast<std::size_t>(testpos)])];
    // A tile already marked, either way, is not tested again. As the mark is set before recursing,
    // the search cannot run back and forth between neighbours.
    if (mark != 0)
        return;
    if (AreAdacentPanelsCorrect(CheckPanelID, testpos)) {
        mark = 1;
        DimTile(testpos);
        ++MoveCounter;
        CheckSelectedPanels(testpos, count);
    } else {
        mark = -1;
    }
}

void MZGridProperties::MovePointerMarker(engine::Vec2 pointer) {
    if (BRSprite)
        BRSprite->SetWorldPosition({pointer.x, pointer.y, 0});
}

void MZGridProperties::SetMovingPanelSHDRPos() {
    if (TLSprite)
        TLSprite->SetWorldPosition({CurrentMPTopLeft.x, CurrentMPTopLeft.y, 0});
    const auto sw = static_cast<float>(engine::Screen::width());
    const auto sh = static_cast<float>(engine::Screen::height());
    if (sw <= 0 || sh <= 0)
        return;
    // This is the corner with the smaller x and y, since the panel's size is added on both axes.
    // On a 1000 pixel wide screen, x = 250 and a panel width of 100 give 0.25 to 0.35.
    const engine::Vec2 v = CurrentMPTopLeft;
    GSP.MPXPosMin = v.x / sw;
    GSP.MPYPosMin = v.y / sh;
    GSP.MPXPosMax = GSP.MPXPosMin + GetPanelScreenWidth() / sw;
    GSP.MPYPosMax = GSP.MPYPosMin + GetPanelScreenHeight() / sh;
    // The drop target is found from the panel's centre, not from the pointer. While the centre is
    // still over the panel's own position, MouseOverPanelID is taken instead.
    MovingPanelOverPanelID =
        GetOverPanel({v.x + GetPanelScreenWidth() / 2, v.y + GetPanelScreenHeight() / 2});
    if (MovingPanelOverPanelID == MovingPanelID)
        MovingPanelOverPanelID = MouseOverPanelID;
}

void MZGridProperties::SetMovingPanelOffSet() {
    const auto sw = static_cast<float>(engine::Screen::width());
    const auto sh = static_cast<float>(engine::Screen::height());
    if (sw <= 0 || sh <= 0 || MPSourcePanelID < 0)
        return;
    const engine::Vec2 home = GetPanelScreenTopLeft(MPSourcePanelID);
    // The tile's distance from its home position as a share of the screen, with the sign turned:
    // home at x = 100 and the corner at 300 on a 1000 pixel screen give -0.2. The tile number
    // serves as a position here because a tile's number is its home.
    GSP.MPXOffset = -(CurrentMPTopLeft.x - home.x) / sw;
    GSP.MPYOffset = -(CurrentMPTopLeft.y - home.y) / sh;
}

// Moves the marker from wherever it is now. Callers wait for it, so the grid state they change
// afterwards stays put until the marker has arrived.
engine::Routine MZGridProperties::AnimateMarker(engine::Vec2 to, float seconds) {
    const engine::Vec2 from = CurrentMPTopLeft;
    const double start = engine::Time::time();
    StartFollowingMarker();
    for (;;) {
        const double t = seconds > 0 ? (engine::Time::time() - start) / seconds : 1.0;
        CurrentMPTopLeft = Lerp(from, to, engine::ui::Evaluate(DefEase, static_cast<float>(t)));
        if (t >= 1)
            break;
        co_await engine::NextFrame();
    }
    // The last step can have t above 1, so the exact target is set once more.
    CurrentMPTopLeft = to;
}

void MZGridProperties::StartFollowingMarker() {
    // One follower at a time, started after the animation so that it reads the marker the
    // animation has just set in each frame.
    StopRoutine(follower_);
    follower_ = StartRoutine(UpdateMoveingPanelSHDR());
}

engine::Routine MZGridProperties::UpdateMoveingPanelSHDR() {
    // Runs until UseMovingPanel leaves 1, so the code that ends a move also ends the follower.
    while (UseMovingPanel == 1) {
        SetMovingPanelSHDRPos();
        SetMovingPanelOffSet();
        co_await engine::NextFrame();
    }
}

// Dropping on its own position or outside the grid sends the panel back; another position starts
// the switch. Target and MovingPanelID can both be -1 when nothing is held, and the return routine
// then only clears the state.
void MZGridProperties::JigSawSwitchMovingPanelWithMouseOver() {
    const int target = MovingPanelOverPanelID;
    if (target == MovingPanelID)
        StartRoutine(IEnumJReturnMovingPanel(target == -1 ? longmoveduration : shortmoveduration));
    else if (target != -1)
        StartRoutine(IEnumJigSawSwitchMovingPanelWithMouseOver());
    else
        StartRoutine(IEnumJReturnMovingPanel(longmoveduration));
}

engine::Routine MZGridProperties::IEnumJReturnMovingPanel(float duration) {
    UseMovingPanel = 1;
    if (MovingPanelID >= 0)
        co_await AnimateMarker(GetPanelScreenTopLeft(MovingPanelID), duration);
    // Cleared only after the animation, which needs MovingPanelID and MPSourcePanelID for the
    // target and the offset.
    BlankTile1 = BlankTile2 = MovingPanelID = MPSourcePanelID = -1;
    ResetTints();
    UseMovingPanel = 0;
    CheckFinished();
    if (ApplyGridEffect)
        SetMZTrackClick(true);
}

engine::Routine MZGridProperties::IEnumJigSawSwitchMovingPanelWithMouseOver() {
    UseMovingPanel = 1;
    SetMZTrackClick(false);
    if (MovingPanelID == -1) {
        MPSourcePanelID = BlankTile2 = MovingPanelID = -1;
        UseMovingPanel = 0;
        CheckFinished();
        if (ApplyGridEffect)
            SetMZTrackClick(true);
        co_return;
    }
    BlankTile1 = MovingPanelID;
    // The target is copied because the follower recomputes MovingPanelOverPanelID in each frame of
    // the animation, while the switch below needs the position chosen at the drop.
    MouseOverPanelID = MovingPanelOverPanelID;
    co_await AnimateMarker(GetPanelScreenTopLeft(MouseOverPanelID), shortmoveduration);
    // Has to come before the group marks are cleared, as they tell which tiles to move.
    SetMovePanels(MovingPanelID, MouseOverPanelID);
    GSP.MovePanelarray.fill(0);
    BlankTile2 = MPSourcePanelID = MovingPanelID = -1;
    UseMovingPanel = 0;
    // A solved grid is no longer drawn as tiles: nothing to light up, and its finish time
    // stays the moment of the last move.
    const bool solved = CheckFinished();
    ResetTints();
    if (!solved && !TileReveal.empty())
        co_await RevealTiles();
    TileReveal.clear();
    ResetTints();
    // Only compares, without storing: the flash calls ShowCorrectTiles, which must still find the
    // set changed to trace a new outline.
    if (auto* effects = GrdEff.get(); effects && effects->DifferentCorrectTiles(false))
        effects->FlashSuccessFullPlacement();
    // Time has passed if tiles were revealed, so the grid is checked again before clicks are let
    // back in.
    if (!solved && !CheckFinished() && ApplyGridEffect)
        SetMZTrackClick(true);
}

engine::Routine MZGridProperties::RevealTiles() {
    revealing_ = true;
    const double duration = TileReveal.size() < 3 ? 0.3 : 0.5;
    const double start = engine::Time::time();
    for (;;) {
        const double t = (engine::Time::time() - start) / duration;
        const float v =
            engine::ui::Evaluate(engine::ui::Ease::Default, static_cast<float>(std::min(t, 1.0)));
        // The k-th uncovered position (from 1) lights up k times as fast.
        if (auto* effects = GrdEff.get())
            for (std::size_t k = 0; k < TileReveal.size(); ++k)
                effects->SetTilesTint(TileReveal[k], std::min(1.0f, v * static_cast<float>(k + 1)));
        if (t >= 1)
            break;
        co_await engine::NextFrame();
    }
    revealing_ = false;
}

// Moves the group so that the tile grabbed at P1Orig lands on P2, and leaves in TileReveal the
// positions this uncovers. Within a joined group, tile numbers differ by as much as positions do,
// so one shift d gives tile i the target i + d.
void MZGridProperties::SetMovePanels(int P1Orig, int P2) {
    TileReveal.clear();
    if (P1Orig < 0 || P2 < 0)
        return;
    const int n = MZGP.GridCount();
    const int item = GridList[static_cast<std::size_t>(P1Orig)];
    const int d = P2 - item;
    const auto inGroup = [&](int i) {
        return GSP.MovePanelarray[static_cast<std::size_t>(i)] == 1;
    };
    for (int i = 0; i < n; ++i)
        if (inGroup(i))
            TileReveal.push_back(P1Orig + i - item);
    // Positions the group left but covers again are taken out. With tiles 5 and 6 at positions 0
    // and 1 and a drop on 1, d is -4 and the targets are 1 and 2, so only position 0 remains.
    for (int i = 0; i < n; ++i)
        if (inGroup(i))
            if (auto it = std::find(TileReveal.begin(), TileReveal.end(), i + d);
                it != TileReveal.end())
                TileReveal.erase(it);
    for (bool moved = true; moved;) {
        moved = false;
        for (int i = 0; i < n; ++i) {
            const int f = i + d;
            // With d = 0 a tile's target equals its own number; without the d != 0 test the group
            // would block itself and stay put. Passes repeat until one moves nothing.
            if (!inGroup(i) || f < 0 || f >= n || (d != 0 && inGroup(f)))
                continue;
            // The location is looked up afresh because an earlier switch may have displaced this
            // tile. In the example, moving tile 5 to position 1 pushes tile 6 to 0, and from there
            // it goes to 2.
            SwitchPanels(GridListLoc[static_cast<std::size_t>(i)], f);
            GSP.MovePanelarray[static_cast<std::size_t>(i)] = 0;
            moved = true;
        }
    }
}

// BlankTile1 is left alone, since the slides use it as the empty position.
void MZGridProperties::ResetNoMovePanelSetup() {
    BlankTile2 = MovingPanelID = MPSourcePanelID = -1;
    UseMovingPanel = 0;
    CheckFinished();
}

void MZGridProperties::TradEasyPanelMove(engine::Vec2 MousePos) {
    const int T = GetOverPanel(MousePos);
    if (T == -1)
        return;
    const int type = MZGP.GameType;
    // Type 3 plays as the traditional type.
    const bool allowed = type == 1 || ((type == 2 || type == 3) && AreTilesAdjacent(T, BlankTile1));
    if (!allowed)
        return;
    MoveToBlank.push_back(T);
    CheckMoveToBlankList();
}

// Starts a slide only when none is running; otherwise the entry waits and MovePaneltoBlankFinish
// picks it up.
void MZGridProperties::CheckMoveToBlankList() {
    if (!MoveToBlank.empty() && UseMovingPanel == 0)
        RunNextMovePaneltoBlank();
}

// Needs a non-empty list, which both callers check.
void MZGridProperties::RunNextMovePaneltoBlank() {
    const int next = MoveToBlank.front();
    MoveToBlank.erase(MoveToBlank.begin());
    MovePaneltoBlank(next);
}

// The grid changes first and the slide only shows it. With the blank at 7 and Ref 6, the tile is
// at 7 at once, BlankTile1 becomes 6 and BlankTile2 keeps 7 until the slide ends. GridList is read
// after the switch, so it yields the tile that moved.
void MZGridProperties::MovePaneltoBlank(int Ref) {
    const int P1 = BlankTile1;
    SwitchPanels(P1, Ref);
    MovingPanelID = Ref;
    BlankTile1 = Ref;
    BlankTile2 = P1;
    MPSourcePanelID = P1 >= 0 ? GridList[static_cast<std::size_t>(P1)] : -1;
    FinaliseMove(GetPanelScreenTopLeft(Ref), GetPanelScreenTopLeft(P1));
}

void MZGridProperties::FinaliseMove(engine::Vec2 StartTL, engine::Vec2 EndTL) {
    // Set before the routine starts, so the follower keeps running and further clicks are queued.
    // The marker is placed at the start because AnimateMarker moves on from its current value.
    UseMovingPanel = 1;
    CurrentMPTopLeft = StartTL;
    StartRoutine(SlideThenFinish(EndTL));
}

engine::Routine MZGridProperties::SlideThenFinish(engine::Vec2 EndTL) {
    co_await AnimateMarker(EndTL, longmoveduration);
    MovePaneltoBlankFinish();
}

void MZGridProperties::MovePaneltoBlankFinish() {
    // Queued slides follow directly with UseMovingPanel still 1, so the state is cleared and the
    // grid checked only after the last one.
    if (!MoveToBlank.empty()) {
        RunNextMovePaneltoBlank();
        return;
    }
    BlankTile2 = MovingPanelID = MPSourcePanelID = -1;
    UseMovingPanel = 0;
    CheckFinished();
}
