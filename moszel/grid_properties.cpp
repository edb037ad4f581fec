/*
 * Builds and runs a tile puzzle over a video, keeping a permutation of tiles over positions and
 * deriving from it the shifts the shader draws with. InitGrid checks the size, records the puzzle
 * being replaced, rebuilds the lists, shuffles them and picks the input for the game type.
 * SwitchPanels swaps two positions and keeps GridList and GridListLoc inverse to each other;
 * CalcSHDROffsets then turns the permutation into the offsets in GSP, which ShaderParams hands on.
 * CheckFinished looks for a tile away from home and, when there is none, switches the effect and
 * the input off.
 */
#include "moszel/grid_properties.h"

#include "core/app/app.h"
#include "core/ui/fade_object_in_out.h"
#include "data/content/current_game.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "moszel/grid_effects.h"
#include "moszel/moszel_main.h"
#include "moszel/moszel_save_game.h"
#include "moszel/moszel_shader_control.h"
#include "moszel/mz_game_properties.h"
#include "moszel/mz_track_click.h"
#include "play/draw_objects.h"
#include "play/game_log.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

std::string MZGridProperties::RefusalReason(int XSize, int YSize, int GameType) {
    // Negative sizes count as 0, so -3 x -4 gives 0 tiles and not 12.
    const long tiles = static_cast<long>(std::max(XSize, 0)) * std::max(YSize, 0);
    const std::string grid = fmt::format("A {} x {} grid", XSize, YSize);
    if (XSize < 1 || YSize < 1 || tiles < MinTiles)
        return fmt::format("{} cannot be played: a puzzle needs at least {} tiles", grid, MinTiles);
    // MaxTiles (200) decides today; the MaxGridSize test keeps the grid within the 204
    // per-position entries should MaxTiles be raised.
    if (tiles > MaxTiles || tiles > MaxGridSize)
        return fmt::format("{} cannot be played: a puzzle has at most {} tiles", grid, MaxTiles);
    // Slides never reorder a single row or column.
    if (IsTraditional(GameType) && (XSize < 2 || YSize < 2))
        return fmt::format("{} cannot be played by sliding: it needs two rows and two columns",
                           grid);
    // Empty means playable, and SizeAllowed and InitGrid both test for that. A 1 x 6 grid gets
    // here as a jigsaw (type 0) but is refused for types 1 to 3.
    return "";
}

bool MZGridProperties::SizeAllowed(int XSize, int YSize, int GameType) {
    return RefusalReason(XSize, YSize, GameType).empty();
}

// The running timer is stopped first, or the one started for an earlier refusal would hide the new
// message too soon. An empty reason hides the text at once and starts no timer.
void MZGridProperties::ShowRefusal(const std::string& reason) {
    StopRoutine(refusalTimer_);
    SetRefusalText(reason);
    if (!reason.empty())
        refusalTimer_ = StartRoutine(HideRefusalLater());
}

// Without a RefusalPanel the label's own object is shown and hidden instead. Without a label
// nothing happens, so the reason is then only in the log.
void MZGridProperties::SetRefusalText(const std::string& reason) {
    engine::ui::Label* text = RefusalText.get();
    if (!text)
        return;
    text->text = reason;
    (RefusalPanel ? RefusalPanel : text->object())->SetActive(!reason.empty());
}

engine::Routine MZGridProperties::HideRefusalLater() {
    // Long enough to read; it would otherwise stay over a puzzle played on.
    co_await engine::Seconds(kRefusalShownSecs);
    // Calls SetRefusalText and not ShowRefusal, which would stop refusalTimer_, the very routine
    // running here.
    SetRefusalText("");
}

void MZGridProperties::ResetTints() {
    if (auto* effects = GrdEff.get())
        effects->ResetBlankTiles();
}

void MZGridProperties::DimTile(int position) {
    if (auto* effects = GrdEff.get())
        effects->SetBlankTiles(position);
}

// The lookups come before SwitchGridEffect(false), so that the shader control and both input
// components are known when they are to be disabled. GrdEff and MZSC are looked up only if they
// are not set yet.
void MZGridProperties::Start() {
    if (!GrdEff)
        GrdEff = object()->GetComponent<GridEffects>();
    if (!MZSC)
        MZSC = engine::FindFirst<MoszelShaderControl>();
    if (ClickCanvas) {
        VTCJ = ClickCanvas->GetComponentInChildren<MZTrackClickJigsaw>();
        VTCTE = ClickCanvas->GetComponentInChildren<MZTrackClickTradEasy>();
    }
    SwitchGridEffect(false);
}

