// layers: also data app (the scene runs on the content loader and services app/ installs)
// Puzzles solved in the scene "Moszel" through the pointer, with moves computed from the
// model: drags of misplaced tiles to their homes (jigsaw), taps that jump tiles into the
// blank (traditional easy) and slides found by a search (traditional). Each ends in the
// solved grid, the solved event and the well-done message.
#include "app/game_services.h"
#include "core/app/app.h"
#include "core/dialogs/dialog_display.h"
#include "core/services/services.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/device.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/testing/harness.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/testing.h"
#include "moszel/grid_properties.h"
#include "moszel/moszel_main.h"
#include "moszel/moszel_scene_builder.h"
#include "moszel/moszel_shader_control.h"
#include "moszel/mz_track_click.h"
#include "moszel/mz_vid_list.h"
#include "moszel/tile_grid_view.h"
#include "play/draw_objects.h"
#include "play/game_log.h"
#include "tests/moszel/pointer_drag.h"
#include "tests/moszel/slide_search.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace uit = engine::ui::testing;

// Plays whole puzzles in the loaded Moszel scene, with pointer input going in at one end and the
// grid's lists, the effect values and the drawn tiles read at the other. The fixture installs the
// services, loads the scene with a short clip and waits for the controller; a test then calls
// NewGame, drags or taps positions, and waits in Idle until the grid has stopped moving. GridList
// and GridListLoc decide which moves to make, so the tests follow whatever the seeded shuffle
// produced. The last test does without the scene and hands pointer events to MZTrackClick itself.
class GridPlay : public ::testing::Test {
  protected:
    GridPlay() {
        // The services go in before the download manager and the scene are started.
        zarvo::InstallContentServices();
        zarvo::InstallPlayServices();
        zarvo::InstallMoszelServices();
        VidDownLoadManager::Initialise();
        App::CSI->FastFade = true;
        engine::Screen::Set(1920, 1080, 96);
        engine::Scenes::ClearRegistrations();
        // The builder must be registered under the scene's name before LoadMoszel asks for it.
        h.Register(kMoszelSceneName, BuildMoszelScene);
        auto video = std::make_shared<MZVid>(
            (std::filesystem::path(ZARVO_GENERATED_FIXTURES_DIR) / "clip_320x180_25fps_4s.mp4")
                .string(),
            "clip", "", MZVidType::Normal);
        MZVidList::Current().AddVid(video);
        // The scene is given just the video's ID as text, so the video has to be in the current
        // list by now.
        App::LoadMoszel(std::to_string(video->ID), enumMenuItemType::MZVid);
        EXPECT_TRUE(h.RunUntil([] { return engine::Scenes::IsLoaded(kMoszelSceneName); }, 10));
        controller = engine::FindFirst<MoszelMainController>();
        // A loaded scene is not yet a playable one: the controller goes on initialising over
        // further frames, and the grid is fetched after that has finished. The null check lets a
        // missing controller fail by timeout instead of crashing.
        EXPECT_TRUE(h.RunUntil(
            [&] { return controller && controller->Initialised == GMProgressStatus::Finished; },
            10));
        DrawObjects::ScrResChged();
        grid = engine::FindFirst<MZGridProperties>();
    }
    ~GridPlay() override {
        // Registrations and game services are global and would otherwise carry over into the next
        // test. This body runs before the harness member is destroyed.
        engine::Scenes::ClearRegistrations();
        App::gameServices() = App::GameServices{};
    }
    void NewGame(int x, int y, int type, std::uint64_t seed) {
        // Seeding comes before InitGrid so that the shuffle is the same on each run. Type 0 is the
        // jigsaw, 1 traditional easy, 2 traditional and 3 traditional plus. A failed ASSERT here
        // leaves this helper, but the calling test goes on.
        engine::Random::Seed(seed);
        grid->MZGP.XSize = x;
        grid->MZGP.YSize = y;
        grid->MZGP.GameType = type;
        ASSERT_TRUE(grid->InitGrid(grid->MZGP));
        grid->SwitchGridEffect(true);
        ASSERT_FALSE(grid->Finished()) << "seed " << seed << " left the grid solved";
    }
    void Idle() {
        ASSERT_TRUE(h.RunUntil([&] { return !grid->Moving(); }, 5));
    }
    void TapPosition(int p) {
        h.Tap(grid->GetPanelScreenCenter(p));
        Idle();
    }
    // Press on a position, move in steps to another, release.
    void DragPosition(int from, int to, int steps = 6) {
        moszel_test::DragBetween(h, grid->GetPanelScreenCenter(from),
                                 grid->GetPanelScreenCenter(to), steps);
        Idle();
    }
    void ExpectSolvedScene() {
        EXPECT_TRUE(grid->Finished());
        EXPECT_TRUE(App::GL->finished);
        EXPECT_FALSE(grid->ApplyGridEffect) << "the whole video shows";
        // The grid reports its end at once, while the controller's event and the message need
        // frames to appear.
        h.RunFrames(2);
        EXPECT_TRUE(App::GL->FinishEvent) << "the controller's solved event ran";
        auto* text = uit::FindComponent<engine::ui::Label>("WellDoneText");
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text, "Well Done!!");
    }
    engine::testing::Harness h;
    MoszelMainController* controller = nullptr;
    MZGridProperties* grid = nullptr;
};

