#pragma once
// The video-grid puzzle: the grid of tiles the playing video is cut into, the permutation
// of which part of the video each grid position shows, the shuffle by game type, the solved
// test and the move count. A position p is column p mod XSize plus row p div XSize, row 0
// at the bottom of the video; tile t belongs at position t.
//
// The model refuses, before it writes anything, a grid whose tile count is outside what the
// options dialog allows (6 to 200 tiles, never more than the MaxGridSize per-position
// entries) and the sliding types on a single row or column, which no slides can solve.
// Game type 3 ("Traditional Plus") plays as the traditional type: its blank and its input,
// so a shuffled grid always has a tile that can move.
#include "core/services/moszel_services.h"
#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/gfx/tile_grid_remap.h"
#include "engine/ui/ease.h"
#include "engine/ui/label.h"
#include "moszel/grid_shdr_prop.h"

#include <string>
#include <vector>

class GridEffects;
class MoszelShaderControl;
class MZTrackClickJigsaw;
class MZTrackClickTradEasy;

class MZGridProperties : public GridProperties {
  public:
    static constexpr int MaxGridSize = 204;
    static constexpr int MinTiles = 6;
    static constexpr int MaxTiles = 200;
    static constexpr int MaxShufflePasses = 1000;
    static constexpr double kRefusalShownSecs = 8;

    // Which input the game type takes (the input components themselves are the grid input's).
    enum class GridInput { None, Jigsaw, TradEasy };

    bool ApplyGridEffect = false;
    std::vector<int> GridList = std::vector<int>(MaxGridSize);          // position -> tile
    std::vector<int> GridListLoc = std::vector<int>(MaxGridSize);       // tile -> position
    std::vector<int> GridListCopyOrig = std::vector<int>(MaxGridSize);  // the start grid
    float longmoveduration = 0.35f;
    float shortmoveduration = 0.1f;
    engine::Object* ClickCanvas = nullptr;
    int UseMovingPanel = 0;
    int MovingPanelID = -1;
    int MPSourcePanelID = -1;
    int MouseOverPanelID = -1;
    int MovingPanelOverPanelID = -1;
    int SelectedPanel = -1;
    int BlankTile1 = -1;
    int BlankTile2 = -1;
    bool Init = true;
    bool GameFinished = true;
    int MoveCounter = 0;
    int PanelMoveCount = 0;
    // When the current puzzle was shuffled, the options it was made with (the level code is
    // the current game's) and whether its saved-game record is written: once per puzzle,
    // when it is left or replaced.
    engine::Clock::time_point StartTime = engine::Clock::Now();
    MZGameProperties PuzzleMZGP;
    bool PuzzleRecorded = true;
    std::vector<int> MoveToBlank;
    std::vector<int> TileReveal;
    GridInput ActiveInput = GridInput::None;
    GridSHDRProp GSP;
    // The input components on the input surface, found at start.
    engine::Ref<MZTrackClickJigsaw> VTCJ;
    engine::Ref<MZTrackClickTradEasy> VTCTE;
    // The tile tints and correct-tile outlines; found on this object at start.
    engine::Ref<GridEffects> GrdEff;
    // The tile effect's pass, on while the tiles are drawn; found at start.
    engine::Ref<MoszelShaderControl> MZSC;
    // The moving panel's lower-left corner in screen pixels (the marker the panel follows).
    engine::Vec2 CurrentMPTopLeft{0, 0};
    engine::Vec2 MPScreenMouseOffset{0, 0};
    // Scene markers, in screen pixels: TLSprite stands on the moving panel's lower-left
    // corner while it is placed, BRSprite on the pointer over the input surface.
    engine::Object* TLSprite = nullptr;
    engine::Object* BRSprite = nullptr;
    engine::ui::Ease DefEase = engine::ui::Ease::InOutElastic;
    // Says on screen why the last new grid was refused; hidden after a grid is made. Set by
    // the scene.
    engine::Ref<engine::ui::Label> RefusalText;
    engine::Object* RefusalPanel = nullptr;

    // Whether a grid of this size and game type can be played (see the header comment).
    static bool SizeAllowed(int XSize, int YSize, int GameType);
    // Why such a grid cannot be played, for the player; "" when it can.
    static std::string RefusalReason(int XSize, int YSize, int GameType);
    // Shows a refusal's reason on screen; "" hides it.
    void ShowRefusal(const std::string& reason);
    // The game types that slide tiles into a blank.
    static bool IsTraditional(int GameType) { return GameType >= 1 && GameType <= 3; }