// Expects the new size and options in MZGP already; from MZP only the game type is read. A refused
// size returns before the current puzzle is touched, while a failed shuffle returns false with the
// old tiles already overwritten.
bool MZGridProperties::InitGrid(const MZGameProperties& MZP) {
    // Every new game passes here (the in-scene menu and the options dialog): its options are
    // the next visit's proposal, also when the grid cannot be built.
    MZGameProperties last = MZGP;
    last.GameType = MZP.GameType;
    MZGamePropertiesStore::Save(last);
    if (const std::string reason = RefusalReason(MZGP.XSize, MZGP.YSize, MZP.GameType);
        !reason.empty()) {
        engine::Log::Error("{} (game type {})", reason, MZP.GameType);
        ShowRefusal(reason);
        return false;
    }
    ShowRefusal("");
    // The puzzle being replaced, as it was left.
    RecordPuzzle(*this);
    const int n = MZGP.GridCount();
    // The three lists get exactly n entries, so TileCount() equals GridCount() from here on. They
    // must be identity lists before the shuffle, because SwitchPanels only permutes what is there.
    GridList.assign(static_cast<std::size_t>(n), 0);
    GridListLoc.assign(static_cast<std::size_t>(n), 0);
    GridListCopyOrig.assign(static_cast<std::size_t>(n), 0);
    MovingPanelID = SelectedPanel = BlankTile1 = BlankTile2 = -1;
    GSP.MovePanelarray.fill(0);
    ResetTints();
    Populate(GridList);
    Populate(GridListLoc);
    const bool shuffled = Randomise();
    GridListCopyOrig = GridList;
    // CalcSHDROffsets does nothing while Init is true. For the first grid the call at the end of
    // the shuffle is therefore skipped, and the one further down fills the arrays.
    Init = false;
    if (shuffled) {
        StartTime = engine::Clock::Now();
        PanelMoveCount = 0;
        GameFinished = false;
        // MZGP already holds the next puzzle's size when InitGrid is called again, so this copy is
        // what still tells the options of the puzzle being replaced.
        PuzzleMZGP = MZGP;
        PuzzleMZGP.GameType = MZP.GameType;
        if (App::CG)
            PuzzleMZGP.LevelCode = App::CG->LevelCode;
        PuzzleRecorded = false;
        SetMZTrackClick(MZP.GameType);
        CalcSHDROffsets();
        // A new grid shows whole; the in-scene menu's slides move the cut-off themselves.
        GSP.XCutoff = 0;
    } else {
        // The old puzzle's tiles are gone: nothing is left to continue.
        GameFinished = true;
        ShowRefusal("No solvable shuffle was found for this grid; try again");
    }
    return shuffled;
}

void MZGridProperties::Populate(std::vector<int>& arr) {
    for (std::size_t i = 0; i < arr.size(); ++i)
        arr[i] = static_cast<int>(i);
}

// Compares all pairs, at most 200 * 199 / 2 = 19900 for the largest grid, once per shuffle pass.
// The list 0 2 1 3 has one inversion, the pair 2 and 1.
int MZGridProperties::Inversions() const {
    int count = 0;
    for (std::size_t p = 0; p < GridList.size(); ++p)
        for (std::size_t q = p + 1; q < GridList.size(); ++q)
            if (GridList[p] > GridList[q])
                ++count;
    return count;
}

// The first shuffle is taken as it comes for type 1 and for types that do not slide. Types 2 and 3
// shuffle again until the parity is even, each pass going on from the last arrangement, and false
// means that MaxShufflePasses passes all came out odd.
bool MZGridProperties::Randomise() {
    if (!IsTraditional(MZGP.GameType) || MZGP.GameType == 1) {
        RandomiseGrid();
        return true;
    }
    // With the blank back at its home, an even number of inversions is what slides can undo.
    for (int pass = 0; pass < MaxShufflePasses; ++pass) {
        RandomiseGrid();
        const int inversions = Inversions();
        engine::Log::Info("shuffle {}: {} inversions", pass + 1, inversions);
        if (inversions % 2 == 0)
            return true;
    }
    return false;
}

// The order matters: random swaps first, then the fixed pattern, then the blank, since a later
// random swap would move tiles that were just put in place.
void MZGridProperties::RandomiseGrid() {
    // The offsets follow once, after the pass.
    shuffling_ = true;
    const int n = TileCount();
    for (int p = 0; p < n; ++p)
        SwitchPanels(p, engine::Random::Range(0, n - 1));
    // Swapping p with the place where tile p stands sends tile p home. This fixes a checkerboard
    // of positions, with 4 columns 0, 2, 5, 7 and so on. A position fixed earlier stays fixed,
    // because the place holding tile p cannot be one whose own tile is at home.
    if (MZGP.Pattern)
        for (int p = 0; p < n; ++p)
            if ((XPos(p) + YPos(p)) % 2 == 0)
                SwitchPanels(p, GridListLoc[static_cast<std::size_t>(p)]);
    // Tile 0 is the blank. It goes back to position 0, so BlankTile1 becomes 0 and the parity test
    // in Randomise holds.
    if (IsTraditional(MZGP.GameType)) {
        SwitchPanels(0, GridListLoc[0]);
        BlankTile1 = GridListLoc[0];
    }
    // SwitchPanels counted every swap of the shuffle; the player starts from 0.
    PanelMoveCount = 0;
    shuffling_ = false;
    CalcSHDROffsets();
}