TEST_F(GridPlay, AJigsawSolvedByDraggingTilesHome) {
    NewGame(3, 3, 0, 11);
    ASSERT_EQ(grid->ActiveInput, MZGridProperties::GridInput::Jigsaw);
    int drags = 0;
    // Each drag must raise the number of tiles at home, so nine tiles need at most nine drags; the
    // limit of 40 just ends a run that makes no progress. Inside the loop, from is used as an
    // index unchecked, which relies on Finished() being true once no tile is misplaced.
    while (!grid->Finished() && drags < 40) {
        int from = -1;
        for (int p = 0; p < grid->TileCount(); ++p)
            if (!grid->IsPanelCorrect(p)) {
                from = p;
                break;
            }
        const int tile = grid->GridList[static_cast<std::size_t>(from)];
        // The lambda counts tiles that lie at their own position by stepping its own index p along
        // with the list. For 1, 2, 0, 3, 4, 5, 6, 7, 8 the result is 6.
        const int correctBefore =
            static_cast<int>(std::count_if(grid->GridList.begin(), grid->GridList.end(),
                                           [&, p = 0](int t) mutable { return t == p++; }));
        // A tile's number is also its home position, so the tile serves as the drag's target.
        DragPosition(from, tile);
        ++drags;
        EXPECT_EQ(grid->GridList[static_cast<std::size_t>(tile)], tile) << "the tile is home";
        const int correctAfter =
            static_cast<int>(std::count_if(grid->GridList.begin(), grid->GridList.end(),
                                           [&, p = 0](int t) mutable { return t == p++; }));
        EXPECT_GT(correctAfter, correctBefore);
    }
    EXPECT_GT(grid->PanelMoveCount, 0);
    ExpectSolvedScene();
}

TEST_F(GridPlay, AQuickTwoPointDragMovesThePressedTile) {
    // A press and one move straight onto another tile: the drag starts on that move, with the
    // pointer already over the other tile; the pressed tile is the one that goes.
    struct Case {
        const char* name;
        std::uint64_t seed;
        int steps;
    };
    for (const Case& c : {Case{"one move", 11, 1}, Case{"one move", 4, 1}, Case{"two moves", 7, 2},
                          Case{"far, one move", 23, 1}}) {
        SCOPED_TRACE(c.name);
        NewGame(3, 3, 0, c.seed);
        int from = 0;
        while (grid->IsPanelCorrect(from))
            ++from;
        // The tile is noted before the drag, since afterwards the position holds another one.
        const int tile = grid->GridList[static_cast<std::size_t>(from)];
        DragPosition(from, tile, c.steps);
        EXPECT_EQ(grid->GridList[static_cast<std::size_t>(tile)], tile) << "the pressed tile";
    }
}

