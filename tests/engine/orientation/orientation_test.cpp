/*
 * Checks how the screen's orientation follows rotations, permission changes, window resizes and
 * direct changes to the screen, and when listeners hear of it. Orientation and Screen are reached
 * through static calls, so their state outlasts a single test and the fixture resets Orientation
 * on both sides of each one. A listener added in SetUp logs each notification, and the tests
 * compare that log with the state afterwards. Rotate, the permission setters and Resize notify
 * before they return, while a change through Screen::Set is noticed only when a frame runs.
 */
#include "engine/core/orientation.h"
#include "engine/testing/harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Orientation;
using engine::Screen;
using SO = engine::ScreenOrientation;

// A phone held in landscape (2340 x 1080), with every notification written down together
// with the screen's state at that moment.
class OrientationTest : public ::testing::Test {
  protected:
    OrientationTest() : h(Options()) {}
    // Static, because it is called to initialise h before the fixture is fully built.
    static engine::testing::HarnessOptions Options() {
        engine::testing::HarnessOptions o;
        o.deviceProfile = "phone";
        return o;
    }
    void SetUp() override {
        // Reset also drops the listeners, so it has to come before the one added below.
        Orientation::Reset();
        engine::InstallOrientationSystem(h.engine());
        Orientation::Changed().Add([this](SO o) {
            seen.push_back(o);
            screenAtEvent.push_back(Screen::orientation());
            portraitShape.push_back(Screen::height() > Screen::width());
        });
    }
    // The listener holds a pointer to this fixture, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override { Orientation::Reset(); }

    engine::testing::Harness h;
    // Parallel lists: entries with the same index belong to the same notification.
    std::vector<SO> seen, screenAtEvent;
    std::vector<bool> portraitShape;
};

TEST_F(OrientationTest, ARotationRaisesTheChangeOnceWithTheScreenAlreadyTurned) {
    ASSERT_EQ(Orientation::current(), SO::LandscapeLeft);
    EXPECT_TRUE(Orientation::Rotate(SO::Portrait));
    // Turning to the present orientation changes nothing, returns false and notifies nobody.
    EXPECT_FALSE(Orientation::Rotate(SO::Portrait));
    // These frames give the frame system a chance to raise the change again, which it must not do.
    h.RunFrames(2);
    EXPECT_EQ(seen, std::vector<SO>{SO::Portrait});
    EXPECT_EQ(screenAtEvent, std::vector<SO>{SO::Portrait});
    EXPECT_EQ(portraitShape, std::vector<bool>{true});
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 2340);

    // Within one axis the shape stays.
    EXPECT_TRUE(Orientation::Rotate(SO::PortraitUpsideDown));
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(seen, (std::vector<SO>{SO::Portrait, SO::PortraitUpsideDown}));
}

TEST_F(OrientationTest, ARotationToADisallowedOrientationIsIgnored) {
    Orientation::SetAutorotation(false, false, true, true);
    EXPECT_FALSE(Orientation::Rotate(SO::Portrait));
    EXPECT_FALSE(Orientation::Rotate(SO::PortraitUpsideDown));
    h.RunFrames(1);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Orientation::current(), SO::LandscapeLeft);
    EXPECT_EQ(Screen::width(), 2340);
    // The device's own position is remembered even when the screen refuses to follow. That is why
    // SetAllowed below can turn the screen without another Rotate.
    EXPECT_EQ(Orientation::deviceOrientation(), SO::PortraitUpsideDown);

    // Allowing it again lets the screen follow the device.
    Orientation::SetAllowed(SO::PortraitUpsideDown, true);
    EXPECT_EQ(seen, std::vector<SO>{SO::PortraitUpsideDown});
}

struct PermissionCase {
    const char* what;
    SO start;
    bool allowed[4];  // portrait, upside down, landscape left, landscape right
    // Where the screen must end up once the permissions apply; equal to start when no turn is due.
    SO expected;
};

TEST_F(OrientationTest, NarrowedPermissionsTurnTheScreenToAnAllowedOrientation) {
    const PermissionCase cases[] = {
        {"landscape forced while in portrait",
         SO::Portrait,
         {false, false, true, true},
         SO::LandscapeLeft},
        {"portrait forced while in landscape",
         SO::LandscapeRight,
         {true, true, false, false},
         SO::Portrait},
        {"the same axis is kept",
         SO::LandscapeRight,
         {false, false, true, false},
         SO::LandscapeLeft},
        {"locked to the present orientation",
         SO::PortraitUpsideDown,
         {false, true, false, false},
         SO::PortraitUpsideDown},
        {"nothing allowed leaves the screen",
         SO::Portrait,
         {false, false, false, false},
         SO::Portrait},
    };
    for (const auto& c : cases) {
        // Drops the listener of the row before. If it stayed, one turn would be logged twice and
        // the count below would be wrong.
        Orientation::Reset();
        // Rotate returns false when the screen is already there, so the second half accepts that
        // as well.
        ASSERT_TRUE(Orientation::Rotate(c.start) || Orientation::current() == c.start) << c.what;
        Orientation::Changed().Add([this](SO o) { seen.push_back(o); });
        seen.clear();
        Orientation::SetAutorotation(c.allowed[0], c.allowed[1], c.allowed[2], c.allowed[3]);
        EXPECT_EQ(Orientation::current(), c.expected) << c.what;
        // A turn is announced exactly once, and keeping the orientation is not announced at all.
        EXPECT_EQ(seen.size(), c.expected == c.start ? 0u : 1u) << c.what;
        EXPECT_EQ(Screen::height() > Screen::width(), Orientation::IsPortrait(c.expected))
            << c.what;
    }
}

TEST_F(OrientationTest, AWindowResizeAppliesWhateverIsAllowed) {
    Orientation::SetAutorotation(false, false, true, true);
    Orientation::Resize(1080, 2340);
    EXPECT_EQ(Orientation::current(), SO::Portrait);
    // Still taller than wide, so the orientation stays Portrait and no second notification
    // follows.
    Orientation::Resize(1000, 2000);
    EXPECT_EQ(seen, std::vector<SO>{SO::Portrait});
}

TEST_F(OrientationTest, AChangeMadeStraightOnTheScreenIsRaisedByTheFrameSystem) {
    // One frame runs first, so that the change below falls between two frames.
    h.RunFrames(1);
    // 800 x 1200 is taller than wide, hence Portrait, but nothing is raised until the next frame
    // compares.
    Screen::Set(800, 1200, 0);
    EXPECT_TRUE(seen.empty());
    h.RunFrames(1);
    EXPECT_EQ(seen, std::vector<SO>{SO::Portrait});
    h.RunFrames(3);
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