// Out-of-range positions, such as the -1 used for no panel, are ignored and not counted. Equal
// positions leave the grid as it is but still count as a move.
void MZGridProperties::SwitchPanels(int P1, int P2) {
    if (P1 < 0 || P2 < 0 || P1 >= TileCount() || P2 >= TileCount())
        return;
    std::swap(GridList[static_cast<std::size_t>(P1)], GridList[static_cast<std::size_t>(P2)]);
    // GridList is already swapped here, so both reverse entries are read from the new state. If
    // position 2 held tile 5 and position 7 tile 1, then GridListLoc[1] becomes 2 and
    // GridListLoc[5] becomes 7.
    GridListLoc[static_cast<std::size_t>(GridList[static_cast<std::size_t>(P1)])] = P1;
    GridListLoc[static_cast<std::size_t>(GridList[static_cast<std::size_t>(P2)])] = P2;
    CalcSHDROffsets();
    ++PanelMoveCount;
}

void MZGridProperties::CalcSHDROffsets() {
    if (Init || shuffling_ || GridList.empty())
        return;
    // Cleared in full, so that a smaller grid leaves no shifts of a larger one behind in the tail.
    GSP.XOffsetarray.fill(0);
    GSP.YOffsetarray.fill(0);
    if (MZGP.FillScreen) {
        GSP.WM = GSP.HM = 0;
    } else {
        GSP.WM = DrawObjects::VidMarginWidthSHDR();
        GSP.HM = DrawObjects::VidMarginHeightSHDR();
    }
    // The margin is taken off on both sides: WM = 0.1 leaves 0.8 of the screen width for the
    // video.
    GSP.XDiff = 1 - 2 * GSP.WM;
    GSP.YDiff = 1 - 2 * GSP.HM;
    // The smallest of the three counts bounds the loop, since MZGP may already hold a new size
    // while GridList still has the old one.
    const int n = std::min({MZGP.GridCount(), TileCount(), GridSHDRProp::kSize});
    const auto columns = static_cast<float>(MZGP.XSize);
    const auto rows = static_cast<float>(MZGP.YSize);
    for (int i = 0; i < n; ++i) {
        const int d = GridList[static_cast<std::size_t>(i)];
        if (d < 0)
            continue;
        // The shift leads from the position to the home of its tile. With 4 columns and XDiff 0.8,
        // position 1 showing tile 3 gets 0.8 * (3 - 1) / 4 = 0.4.
        GSP.XOffsetarray[static_cast<std::size_t>(i)] =
            GSP.XDiff * static_cast<float>(XPos(d) - XPos(i)) / columns;
        GSP.YOffsetarray[static_cast<std::size_t>(i)] =
            GSP.YDiff * static_cast<float>(YPos(d) - YPos(i)) / rows;
    }
    GSP.VidFrame = {GSP.WM, GSP.HM, 1 - GSP.WM, 1 - GSP.HM};
}

engine::gfx::TileGridParams MZGridProperties::ShaderParams() const {
    engine::gfx::TileGridParams p;
    p.frameMin = {GSP.VidFrame[0], GSP.VidFrame[1]};
    p.frameMax = {GSP.VidFrame[2], GSP.VidFrame[3]};
    p.tileWidth = GSP.XDiff / static_cast<float>(MZGP.XSize);
    p.tileHeight = GSP.YDiff / static_cast<float>(MZGP.YSize);
    p.columns = MZGP.XSize;
    // The spans view GSP's arrays, so this object must outlive the result; the other values are
    // copies and need a new call after a change.
    p.xOffset = std::span<const float>(GSP.XOffsetarray.data(), GSP.XOffsetarray.size());
    p.yOffset = std::span<const float>(GSP.YOffsetarray.data(), GSP.YOffsetarray.size());
    p.movingPanel = UseMovingPanel == 1;
    p.panelMin = {GSP.MPXPosMin, GSP.MPYPosMin};
    p.panelMax = {GSP.MPXPosMax, GSP.MPYPosMax};
    p.panelOffset = {GSP.MPXOffset, GSP.MPYOffset};
    return p;
}

bool MZGridProperties::Finished() {
    GameFinished = true;
    for (int p = 0; p < TileCount(); ++p)
        if (GridList[static_cast<std::size_t>(p)] != p) {
            GameFinished = false;
            break;
        }
    return GameFinished;
}