TEST_F(GridPlay, AQuickDragFromACorrectTileMovesNothing) {
    // Nine is one past the last position and stands for not found. Seeds are tried until a shuffle
    // leaves some tile in its place.
    int fixed = 9;
    for (std::uint64_t seed = 1; seed < 60 && fixed == 9; ++seed) {
        NewGame(3, 3, 0, seed);
        fixed = 0;
        while (fixed < 9 && !grid->IsPanelCorrect(fixed))
            ++fixed;
    }
    ASSERT_LT(fixed, 9) << "a shuffle that leaves a tile in its place";
    int other = 0;
    while (grid->IsPanelCorrect(other))
        ++other;
    const std::vector<int> before = grid->GridList;
    // With a single step the pointer is already over a misplaced, movable tile when the drag
    // starts. Picking the tile under the pointer at that moment, and not the pressed one, would
    // change the list.
    DragPosition(fixed, other, 1);
    EXPECT_EQ(grid->GridList, before) << "a tile in its place is stuck, whatever lies under the "
                                         "pointer when the drag begins";
}

TEST_F(GridPlay, TheMarkersStandOnThePointerAndOnTheDraggedTileKeepingItsOffset) {
    ASSERT_TRUE(grid->TLSprite && grid->BRSprite);
    const auto at = [](engine::Object* o) {
        const engine::Vec3 p = o->WorldPosition();
        return engine::Vec2{p.x, p.y};
    };
    NewGame(3, 3, 0, 11);
    int from = 0;
    while (grid->IsPanelCorrect(from))
        ++from;
    // Pressed off the tile's centre: the tile keeps the offset from the pointer it was pressed
    // with, from the drag's start (the first move out of the still circle) on, and never
    // jumps to the pointer.
    const engine::Vec2 corner = grid->GetPanelScreenTopLeft(from);
    // The clip fills the screen, so a tile is 640 by 360 pixels and the press lies 160 and 120
    // pixels from its corner. A tile that snapped its centre or corner to the pointer would fail
    // the checks below.
    const engine::Vec2 press{corner.x + grid->GetPanelScreenWidth() / 4,
                             corner.y + grid->GetPanelScreenHeight() / 3};
    engine::Input::PointerDown(0, press);
    h.RunFrames(1);
    for (int i = 1; i <= 4; ++i) {
        // The first step is about 36 pixels long, enough to leave the still circle. From then on
        // the BR marker must be on the pointer and the TL marker must keep the distance between
        // corner and press.
        const engine::Vec2 p{press.x + 30.0f * i, press.y + 20.0f * i};
        engine::Input::PointerMove(0, p);
        h.RunFrames(1);
        EXPECT_NEAR(at(grid->BRSprite).x, p.x, 1e-3);
        EXPECT_NEAR(at(grid->BRSprite).y, p.y, 1e-3);
        EXPECT_NEAR(at(grid->TLSprite).x - p.x, corner.x - press.x, 1e-3) << i;
        EXPECT_NEAR(at(grid->TLSprite).y - p.y, corner.y - press.y, 1e-3) << i;
    }
    engine::Input::PointerUp(0, {press.x + 120, press.y + 80});
    h.RunFrames(1);
    Idle();

    NewGame(3, 3, 1, 5);
    const engine::Vec2 tap = grid->GetPanelScreenCenter(4);
    h.Tap(tap);
    EXPECT_NEAR(at(grid->BRSprite).x, tap.x, 1e-3) << "a tap moves the pointer marker too";
    EXPECT_NEAR(at(grid->BRSprite).y, tap.y, 1e-3);
    Idle();
}

TEST_F(GridPlay, ATappedCorrectTileStaysAndAStillPressMovesNothing) {
    NewGame(3, 3, 0, 5);
    int correct = -1;
    for (int p = 0; p < grid->TileCount(); ++p)
        if (grid->IsPanelCorrect(p))
            correct = p;
    const auto before = grid->GridList;
    // The shuffle may leave no tile at home, in which case this half is skipped. The modulo turns
    // the neighbour of position 8 into position 0.
    if (correct >= 0)
        DragPosition(correct, (correct + 1) % 9);
    EXPECT_EQ(grid->GridList, before) << "a tile in its place cannot be dragged";
    int wrong = 0;
    while (grid->IsPanelCorrect(wrong))
        ++wrong;
    TapPosition(wrong);
    EXPECT_EQ(grid->GridList, before) << "a press without a drag moves nothing";
}

