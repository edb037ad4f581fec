// The developer gesture on recorded pointer paths: a circle is recognised; a straight or
// back-and-forth stroke, a small circle, a lifted button and a player without setup access
// are not.
#include "devtools/gesture_control.h"
#include "core/app/app.h"
#include "core/player/user_settings.h"
#include "engine/core/device.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/testing/harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using Path = std::vector<Vec2>;

constexpr double kPi = 3.14159265358979;

// Gives steps + 1 points, so a full turn ends on the point it began at: 60 steps make 61 points, 6
// degrees apart. steps must be above zero, as it is a divisor.
Path Arc(Vec2 centre, float radius, double turns, int steps) {
    Path p;
    for (int i = 0; i <= steps; ++i) {
        // The product is a double before it is divided, so i / steps is not cut to a whole number.
        const double a = 2 * kPi * turns * i / steps;
        p.push_back({centre.x + radius * static_cast<float>(std::cos(a)),
                     centre.y + radius * static_cast<float>(std::sin(a))});
    }
    return p;
}

Path Line(Vec2 from, Vec2 to, int steps) {
    Path p;
    for (int i = 0; i <= steps; ++i) {
        // Without the cast the division would be between ints, and t would stay 0 until the last
        // step.
        const float t = static_cast<float>(i) / steps;
        p.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    return p;
}

// Each test gets a fresh user with setup access and a fresh component. The access has to be set
// before the frame that the constructor runs. gesture is a plain pointer that the fixture does not
// delete.
class Gesture : public ::testing::Test {
  protected:
    Gesture() {
        App::US = std::make_shared<UserSettings>();
        App::US->AllowSetupAccess = true;
        gesture = engine::Object::Create("Gestures")->AddComponent<GestureControl>();
        h.RunFrames(1);
    }
    // Draws the path with the mouse button held, one point a frame; the most circles seen.
    int Draw(const Path& path, bool release = false) {
        int most = 0;
        engine::Input::PointerDown(engine::Input::kMouse, path.front());
        h.RunFrames(1);
        for (const Vec2& p : path) {
            engine::Input::PointerMove(engine::Input::kMouse, p);
            h.RunFrames(1);
            // Read after each frame, because the count at the end of the path would not show a
            // higher one reached on the way.
            most = std::max(most, gesture->gestureCount);
        }
        if (release) {
            engine::Input::PointerUp(engine::Input::kMouse, path.back());
            h.RunFrames(1);
        }
        return most;
    }

    engine::testing::Harness h;
    GestureControl* gesture = nullptr;
};

TEST_F(Gesture, ACircleIsRecognisedAndEmptiesThePath) {
    const Vec2 centre{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
    EXPECT_EQ(Draw(Arc(centre, 150, 1, 60)), 1);
    // The circle fed in 61 points over as many frames, so fewer than 60 left means that the path
    // was cut down when the circle was recognised.
    EXPECT_LT(gesture->gestureDetector.size(), 60u);
    // Releasing the button starts the count again.
    Draw(Arc(centre, 150, 0.25, 15), true);
    EXPECT_EQ(gesture->gestureCount, 0);
    EXPECT_TRUE(gesture->gestureDetector.empty());
}

TEST_F(Gesture, NearMissesAreRefused) {
    const Vec2 centre{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
    const float w = static_cast<float>(engine::Screen::width());
    struct Case {
        const char* name;
        std::function<Path()> path;
    };
    const std::vector<Case> cases{
        {"a straight stroke",
         [&] {
             return Line({20, centre.y}, {w - 20, centre.y}, 80);
         }},
        {"a back-and-forth stroke",
         [&] {
             // Out and back are 31 points each, so the turning point appears twice in a row.
             Path p = Line({centre.x - 200, centre.y}, {centre.x + 200, centre.y}, 30);
             const Path back = Line({centre.x + 200, centre.y}, {centre.x - 200, centre.y}, 30);
             p.insert(p.end(), back.begin(), back.end());
             return p;
         }},
        {"a small circle", [&] { return Arc(centre, 40, 1, 20); }},
        {"a held finger", [&] { return Path(40, centre); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one component. Releasing the button ends each stroke, so that its points
        // do not count towards the next case.
        EXPECT_EQ(Draw(c.path(), true), 0);
    }
}

TEST_F(Gesture, WithoutSetupAccessNothingIsSampled) {
    App::US->AllowSetupAccess = false;
    const Vec2 centre{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
    // This is the same circle that counts as 1 in the first test, so the access flag alone makes
    // the difference.
    EXPECT_EQ(Draw(Arc(centre, 150, 1, 60)), 0);
    EXPECT_TRUE(gesture->gestureDetector.empty());
}

}  // namespace