bool MZGridProperties::CheckFinished() {
    if (!Finished())
        return false;
    if (App::GL) {
        App::GL->finishtime = engine::Clock::Now();
        App::GL->finished = true;
    }
    SwitchGridEffect(false);
    return true;
}

bool MZGridProperties::IsPanelCorrect(int PanelID) const {
    return PanelID >= 0 && PanelID < TileCount() &&
           GridList[static_cast<std::size_t>(PanelID)] == PanelID;
}

// True when both tiles are displaced by the same number of positions: positions 5 and 6 showing
// tiles 9 and 10 give -1 on both sides.
bool MZGridProperties::AreAdacentPanelsCorrect(int P1, int P2) const {
    if (P1 < 0 || P2 < 0 || P1 >= TileCount() || P2 >= TileCount())
        return false;
    return P1 - P2 ==
           GridList[static_cast<std::size_t>(P1)] - GridList[static_cast<std::size_t>(P2)];
}

bool MZGridProperties::AreTilesAdjacent(int Tile1, int Tile2) const {
    // A distance of at most 1: left, right, above, below or the same place; not diagonal.
    const int dx = XPos(Tile1) - XPos(Tile2);
    const int dy = YPos(Tile1) - YPos(Tile2);
    return dx * dx + dy * dy <= 1;
}

// Gives -1 outside the video. With a 4 x 3 grid on an 800 x 600 video whose corner is at (100,
// 50), the point (550, 300) gives column 2 (from 2.25) and row 1 (from 1.25), so position 6.
int MZGridProperties::GetOverPanel(engine::Vec2 MousePos) const {
    if (!DrawObjects::ScreenPointInVideo(MousePos))
        return -1;
    const engine::Vec2 corner = DrawObjects::VidBottomLeftScreen();
    const int column = static_cast<int>((MousePos.x - corner.x) / DrawObjects::VidWidthScreen() *
                                        static_cast<float>(MZGP.XSize));
    const int row = static_cast<int>((MousePos.y - corner.y) / DrawObjects::VidHeightScreen() *
                                     static_cast<float>(MZGP.YSize));
    return column + row * MZGP.XSize;
}

float MZGridProperties::GetPanelScreenWidth() const {
    return DrawObjects::VidWidthScreen() / static_cast<float>(MZGP.XSize);
}

float MZGridProperties::GetPanelScreenHeight() const {
    return DrawObjects::VidHeightScreen() / static_cast<float>(MZGP.YSize);
}

// Despite the name this is the lower-left corner, because rows count upwards from the bottom of
// the video.
engine::Vec2 MZGridProperties::GetPanelScreenTopLeft(int id, engine::Vec2 OffSet) const {
    const engine::Vec2 corner = DrawObjects::VidBottomLeftScreen();
    return {corner.x + static_cast<float>(XPos(id)) * GetPanelScreenWidth() + OffSet.x,
            corner.y + static_cast<float>(YPos(id)) * GetPanelScreenHeight() + OffSet.y};
}

engine::Vec2 MZGridProperties::GetPanelScreenCenter(int id) const {
    const engine::Vec2 corner = GetPanelScreenTopLeft(id);
    return {corner.x + GetPanelScreenWidth() / 2, corner.y + GetPanelScreenHeight() / 2};
}

void MZGridProperties::SwitchGridEffect(bool On) {
    if (ClickCanvas)
        ClickCanvas->SetActive(On);
    ApplyGridEffect = On;
    if (auto* effect = MZSC.get())
        effect->SetEnabled(On);
    if (On) {
        if (auto* main = engine::FindFirst<MoszelMainController>(); main && main->GameFader)
            main->GameFader->FadeIn(1);
        SetMZTrackClick(MZGP.GameType);
    } else {
        ActiveInput = GridInput::None;
        EnableInputs();
    }
}

// Called with an int it selects by game type; the bool overload switches the input on or off. The
// argument's type picks the overload, so a flag must not be passed as 0 or 1.
void MZGridProperties::SetMZTrackClick(int GameType) {
    if (GameType == 0)
        ActiveInput = GridInput::Jigsaw;
    else if (IsTraditional(GameType))
        ActiveInput = GridInput::TradEasy;
    else
        ActiveInput = GridInput::None;
    EnableInputs();
}

// ActiveInput holds a single value, so at most one of the two components is enabled; a component
// that was not found is skipped.
void MZGridProperties::EnableInputs() {
    if (auto* jigsaw = VTCJ.get())
        jigsaw->SetEnabled(ActiveInput == GridInput::Jigsaw);
    if (auto* trad = VTCTE.get())
        trad->SetEnabled(ActiveInput == GridInput::TradEasy);
}

void MZGridProperties::SetMZTrackClick(bool On) {
    if (On) {
        SetMZTrackClick(MZGP.GameType);
    } else {
        ActiveInput = GridInput::None;
        EnableInputs();
    }
}