TEST_F(GridPlay, TraditionalEasySolvedByTapsIntoTheBlank) {
    NewGame(3, 3, 1, 3);
    ASSERT_EQ(grid->ActiveInput, MZGridProperties::GridInput::TradEasy);
    for (int taps = 0; !grid->Finished() && taps < 40; ++taps) {
        const int blank = grid->BlankTile1;
        int target = -1;
        // With the blank at position 4 and tile 4 at position 7, a tap on 7 sends tile 4 home and
        // moves the blank to 7. A blank at 0 is in its own place and has no tile to call for, so
        // the first misplaced tile is tapped to bring it out again.
        if (blank != 0) {
            target = grid->GridListLoc[static_cast<std::size_t>(blank)];
        } else {
            for (int p = 1; p < grid->TileCount(); ++p)
                if (!grid->IsPanelCorrect(p)) {
                    target = p;
                    break;
                }
        }
        TapPosition(target);
        EXPECT_EQ(grid->BlankTile1, target) << "the blank went where the tile was";
    }
    ExpectSolvedScene();
}

TEST_F(GridPlay, TraditionalSolvedBySlidesAndADiagonalTapDoesNothing) {
    for (int type : {2, 3}) {
        SCOPED_TRACE(type == 2 ? "traditional" : "traditional plus");
        NewGame(3, 2, type, 21 + static_cast<std::uint64_t>(type));
        ASSERT_EQ(grid->ActiveInput, MZGridProperties::GridInput::TradEasy);
        // A tile diagonal to the blank (position 4 from the blank at 0).
        const auto before = grid->GridList;
        TapPosition(4);
        EXPECT_EQ(grid->GridList, before);
        // The search works on the list as it stands after the ignored tap and returns the
        // positions to tap, in order, for rows of three. An empty answer would leave nothing to
        // play, so it fails here.
        const std::vector<int> taps = SlidesToSolve(grid->GridList, 3);
        ASSERT_FALSE(taps.empty());
        for (int p : taps)
            TapPosition(p);
        // The count also shows that the diagonal tap was not taken for a move.
        EXPECT_EQ(grid->PanelMoveCount, static_cast<int>(taps.size()));
        ExpectSolvedScene();
        // Both flags live in the global game log. Left set, they would let the second game type
        // pass its check for a solved scene without being solved.
        App::GL->finished = App::GL->FinishEvent = false;
    }
}

TEST_F(GridPlay, QuickTapsAreQueuedAndPlayedInTurn) {
    NewGame(3, 3, 1, 8);
    const engine::Vec2 a = grid->GetPanelScreenCenter(4);
    const engine::Vec2 b = grid->GetPanelScreenCenter(8);
    h.Tap(a);
    h.Tap(b);  // while the first slide runs
    EXPECT_TRUE(grid->Moving());
    Idle();
    EXPECT_EQ(grid->BlankTile1, 8);
    // The blank would end at 8 even if the first tap had been lost; the count of two proves that
    // both were played.
    EXPECT_EQ(grid->PanelMoveCount, 2);
}

