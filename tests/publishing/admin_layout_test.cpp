// The admin desk and its scene viewer laid out on a wide screen, a phone and a tablet: every
// control and panel on the screen, none over another, every caption a text for people
// (never an object name), and every control reachable by a tap at its centre.
#include "engine/core/device.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/testing.h"
#include "engine/ui/toggle.h"
#include "tests/publishing/admin_test_env.h"

#include <ostream>
#include <vector>

namespace publishing_test {
namespace {

// Each screen shape gets its own run: the size is set, the admin scene is loaded, and the canvas's
// direct children are gathered as the elements to check. Their screen rectangles are compared with
// the screen's edges and with one another, then buttons and toggles are checked for a caption and
// for a ray at their centre that ends on them. Positions are allowed half a pixel of rounding.
struct Shape {
    const char* name;
    int width, height;
};
// Found by GoogleTest through the type's namespace, so a failure names the shape instead of
// dumping its bytes.
void PrintTo(const Shape& s, std::ostream* out) {
    *out << s.name;
}

class AdminLayout : public ::testing::TestWithParam<Shape> {
  protected:
    void SetUp() override {
        // Set before the scene is loaded, so that the desk is built and laid out for this size.
        engine::Screen::Set(GetParam().width, GetParam().height, 160);
        h.Register(kAdminSceneName, BuildAdminScene);
        h.LoadScene(kAdminSceneName);
        ASSERT_TRUE(h.RunFrames(2));
    }

    // The desk's controls and text panels: what must not overlap.
    static std::vector<engine::Object*> Elements() {
        std::vector<engine::Object*> found;
        engine::Object* canvas = engine::Object::Find("AdminCanvas");
        // An empty list is no silent pass: the test asks for more than 100 elements first.
        if (!canvas)
            return found;
        for (const auto& held : canvas->children()) {
            engine::Object* child = held.get();
            if (child->name() == "Background" || child->name() == "UIEImage")
                continue;
            // Panels and captions are recognised by the end of their object name, so one named
            // otherwise would drop out of the checks.
            if (child->GetComponent<engine::ui::Button>() ||
                child->GetComponent<engine::ui::Toggle>() ||
                child->GetComponent<engine::ui::InputField>() || child->name().ends_with("Panel") ||
                child->name().ends_with("Caption"))
                found.push_back(child);
        }
        return found;
    }

    engine::testing::Harness h;
};

// True when the rectangles share more than half a pixel on both axes. With one ending at 100, a
// neighbour starting at 99.6 passes, since 99.6 is not below 99.5, while one starting at 99
// overlaps if the other axis does too.
bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
    return a.xMin() < b.xMax() - 0.5f && b.xMin() < a.xMax() - 0.5f && a.yMin() < b.yMax() - 0.5f &&
           b.yMin() < a.yMax() - 0.5f;
}

TEST_P(AdminLayout, ControlsAreOnTheScreenApartAndCaptionedForPeople) {
    const auto elements = Elements();
    ASSERT_GT(elements.size(), 100u);
    const engine::ui::Rect screen{0, 0, static_cast<float>(GetParam().width),
                                  static_cast<float>(GetParam().height)};
    std::vector<engine::ui::Rect> rects;
    for (engine::Object* e : elements) {
        const engine::ui::Rect r = engine::ui::RectOf(e)->screenRect();
        EXPECT_GE(r.xMin(), screen.xMin() - 0.5f) << e->name();
        EXPECT_GE(r.yMin(), screen.yMin() - 0.5f) << e->name();
        EXPECT_LE(r.xMax(), screen.xMax() + 0.5f) << e->name();
        EXPECT_LE(r.yMax(), screen.yMax() + 0.5f) << e->name();
        rects.push_back(r);
    }
    // Starting at i + 1 takes each pair once and never an element with itself; rects has the same
    // order as elements.
    for (std::size_t i = 0; i < elements.size(); ++i)
        for (std::size_t j = i + 1; j < elements.size(); ++j)
            EXPECT_FALSE(Overlap(rects[i], rects[j]))
                << elements[i]->name() << " over " << elements[j]->name();

    for (engine::Object* e : elements) {
        if (!e->GetComponent<engine::ui::Button>() && !e->GetComponent<engine::ui::Toggle>())
            continue;
        // The caption is a child object, called "Text" under a button and "Label" under a toggle.
        engine::Object* captionObject =
            e->FindChild(e->GetComponent<engine::ui::Button>() ? "Text" : "Label");
        ASSERT_NE(captionObject, nullptr) << e->name();
        const std::string caption = captionObject->GetComponent<engine::ui::Label>()->text;
        EXPECT_FALSE(caption.empty()) << e->name();
        EXPECT_NE(caption, e->name()) << "an object name as its caption";
        EXPECT_EQ(caption.find_first_of("_"), std::string::npos) << caption;
        // A tap at its centre reaches it (nothing lies over it).
        engine::Object* hit =
            engine::ui::EventSystem::RaycastTop(engine::ui::testing::ScreenCenter(e->name()));
        // The ray may hit a child such as the caption, so climb the parents until the control is
        // met; ending at null means that something else lies on top.
        while (hit && hit != e)
            hit = hit->parent();
        EXPECT_EQ(hit, e) << e->name() << " cannot be tapped";
    }
}

// The shape's name becomes the end of the test's name, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Shapes, AdminLayout,
                         ::testing::Values(Shape{"Wide", 1280, 720}, Shape{"Phone", 2340, 1080},
                                           Shape{"Tablet", 2048, 1536}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace publishing_test
