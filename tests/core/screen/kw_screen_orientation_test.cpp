/*
 * Checks how the four screen orientations are reduced to portrait or landscape and how the layout
 * follows. A rotation reaches KWScreenOrientationManager, which first updates its static
 * CurrentScreenOrientation and then sends REDRAWGRID and ORIENTCHANGE through the EventManager.
 * CanvasOrientScaler picks a layout for its canvas scaler and grid, and OrientScalerValues writes
 * such a set of numbers into the two parts. The orientation, the app state and the device info are
 * static, so the fixture cleans them on both sides of a test.
 */
#include "core/screen/kw_screen_orientation.h"

#include "core/app/app.h"
#include "core/app/event_manager.h"
#include "core/screen/canvas_orient_scaler.h"
#include "core/screen/orient_scaler_values.h"
#include "engine/core/device.h"
#include "engine/core/object.h"
#include "engine/core/orientation.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/grid_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using engine::Object;
using engine::Orientation;
using engine::Screen;
using engine::ScreenOrientation;

class OrientationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Clean();
        // The event bus is created before the manager, so it is already there when the manager
        // wakes.
        Object::Create("Bus")->AddComponent<EventManager>();
        manager = Object::Create("Orientation")->AddComponent<KWScreenOrientationManager>();
    }
    void TearDown() override { Clean(); }
    static void Clean() {
        App::ResetClassState();
        engine::Device::Reset();
        // Put back by hand because it is static: the last test's orientation would otherwise carry
        // over, and the first test expects to start from Unknown.
        KWScreenOrientationManager::CurrentScreenOrientation = KWScreenOrientation::Unknown;
    }
    // The order of the four flags is the one the expected arrays in RotationPermissions use;
    // change both together.
    static std::array<bool, 4> Allowed() {
        return {Orientation::IsAllowed(ScreenOrientation::Portrait),
                Orientation::IsAllowed(ScreenOrientation::PortraitUpsideDown),
                Orientation::IsAllowed(ScreenOrientation::LandscapeLeft),
                Orientation::IsAllowed(ScreenOrientation::LandscapeRight)};
    }

    engine::testing::Harness h;
    // Owned by its object, so it must not be used once a test has destroyed that object.
    KWScreenOrientationManager* manager = nullptr;
};