    // GridProperties.
    bool InitGrid(const MZGameProperties& MZP) override;
    void SwitchGridEffect(bool On) override;

    static void Populate(std::vector<int>& arr);
    bool Randomise();
    void RandomiseGrid();
    void SwitchPanels(int P1, int P2);
    bool Finished();
    bool CheckFinished();
    bool IsPanelCorrect(int PanelID) const;
    bool AreAdacentPanelsCorrect(int P1, int P2) const;
    bool AreTilesAdjacent(int Tile1, int Tile2) const;
    int XPos(int id) const { return id % MZGP.XSize; }
    int YPos(int id) const { return id / MZGP.XSize; }
    int TileCount() const { return static_cast<int>(GridList.size()); }
    // Pairs p < q with GridList[p] > GridList[q].
    int Inversions() const;

    // Screen geometry (pixels, origin lower left) from the shown video's rectangle.
    int GetOverPanel(engine::Vec2 MousePos) const;
    void MouseOverPanel(engine::Vec2 mp) { MouseOverPanelID = GetOverPanel(mp); }
    void MovePointerMarker(engine::Vec2 pointer);
    float GetPanelScreenWidth() const;
    float GetPanelScreenHeight() const;
    engine::Vec2 GetPanelScreenSize() const {
        return {GetPanelScreenWidth(), GetPanelScreenHeight()};
    }
    engine::Vec2 GetPanelScreenTopLeft(int id, engine::Vec2 OffSet = {0, 0}) const;
    engine::Vec2 GetPanelScreenCenter(int id) const;

    // The effect's offsets, margins and frame from the grid and the shown video's rectangle;
    // nothing before the first grid.
    void CalcSHDROffsets();
    // The effect's remapping parameters as they stand (they refer to GSP's arrays).
    engine::gfx::TileGridParams ShaderParams() const;
    // After a change of screen size or orientation.
    void ScrResChged() { CalcSHDROffsets(); }

    // Moves (grid_moves.cpp): the jigsaw drag of a tile and its joined group, and the
    // traditional slide of tapped tiles into the blank, each ending in the solved test.
    void SetInitMovePanel(int PanelID, engine::Vec2 mp);
    void DragMovingPanel(engine::Vec2 mp);
    void JigSawSwitchMovingPanelWithMouseOver();
    void ResetNoMovePanelSetup();
    void TradEasyPanelMove(engine::Vec2 MousePos);
    void CreateMovePanelarray();
    void CheckSelectedPanels(int CheckPanelID, int count);
    void CheckAndAddMovePanelarray(int CheckPanelID, int testpos, int count);
    void SetMovingPanelSHDRPos();
    void SetMovingPanelOffSet();
    void SetMovePanels(int P1Orig, int P2);
    void CheckMoveToBlankList();
    void RunNextMovePaneltoBlank();
    void MovePaneltoBlank(int Ref);
    void FinaliseMove(engine::Vec2 StartTL, engine::Vec2 EndTL);
    void MovePaneltoBlankFinish();
    // A move (drag, drop animation, slide, or the lighting up of the positions a group
    // uncovered) is under way.
    bool Moving() const { return UseMovingPanel == 1 || revealing_; }

    void SetMZTrackClick(int GameType);
    void SetMZTrackClick(bool On);

    void Start() override;

  private:
    void EnableInputs();
    void SetRefusalText(const std::string& reason);
    // Every tile tint back to 1; dims one position.
    void ResetTints();
    void DimTile(int position);
    // Animates the marker to `to` over `seconds` with DefEase, the shader values following.
    engine::Routine AnimateMarker(engine::Vec2 to, float seconds);
    engine::Routine IEnumJReturnMovingPanel(float duration);
    engine::Routine IEnumJigSawSwitchMovingPanelWithMouseOver();
    engine::Routine SlideThenFinish(engine::Vec2 EndTL);
    // Keeps the moving panel's shader values on the marker each frame while a move runs.
    engine::Routine UpdateMoveingPanelSHDR();
    void StartFollowingMarker();
    // Lights the positions of TileReveal up from dark, one after another.
    engine::Routine RevealTiles();
    engine::Routine HideRefusalLater();

    bool shuffling_ = false;
    engine::RoutineHandle follower_, refusalTimer_;
    bool revealing_ = false;
};