TEST_F(GridPlay, TheOptionsDialogStartsANewGame) {
    // The dialog service's "Game Options" (the menu's Options button opens the scene's own
    // options panel, tested with the panel).
    auto* dialogs = engine::FindFirst<DialogDisplay>();
    ASSERT_TRUE(dialogs);
    dialogs->DisplayMoszelDialog();
    h.RunFor(1);  // the dialog's opening animation
    ASSERT_TRUE(uit::Press("Start New Game"));
    // The new game is set up over the next frames, not inside the button press.
    h.RunFrames(2);
    EXPECT_TRUE(grid->ApplyGridEffect);
    EXPECT_EQ(grid->TileCount(), 9);
    EXPECT_FALSE(grid->Finished()) << "a shuffled grid";
    EXPECT_EQ(grid->ActiveInput, MZGridProperties::GridInput::Jigsaw);
    EXPECT_TRUE(uit::Find("ClickCanvas"));

    // The effect's values of the frame follow the grid.
    auto* effect = engine::FindFirst<MoszelShaderControl>();
    ASSERT_TRUE(effect && effect->enabled());
    h.RunFrames(1);
    EXPECT_EQ(effect->pass, 0);
    EXPECT_EQ(effect->Parameters.at("_XCount"), std::vector<float>{3});
    for (int p = 0; p < 9; ++p)
        EXPECT_FLOAT_EQ(effect->Parameters.at("_Xoffset")[static_cast<std::size_t>(p)],
                        grid->GSP.XOffsetarray[static_cast<std::size_t>(p)]);
    EXPECT_EQ(effect->Parameters.at("_ColorMulti")[0], 1);
    int wrong = 0;
    while (grid->IsPanelCorrect(wrong))
        ++wrong;
    // The panel is lifted directly, without the pointer, so that it stays up while the effect's
    // values are read. Lifting it takes the effect from pass 0 to pass 2.
    grid->SetInitMovePanel(wrong, grid->GetPanelScreenCenter(wrong));
    h.RunFrames(1);
    EXPECT_EQ(effect->pass, 2) << "the moving panel travels";
    EXPECT_EQ(effect->Parameters.at("UseMovingPanel"), std::vector<float>{1});
    // The array's length is not the tile count: it has 204 entries though the grid has nine tiles.
    EXPECT_EQ(effect->Parameters.at("MovePanelarray").size(), 204u);
}

TEST_F(GridPlay, EachTileImageShowsTheVideoRegionOfItsTile) {
    NewGame(3, 3, 0, 4);
    h.RunFrames(1);
    auto* view = engine::FindFirst<TileGridView>();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->Tiles().size(), 9u);
    const auto list = engine::ui::CollectDrawList();
    int drawn = 0;
    for (const auto& c : list)
        if (c.name.starts_with("Tile")) {
            ++drawn;
            EXPECT_EQ(c.texture, view->texture);
        }
    EXPECT_EQ(drawn, 9);
    EXPECT_FALSE(view->VideoImage->enabled()) << "the tiles stand in for the video";
    for (int p = 0; p < 9; ++p) {
        SCOPED_TRACE(p);
        const engine::ui::Image& tile = *view->Tiles()[static_cast<std::size_t>(p)];
        // The place on screen comes from the position and the picture from the tile lying there.
        // Tile 5 is in column 2 of row 1, so its region starts at 2/3 and 1/3; the row needs the
        // integer division before the cast.
        const int home = grid->GridList[static_cast<std::size_t>(p)];
        EXPECT_NEAR(tile.uvRect.x, static_cast<float>(home % 3) / 3, 1e-5);
        EXPECT_NEAR(tile.uvRect.y, static_cast<float>(home / 3) / 3, 1e-5);
        EXPECT_NEAR(tile.uvRect.width, 1.0f / 3, 1e-6);
        const engine::ui::Rect at = engine::ui::RectOf(tile.object())->screenRect();
        const engine::Vec2 corner = grid->GetPanelScreenTopLeft(p);
        EXPECT_NEAR(at.x, corner.x, 0.5);
        EXPECT_NEAR(at.y, corner.y, 0.5);
        EXPECT_NEAR(at.width, grid->GetPanelScreenWidth(), 0.5);
    }
    // Solved, the video shows whole again.
    for (int p = 0; p < 9; ++p)
        grid->SwitchPanels(p, grid->GridListLoc[static_cast<std::size_t>(p)]);
    // Going up through the positions, each swap fetches tile p to position p and leaves the lower
    // ones alone. The swaps bypass the pointer, so the end of the game is asked for explicitly.
    ASSERT_TRUE(grid->CheckFinished());
    h.RunFrames(1);
    EXPECT_TRUE(view->VideoImage->enabled());
    EXPECT_FALSE(view->Tiles()[0]->object()->activeSelf());
}

