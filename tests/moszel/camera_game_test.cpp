// layers: also data app (the scene runs on the content loader and services app/ installs)
// The camera game on FFmpeg's generated test sources standing in for two cameras of the
// headless backend: the live picture on the camera surface, the tiles cut from it, the next
// camera with the tiles following its picture, fill screen from the game's options, the
// options panel's camera toggles; and without a camera the surface says so.
#include "data/content/current_game.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "moszel/cam_view.h"
#include "moszel/tile_grid_view.h"
#include "moszel/vd_options_panel.h"
#include "play/draw_objects.h"
#include "tests/moszel/moszel_menu_env.h"

namespace moszel_test {
namespace {

namespace uit = engine::ui::testing;

// The two sources differ in size, 320x240 against 160x120, so the width of a picture alone tells
// which camera it came from; Picture() relies on that. Both are 4:3, so the frame on the screen
// keeps its shape when the camera changes.
const engine::CameraDevice kBars{"Bars", "lavfi", "testsrc=size=320x240:rate=25"};
const engine::CameraDevice kSmall{"Small", "lavfi", "testsrc2=size=160x120:rate=25"};

// Fixture with two cameras. A test that wants other devices changes the backend's list before
// Start(), because the scene takes its camera while it loads. The pointers used by the helpers are
// filled by Start() and mean nothing earlier.
class CameraGame : public MoszelMenuEnv {
  protected:
    // The order counts: camera number 0 is kBars and 1 is kSmall, which the tests compare with
    // DefCam() and the CamTog index.
    CameraGame() { h.backend().cameraDevices() = {kBars, kSmall}; }
    // The main menu's camera entry, up to the in-scene menu.
    void Start() {
        App::LoadMoszelAddNew(static_cast<int>(CurrentGame::CGLoadType::MZCam), false);
        ASSERT_TRUE(h.RunUntil([] { return engine::Scenes::IsLoaded(kMoszelSceneName); }, 10));
        controller = engine::FindFirst<MoszelMainController>();
        // The pointer is tested first, so a scene without a controller ends in a failed wait and
        // not in a crash.
        ASSERT_TRUE(h.RunUntil(
            [&] { return controller && controller->Initialised == GMProgressStatus::Finished; },
            10));
        // Looked up only once the controller has finished. ASSERT needs a void function, so the
        // finds go into fields instead of being returned.
        grid = engine::FindFirst<MZGridProperties>();
        menu = engine::FindFirst<MZMenuControl>();
        camera = engine::FindFirst<CamView>();
        ASSERT_TRUE(grid && menu && camera);
    }
    // Waits for the camera's pictures of this width.
    bool Picture(float width) {
        // A frame count above zero does not say whose frames they are, so after a switch the width
        // must match too.
        return h.RunUntilWorkDone(
            [&] { return camera->feed().FramesShown() > 0 && camera->Resolution().x == width; });
    }
    bool Shown(const char* name) { return uit::Find(name) != nullptr; }
    engine::ui::Image* CameraPicture() {
        return uit::FindComponent<engine::ui::Image>("WebCamPicture");
    }
    // Null when VOD holds no VDOptionsPanel. It goes through menu, so Start() comes first.
    VDOptionsPanel* Options() { return dynamic_cast<VDOptionsPanel*>(menu->VOD.get()); }

    CamView* camera = nullptr;
};

// Follows the picture from the feed to the surface and on to the tiles, which must all share one
// texture; that sharing is what makes the puzzle move with the camera.
TEST_F(CameraGame, TheTilesAreCutFromTheLivePicture) {
    Start();
    // The feed's own error text is printed with a failure, so a source that does not open can be
    // told from one that is slow.
    ASSERT_TRUE(Picture(320)) << camera->feed().ErrorText();
    EXPECT_TRUE(CamView::IsPlaying);
    EXPECT_EQ(camera->feed().device(), kBars);
    EXPECT_TRUE(Shown("WebCamPlane"));
    EXPECT_FALSE(Shown("CameraMessage"));
    ASSERT_TRUE(CameraPicture());
    EXPECT_EQ(CameraPicture()->texture, camera->Texture());
    EXPECT_TRUE(Shown("MZMenuPanel"));
    EXPECT_TRUE(Shown("MZMenuPanel/SwitchCameraButton")) << "two cameras";

    NewGame();
    h.RunFrames(1);
    EXPECT_EQ(DrawObjects::OverrideVideoRes, (engine::Vec2{320, 240}));
    auto* view = engine::FindFirst<TileGridView>();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->Tiles().size(), 9u);
    for (int p = 0; p < 9; ++p) {
        SCOPED_TRACE(p);
        const engine::ui::Image& tile = *view->Tiles()[static_cast<std::size_t>(p)];
        ASSERT_TRUE(tile.object()->activeSelf());
        EXPECT_EQ(tile.texture, camera->Texture()) << "cut from the camera's picture";
        // The number of the piece lying at place p, counted along rows of three. Piece 5 is column
        // 5 % 3 = 2 and row 5 / 3 = 1, so its cut starts at u = 2/3, v = 1/3 wherever the piece
        // now lies.
        const int home = grid->GridList[static_cast<std::size_t>(p)];
        EXPECT_NEAR(tile.uvRect.x, static_cast<float>(home % 3) / 3, 1e-5);
        EXPECT_NEAR(tile.uvRect.y, static_cast<float>(home / 3) / 3, 1e-5);
        // The 4:3 picture on the 16:9 screen: the tiles stand in its frame.
        EXPECT_NEAR(grid->GetPanelScreenWidth(), 1440.0f / 3, 0.5);
    }
    // Live: the picture moves on while the puzzle is played.
    const auto version = camera->Texture()->version();
    // The version has to pass the value noted above, which shows new pictures arriving after the
    // tiles were cut.
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return camera->Texture()->version() > version; }));
}