TEST_F(OrientationTest, ARotationRedrawsTheGridBeforeTellingTheLayouts) {
    std::vector<std::pair<std::string, KWScreenOrientation>> heard;
    for (std::string_view name : {EventManager::ORIENTCHANGE, EventManager::REDRAWGRID})
        EventManager::StartListening(name, {this, std::string(name)}, [&heard, name] {
            // Stores the orientation as it stands during the event, which shows that the manager
            // updates it before the first of the two events goes out.
            heard.emplace_back(name, KWScreenOrientationManager::CurrentScreenOrientation);
        });
    // Creating the manager is not enough to set the orientation; it takes a rotation or an
    // explicit call.
    EXPECT_EQ(KWScreenOrientationManager::CurrentScreenOrientation, KWScreenOrientation::Unknown);

    ASSERT_TRUE(Orientation::Rotate(ScreenOrientation::Portrait));
    using P = std::pair<std::string, KWScreenOrientation>;
    EXPECT_EQ(heard, (std::vector<P>{{"REDRAWGRID", KWScreenOrientation::Portrait},
                                     {"ORIENTCHANGE", KWScreenOrientation::Portrait}}));
    Orientation::Rotate(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(KWScreenOrientationManager::CurrentScreenOrientation, KWScreenOrientation::Landscape);
    // Two events for each of the two rotations.
    EXPECT_EQ(heard.size(), 4u);

    // A destroyed manager no longer reacts.
    engine::Destroy(manager->object());
    // Gives the engine a frame to carry out the destroy. The rotation after it is a real change
    // from landscape to portrait, so a manager still listening would raise the count to 6.
    h.RunFrames(1);
    Orientation::Rotate(ScreenOrientation::Portrait);
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(OrientationTest, BothSidesOfAnAxisGiveTheSameOrientation) {
    const std::pair<ScreenOrientation, KWScreenOrientation> cases[] = {
        {ScreenOrientation::Portrait, KWScreenOrientation::Portrait},
        {ScreenOrientation::PortraitUpsideDown, KWScreenOrientation::Portrait},
        {ScreenOrientation::LandscapeLeft, KWScreenOrientation::Landscape},
        {ScreenOrientation::LandscapeRight, KWScreenOrientation::Landscape},
    };
    for (const auto& [screen, kw] : cases) {
        Screen::SetOrientation(screen);
        // Asks for the update directly, so this test does not depend on the rotation event.
        KWScreenOrientationManager::SetCurrentScreenOrientation();
        EXPECT_EQ(KWScreenOrientationManager::CurrentScreenOrientation, kw)
            << static_cast<int>(screen);
    }
}

TEST_F(OrientationTest, RotationPermissions) {
    using A = std::array<bool, 4>;  // portrait, upside down, landscape left, right
    struct Case {
        const char* what;
        ScreenOrientation screen;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*apply)();
        A allowed;
    };
    const Case cases[] = {
        {"full", ScreenOrientation::LandscapeLeft,
         [] { KWScreenOrientationManager::SetScreenFullRotation(); }, A{true, true, true, true}},
        {"landscape only", ScreenOrientation::LandscapeLeft,
         [] { KWScreenOrientationManager::ForceScreenRotationOnly(true); },
         A{false, false, true, true}},
        {"portrait only", ScreenOrientation::Portrait,
         [] { KWScreenOrientationManager::ForceScreenRotationOnly(false); },
         A{true, true, false, false}},
        {"none", ScreenOrientation::LandscapeLeft,
         [] { KWScreenOrientationManager::SetScreenRotation(false, false); },
         A{false, false, false, false}},
        {"same: upside down", ScreenOrientation::PortraitUpsideDown,
         [] { KWScreenOrientationManager::ForceSameScreenRotationOnly(); },
         A{false, true, false, false}},
        {"same: landscape right", ScreenOrientation::LandscapeRight,
         [] { KWScreenOrientationManager::ForceSameScreenRotationOnly(); },
         A{false, false, false, true}},
    };
    for (const auto& c : cases) {
        // The permissions left by the previous row could block the turn to this row's screen:
        // after "none", for instance, no side is allowed. Everything is opened up before rotating.
        KWScreenOrientationManager::SetScreenFullRotation();
        Orientation::Rotate(c.screen);
        c.apply();
        EXPECT_EQ(Allowed(), c.allowed) << c.what;
        EXPECT_EQ(Screen::orientation(), c.screen) << c.what;  // a permitted screen stays
    }
    // Forcing landscape on a portrait screen turns it.
    KWScreenOrientationManager::SetScreenFullRotation();
    // The last row left only landscape right allowed, so portrait needed the full rotation set
    // just before.
    Orientation::Rotate(ScreenOrientation::Portrait);
    KWScreenOrientationManager::ForceScreenRotationOnly(true);
    EXPECT_EQ(KWScreenOrientationManager::CurrentScreenOrientation, KWScreenOrientation::Landscape);
}

TEST(OrientScalerValuesTest, MinusOneLeavesAValueUnchanged) {
    struct Case {
        const char* what;
        // In order: reference width and height, match, cell width and height, columns.
        OrientScalerValues values;
        engine::Vec2 reference;
        float match;
        engine::Vec2 cell;
        int columns;
    };
    // Width and height count only as a pair. A lone reference width of 1024 leaves 800 by 600 as
    // it was, and a lone cell height of 50 leaves the cells at 100 by 100. Match and columns stand
    // on their own.
    const Case cases[] = {
        {"all -1", {}, {800, 600}, 0.25f, {100, 100}, 2},
        {"only the reference width", {1024, -1, -1, -1, -1, -1}, {800, 600}, 0.25f, {100, 100}, 2},
        {"reference and match", {1024, 768, 1, -1, -1, -1}, {1024, 768}, 1, {100, 100}, 2},
        {"only the cell height", {-1, -1, -1, -1, 50, -1}, {800, 600}, 0.25f, {100, 100}, 2},
        {"cells and columns", {-1, -1, -1, 300, 50, 3}, {800, 600}, 0.25f, {300, 50}, 3},
    };
    for (const auto& c : cases) {
        engine::ui::CanvasScaler scaler;
        scaler.referenceResolution = {800, 600};
        scaler.matchWidthOrHeight = 0.25f;
        // Not set up here: the 100 by 100 cells and 2 columns expected by most rows are the grid's
        // own defaults.
        engine::ui::GridLayout grid;
        c.values.SetDetails(&scaler, &grid);
        EXPECT_EQ(scaler.referenceResolution.x, c.reference.x) << c.what;
        EXPECT_EQ(scaler.referenceResolution.y, c.reference.y) << c.what;
        EXPECT_EQ(scaler.matchWidthOrHeight, c.match) << c.what;
        EXPECT_EQ(grid.cellSize.x, c.cell.x) << c.what;
        EXPECT_EQ(grid.cellSize.y, c.cell.y) << c.what;
        EXPECT_EQ(grid.constraintCount, c.columns) << c.what;
        c.values.SetDetails(nullptr, nullptr);  // either part may be missing
    }
}

// Adds a dialog canvas with a grid to the orientation fixture. The tests tell which layout was
// applied by the width of the grid's cells.
class CanvasOrientScalerTest : public OrientationTest {
  protected:
    // The canvas scaler and the grid must exist first, since the component receives both when it
    // is added. It applies a layout during that call: the tests check the grid straight
    // afterwards, without running a frame.
    CanvasOrientScaler* MakeScaler() {
        auto* canvas = Object::Create("DialogCanvas");
        scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
        grid = Object::Create("Grid", canvas)->AddComponent<engine::ui::GridLayout>();
        return canvas->AddComponent<CanvasOrientScaler>(scaler, grid);
    }
    // 538 and 907 are whole numbers that a float holds exactly, so comparing with == works.
    bool PortraitLayout() const { return grid->cellSize.x == 538; }
    bool LandscapeLayout() const { return grid->cellSize.x == 907; }

    engine::ui::CanvasScaler* scaler = nullptr;
    engine::ui::GridLayout* grid = nullptr;
};

TEST_F(CanvasOrientScalerTest, AppliesTheLandscapeLayoutWhenItWakesAndFollowsRotations) {
    auto* component = MakeScaler();
    EXPECT_TRUE(LandscapeLayout());  // the orientation is not known yet
    // Until a rotation has been seen the orientation is Unknown, and that is treated like
    // landscape.
    EXPECT_FLOAT_EQ(grid->cellSize.y, 81);
    EXPECT_EQ(grid->constraintCount, 1);
    EXPECT_FLOAT_EQ(scaler->referenceResolution.x, 800);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.5f);

    Orientation::Rotate(ScreenOrientation::Portrait);
    // The layout is applied within the Rotate call; no frame has to run first.
    EXPECT_TRUE(PortraitLayout());
    EXPECT_FLOAT_EQ(grid->cellSize.y, 73.6f);
    Orientation::Rotate(ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(LandscapeLayout());

    // Destroyed, it stops listening.
    engine::Destroy(component);
    // Only the component is destroyed, so the grid is still there to be read. It keeps its
    // landscape cells although the screen turns to portrait.
    h.RunFrames(1);
    Orientation::Rotate(ScreenOrientation::Portrait);
    EXPECT_TRUE(LandscapeLayout());
}

TEST_F(CanvasOrientScalerTest, LargePortraitScreensKeepTheLandscapeLayout) {
    struct Case {
        float maxInches;
        int width, height, dpi;  // portrait screens
        bool portraitLayout;
    };
    // The size is the diagonal in pixels divided by the dpi. 720 by 1280 gives about 1469 / 200 =
    // 7.3 inches, within the limit of 10. 1536 by 2048 gives 2560 / 100 = 25.6, which is over 10
    // but within 26.
    const Case cases[] = {
        {9999, 1536, 2048, 100, true},  // the default: every portrait screen
        {10, 720, 1280, 200, true},     // a 7.3 inch phone
        {10, 1536, 2048, 100, false},   // a 25.6 inch screen
        {26, 1536, 2048, 100, true},
    };
    MakeScaler();
    for (const auto& c : cases) {
        // Set before the resize, because the limit is read when the layout is chosen.
        App::CSI->ShopDialogPortraitMaxSizeInches = c.maxInches;
        Orientation::Resize(c.width, c.height, static_cast<float>(c.dpi));
        // Makes sure the screen counts as portrait, so that a landscape layout can only come from
        // the size limit.
        ASSERT_EQ(KWScreenOrientationManager::CurrentScreenOrientation,
                  KWScreenOrientation::Portrait);
        EXPECT_EQ(PortraitLayout(), c.portraitLayout) << c.maxInches << " " << c.width;
        // Goes back to landscape, so that the next row is again a turn to portrait and not a
        // resize between two portrait screens.
        Orientation::Resize(1280, 720, 96);
    }
}

}  // namespace