TEST_F(GridPlay, TheCutOffWipesThePuzzleOpenAndShutAcrossTheVideo) {
    NewGame(3, 3, 0, 4);
    auto* view = engine::FindFirst<TileGridView>();
    ASSERT_TRUE(view);
    const float width = static_cast<float>(engine::Screen::width());
    const auto shown = [&] {
        int n = 0;
        for (const auto& tile : view->Tiles())
            n += tile->object()->activeSelf() ? 1 : 0;
        return n;
    };
    struct Case {
        float cutoff;
        int tiles;
        bool video;
    };
    // The 16:9 clip fills the 16:9 screen: the line runs from its left edge to its right.
    for (const Case& c :
         {Case{0, 9, false}, Case{0.5f, 6, true}, Case{0.9f, 3, true}, Case{1, 0, true}}) {
        // The columns start at 0, 640 and 1280 pixels. A cut-off of 0.5 puts the line at 960,
        // which hides the left column and halves the middle one, leaving six tiles; 0.9 puts it at
        // 1728 and leaves the right column with 192 pixels of its width.
        SCOPED_TRACE(c.cutoff);
        grid->GSP.XCutoff = c.cutoff;
        h.RunFrames(1);
        EXPECT_EQ(shown(), c.tiles);
        EXPECT_EQ(view->VideoImage->enabled(), c.video) << "the plain video left of the line";
        for (int p = 0; p < 9; ++p) {
            const engine::ui::Image& tile = *view->Tiles()[static_cast<std::size_t>(p)];
            if (!tile.object()->activeSelf())
                continue;
            const engine::ui::Rect at = engine::ui::RectOf(tile.object())->screenRect();
            // A tile crossed by the line starts at the line, while its right edge stays where it
            // was.
            const float left = std::max(grid->GetPanelScreenTopLeft(p).x, c.cutoff * width);
            EXPECT_NEAR(at.x, left, 0.5) << p;
            EXPECT_NEAR(at.xMax(), grid->GetPanelScreenTopLeft(p).x + grid->GetPanelScreenWidth(),
                        0.5);
            // The part of the picture follows the part of the tile left.
            const int home = grid->GridList[static_cast<std::size_t>(p)];
            EXPECT_NEAR(tile.uvRect.x + tile.uvRect.width, static_cast<float>(home % 3 + 1) / 3,
                        1e-4);
            // Picture and tile must shrink by the same share, or the video would look squeezed: at
            // 0.5 the middle column keeps 320 of 640 pixels, and its region is half of a third
            // wide.
            EXPECT_NEAR(tile.uvRect.width * 3, at.width / grid->GetPanelScreenWidth(), 1e-3);
        }
    }
}

TEST(OlderTrackClick, AReleaseOutsideTheVideoEndsTheDrag) {
    engine::testing::Harness h;
    engine::Screen::Set(1920, 1080, 96);
    DrawObjects::ScrResChged();
    engine::Object* o = engine::Object::Create("Grid");
    auto* grid = o->AddComponent<MZGridProperties>();
    auto* click = o->AddComponent<MZTrackClick>();
    h.RunFrames(1);
    grid->MZGP.GameType = 0;
    ASSERT_TRUE(grid->InitGrid(grid->MZGP));
    grid->SwitchGridEffect(true);
    engine::ui::PointerEventData e;
    e.position = grid->GetPanelScreenCenter(4);
    click->OnPointerDown(e);
    // Without this check the later one could pass on a drag that never began.
    ASSERT_TRUE(click->beingDragged);
    e.position = {-10, -10};
    click->OnPointerUp(e);
    EXPECT_FALSE(click->beingDragged);
    // The drag flag drops at the release, but the tile still travels back, so the panel's ID is
    // read once the grid is idle.
    ASSERT_TRUE(h.RunUntil([&] { return !grid->Moving(); }, 2)) << "the tile went back";
    EXPECT_EQ(grid->MovingPanelID, -1);
}

}  // namespace