TEST_F(CameraGame, NextCameraTakesTheOtherDeviceAndTheTilesFollowItsPicture) {
    // Fixes the first camera, so the walk 0, 1, 0 does not depend on a choice made earlier.
    MZMenuControl::SetDefCam(0);
    Start();
    ASSERT_TRUE(Picture(320));
    NewGame();
    ASSERT_TRUE(Press("GameBackButton"));
    // Gives the menu time to come back, since the switch button belongs to it.
    h.RunFor(1);
    ASSERT_TRUE(Press("SwitchCameraButton"));
    EXPECT_EQ(MZMenuControl::DefCam(), 1);
    ASSERT_TRUE(Picture(160));
    EXPECT_EQ(camera->feed().device(), kSmall);
    // The picture may arrive at the end of the wait; one more frame lets the grid take over its
    // size.
    h.RunFrames(1);
    EXPECT_EQ(DrawObjects::OverrideVideoRes, (engine::Vec2{160, 120}))
        << "the grid follows the new picture";
    EXPECT_EQ(engine::FindFirst<TileGridView>()->texture, camera->Texture());
    ASSERT_TRUE(Press("SwitchCameraButton"));
    EXPECT_EQ(MZMenuControl::DefCam(), 0) << "after the last camera, the first";
    ASSERT_TRUE(Picture(320));
    EXPECT_EQ(camera->feed().device(), kBars);
}

TEST_F(CameraGame, FillScreenFollowsTheGamesOptions) {
    Start();
    ASSERT_TRUE(Picture(320));
    // On comes first and off second, so the second round also shows that the stretched layout is
    // undone. Each round returns to the menu, because the next game is started from there.
    for (bool fill : {true, false}) {
        SCOPED_TRACE(fill);
        Options()->FillScreenTog->SetIsOn(fill);
        NewGame();
        h.RunFrames(1);
        EXPECT_EQ(CamView::FillScreen, fill);
        EXPECT_EQ(CameraPicture()->preserveAspect, !fill) << "stretched over the screen";
        // The 4:3 picture at full height is 1080 * 4 / 3 = 1440 wide, a tile of 480; filled, the
        // three columns share 1920, a tile of 640.
        EXPECT_NEAR(grid->GetPanelScreenWidth(), (fill ? 1920.0f : 1440.0f) / 3, 0.5);
        ASSERT_TRUE(Press("GameBackButton"));
        h.RunFor(1);
    }
}

TEST_F(CameraGame, TheOptionsCameraTogglesSwitchBetweenTheCameras) {
    Start();
    ASSERT_TRUE(Picture(320));
    ASSERT_TRUE(Press("OptionsButton"));
    h.RunFrames(1);
    ASSERT_TRUE(Shown("CamTog0"));
    ASSERT_TRUE(Shown("CamTog1"));
    // Only the second toggle is touched. The first must go off by itself, as the two act as one
    // choice.
    Options()->CamTog[1]->SetIsOn(true);
    ASSERT_TRUE(Picture(160));
    EXPECT_EQ(camera->feed().device(), kSmall);
    EXPECT_FALSE(Options()->CamTog[0]->isOn());
}

TEST_F(CameraGame, WithoutACameraTheSurfaceSaysSo) {
    // Replaces the fixture's list with none, before the scene looks for a camera.
    h.backend().cameraDevices().clear();
    Start();
    EXPECT_FALSE(CamView::IsPlaying);
    EXPECT_TRUE(Shown("WebCamPlane"));
    EXPECT_EQ(uit::TextOf("CameraMessage"), CamView::kNoCamera);
    EXPECT_TRUE(Shown("MZMenuPanel")) << "the menu over the camera surface";
    EXPECT_FALSE(Shown("MZMenuPanel/SwitchCameraButton"));
}

TEST_F(CameraGame, ACameraThatCannotBeShownSaysWhy) {
    // The device is listed but its path does not exist, so the failure comes from opening it and
    // not from an empty list as in the test above.
    h.backend().cameraDevices() = {{"Broken", "v4l2", "/nonexistent/video7"}};
    Start();
    // Opening fails some time after the scene is up, so the test waits for a text before it reads
    // what the text says.
    ASSERT_TRUE(h.RunUntilWorkDone([] { return !uit::TextOf("CameraMessage").empty(); }));
    EXPECT_NE(uit::TextOf("CameraMessage").find("The camera cannot be shown"), std::string::npos);
    EXPECT_NE(uit::TextOf("CameraMessage").find("Broken"), std::string::npos);
}

}  // namespace
}  // namespace moszel_test
