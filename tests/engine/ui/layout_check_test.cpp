// The layout check on small screens with one fault each: every kind is reported by its name
// at the element at fault, a clean screen reports nothing, and the marks a screen's code
// sets (a deliberate overlay, a modal that closes only by a choice) are honoured.
#include "engine/ui/testing/layout_check.h"
#include "engine/testing/cases.h"
#include "engine/ui/builders.h"
#include "engine/ui/layout_mark.h"
#include "engine/ui/modal.h"
#include "engine/ui/pointer_handler.h"
#include "ui_fixture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::engine::testing::PrintTo;

using namespace engine;
using namespace engine::ui;
namespace uit = engine::ui::testing;
using Kind = uit::LayoutFinding::Kind;

// Takes taps and does nothing: something laid over a control by mistake.
class TapCatcher : public Component, public PointerHandler {};

// The panel and the modal boxes share this colour, so a case that wants readable text on them only
// has to keep the default white of Page::Text.
constexpr Color kDark{0.1f, 0.1f, 0.15f, 1};

// A dark panel on a 1280 x 720 screen (pixels: no scaler), inset 100 from each edge.
struct Page {
    // Stays owned by the scene. Its parent is the canvas object, under which the modal cases place
    // their boxes as later siblings of the panel.
    Object* panel = nullptr;

    // The object names matter: "Screen" and "Panel" are the first parts of the paths that the
    // cases expect.
    Page() {
        Canvas* canvas = CreateCanvas("Screen");
        Image* p = CreateImage("Panel", canvas->object(), kDark);
        // Leaves a panel of 1080 x 520 whose lower left corner is at pixel (100, 100). Positions
        // given to Text() and Bound() count from that corner, so x = 50 is screen pixel 150.
        RectOf(p->object())->Stretch({100, 100}, {-100, -100});
        panel = p->object();
    }
    // The rectangle is 300 x 40 whatever the text, with its lower left corner at the given point,
    // so a case controls overlap by position alone.
    Label* Text(const std::string& name, const std::string& text, Vec2 at,
                Color colour = {1, 1, 1, 1}) {
        Label* l = CreateLabel(name, panel, text, 24);
        RectOf(l->object())->Place({0, 0}, {300, 40}, at);
        l->color = colour;
        return l;
    }
    // Makes a button without faults of its own: black caption, and a click handler. Cases that
    // need an unbound button build it by hand instead.
    Button* Bound(const std::string& name, const std::string& caption, Vec2 at,
                  Vec2 size = {200, 60}) {
        Button* b = CreateButton(name, panel, caption);
        RectOf(b->object())->Place({0, 0}, size, at);
        b->object()->GetComponentInChildren<Label>()->color = {0, 0, 0, 1};
        // An empty handler is enough to count as an action; without this line each of these
        // buttons would be reported as Unbound.
        b->onClick.Add([] {});
        return b;
    }
};

// One screen and the complete list of what the check must say about it. GoogleTest wants parameter
// names unique within a suite, so two cases may not share a name.
struct LayoutCase {
    const char* name;
    // Runs after the faultless title and button are in place and before the frame is run, so it
    // adds to a screen that is already clean.
    std::function<void(Page&)> build;
    std::vector<std::pair<Kind, std::string>> expected;  // kind and path, in report order
};

class LayoutCheckSelfTest : public uitest::UiTest,
                            public ::testing::WithParamInterface<LayoutCase> {};

// Compares the whole list, so a case fails on an extra finding as well as on a missing one. Each
// build function must therefore avoid side faults such as a pale caption or a missing handler.
TEST_P(LayoutCheckSelfTest, ReportsEachFaultByKindAndPath) {
    Page s;
    // What every case has: a readable text and a bound button, faultless.
    s.Text("Title", "Settings", {50, 400});
    // Both stand at y = 400 in the panel. The cases that add to the panel stay below that height,
    // so these two take no part in their faults.
    s.Bound("Close", "Close", {800, 400});
    GetParam().build(s);
    h.RunFrames(1);
    const auto found = uit::CheckLayout();
    // Only kind and path are compared, which leaves the wording of the detail free to change; it
    // just has to be non-empty.
    std::vector<std::pair<Kind, std::string>> got;
    for (const auto& f : found)
        got.emplace_back(f.kind, f.path);
    EXPECT_EQ(got, GetParam().expected) << uit::Describe(found);
    for (const auto& f : found)
        EXPECT_FALSE(f.detail.empty()) << uit::KindName(f.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LayoutCheckSelfTest,
    ::testing::Values(
        LayoutCase{"clean", [](Page&) {}, {}},
        LayoutCase{"text off the screen",
                   [](Page& s) {
                       // Starts at pixel 1250 of 1280, so the text runs over the screen edge. It
                       // is outside the panel too, yet only OffScreen is expected.
                       s.Text("Far", "Away", {1150, 300});
                   },
                   {{Kind::OffScreen, "Screen/Panel/Far"}}},
        LayoutCase{"control outside its panel",
                   [](Page& s) {
                       // Ends at 900 + 250 = 1150, past the panel's width of 1080, but at pixel
                       // 1250 it is still on the screen, which separates this from OffScreen.
                       s.Bound("Wide", "Go", {900, 100}, {250, 60});
                   },
                   {{Kind::OutsidePanel, "Screen/Panel/Wide"}}},
        LayoutCase{"caption longer than its button",
                   [](Page& s) {
                       // The button lies inside the panel. The finding names its caption child
                       // "Text", which is held against the button's 120 units.
                       s.Bound("Small", "A caption far too long for it", {50, 100}, {120, 60});
                   },
                   {{Kind::OutsidePanel, "Screen/Panel/Small/Text"}}},
        LayoutCase{"texts over each other",
                   [](Page& s) {
                       s.Text("First", "Clear cache", {50, 200});
                       // The rectangles share x 80 to 350 and y 210 to 240. Of two overlapping
                       // texts the later one is reported.
                       s.Text("Second", "Infinite hints", {80, 210});
                   },
                   {{Kind::TextOverlap, "Screen/Panel/Second"}}},
        LayoutCase{"overlay marked on purpose",
                   [](Page& s) {
                       s.Text("First", "Clear cache", {50, 200});
                       // Same places as in the case before; the mark alone makes the difference.
                       MarkOverlay(s.Text("Badge", "New", {80, 210})->object());
                   },
                   {}},
        LayoutCase{"controls over each other",
                   [](Page& s) {
                       s.Bound("Left", "A", {50, 100}, {100, 60});
                       // Covers x 110 to 150 of Left, which ends at 150. Both buttons keep a free
                       // part, so this is ControlOverlap on the later one and not Covered.
                       s.Bound("Right", "B", {110, 100}, {100, 60});
                   },
                   {{Kind::ControlOverlap, "Screen/Panel/Right"}}},
        LayoutCase{"dark text on the dark panel",
                   [](Page& s) {
                       s.Text("Dim", "Current usage", {50, 200}, {0.3f, 0.3f, 0.3f, 1});
                   },
                   {{Kind::LowContrast, "Screen/Panel/Dim"}}},
        LayoutCase{"button with no action",
                   [](Page& s) {
                       Button* b = CreateButton("Scores", s.panel, "Scores");
                       RectOf(b->object())->Place({0, 0}, {200, 60}, {50, 100});
                       // Black as in Bound(), so that the missing handler stays the only fault.
                       b->object()->GetComponentInChildren<Label>()->color = {0, 0, 0, 1};
                   },
                   {{Kind::Unbound, "Screen/Panel/Scores"}}},
        LayoutCase{"slider with no action",
                   [](Page& s) {
                       Slider* sl = CreateSlider("Cache", s.panel);
                       RectOf(sl->object())->Place({0, 0}, {300, 30}, {50, 100});
                   },
                   {{Kind::Unbound, "Screen/Panel/Cache"}}},
        LayoutCase{"control under something that takes its taps",
                   [](Page& s) {
                       s.Bound("Hidden", "Go", {50, 100});
                       // Fully transparent, so nothing is seen over the button; the component
                       // added below is what takes the taps. It spans x 0 to 400 and y 50 to 250,
                       // all of Hidden, and is created later so that it lies on top.
                       Image* veil = CreateImage("Veil", s.panel, {1, 1, 1, 0});
                       RectOf(veil->object())->Place({0, 0}, {400, 200}, {0, 50});
                       veil->object()->AddComponent<TapCatcher>();
                   },
                   {{Kind::Covered, "Screen/Panel/Hidden"}}},
        LayoutCase{"control under another control",
                   [](Page& s) {
                       s.Bound("Under", "A", {50, 100}, {100, 60});
                       // Contains the whole of Under (x 50 to 150, y 100 to 160). The finding
                       // names the button beneath, and no ControlOverlap is expected beside it.
                       s.Bound("Over", "B", {20, 80}, {300, 100});
                   },
                   {{Kind::Covered, "Screen/Panel/Under"}}},
        LayoutCase{"text shadow drawn for looks",
                   [](Page& s) {
                       s.Text("Letter", "Z", {50, 200});
                       // The shadow overlaps the letter and is black on the dark panel; the
                       // decoration mark keeps both from being reported.
                       MarkDecoration(s.Text("Shadow", "Z", {53, 197}, {0, 0, 0, 0.6f})->object());
                   },
                   {}},
        LayoutCase{"modal panel with no way out",
                   [](Page& s) {
                       Image* m = CreateImage("Options", s.panel->parent(), kDark);
                       RectOf(m->object())->Stretch({300, 200}, {-300, -200});
                       // Marks the panel as modal without opening it through Modal.
                       MarkModal(m->object());
                       Slider* sl = CreateSlider("Volume", m->object());
                       RectOf(sl->object())->Place({0.5f, 0.5f}, {300, 30});
                       // Binds the slider so that Unbound is not reported as well. A bound slider
                       // is still no way out of the panel.
                       sl->onValueChanged.Add([](float) {});
                   },
                   {{Kind::NoClose, "Screen/Options"}}},
        LayoutCase{"modal dialog of choices with the choice marked",
                   [](Page& s) {
                       Image* d = CreateImage("Dialog", s.panel->parent(), kDark);
                       RectOf(d->object())->Place({0.5f, 0.5f}, {500, 300});
                       Modal::Open(d->object());
                       // The second argument says that the dialog closes by a choice, which lets
                       // it pass without a close control. The next case is the same dialog without
                       // this line.
                       MarkModal(d->object(), true);
                       Button* yes = CreateButton("Yes", d->object(), "Yes");
                       RectOf(yes->object())->Place({0.5f, 0.5f}, {200, 60});
                       yes->object()->GetComponentInChildren<Label>()->color = {0, 0, 0, 1};
                       yes->onClick.Add([] {});
                   },
                   {}},
        LayoutCase{"modal dialog of choices not marked",
                   [](Page& s) {
                       Image* d = CreateImage("Dialog", s.panel->parent(), kDark);
                       RectOf(d->object())->Place({0.5f, 0.5f}, {500, 300});
                       // Opening is enough for the check to treat the dialog as modal. Its bound
                       // "Yes" does not count as a way to close it, hence NoClose.
                       Modal::Open(d->object());
                       Button* yes = CreateButton("Yes", d->object(), "Yes");
                       RectOf(yes->object())->Place({0.5f, 0.5f}, {200, 60});
                       yes->object()->GetComponentInChildren<Label>()->color = {0, 0, 0, 1};
                       yes->onClick.Add([] {});
                   },
                   {{Kind::NoClose, "Screen/Dialog"}}},
        LayoutCase{"caption that is an internal name",
                   [](Page& s) {
                       // The button is 500 wide so that the long caption fits and only its wording
                       // is at fault.
                       s.Bound("Grant", "GrantSetupAccessButton", {50, 100}, {500, 60});
                   },
                   {{Kind::InternalName, "Screen/Panel/Grant/Text"}}}),
    engine::testing::CaseName());

class LayoutCheckUnderAPanel : public uitest::UiTest {};

// Puts two faults on the panel, expects silence while a modal is open over them, then closes it
// and expects both again.
TEST_F(LayoutCheckUnderAPanel, WhatAModalBackdropHidesIsNotChecked) {
    Page s;
    s.Text("Dim", "Current usage", {50, 200}, {0.3f, 0.3f, 0.3f, 1});
    Button* b = CreateButton("Scores", s.panel, "Scores");
    RectOf(b->object())->Place({0, 0}, {200, 60}, {50, 100});
    Image* d = CreateImage("Dialog", s.panel->parent(), kDark);
    // Covers pixels 820 to 1120 across and 410 to 610 up, well away from both faults. They go
    // unreported because of the open modal, not because the dialog's own rectangle lies over them.
    RectOf(d->object())->Place({1, 1}, {300, 200}, {-160, -110});
    const int key = Modal::Open(d->object());
    // This dialog carries no mark either, but with an "OK" button no NoClose is expected, unlike
    // the one with "Yes".
    Button* ok = CreateButton("OK", d->object(), "OK");
    RectOf(ok->object())->Place({0.5f, 0.5f}, {200, 60});
    ok->object()->GetComponentInChildren<Label>()->color = {0, 0, 0, 1};
    ok->onClick.Add([] {});
    h.RunFrames(1);
    const auto found = uit::CheckLayout();
    EXPECT_TRUE(found.empty()) << uit::Describe(found);
    // Below a root, only that branch is reported.
    Modal::Close(key);
    h.RunFrames(1);
    // The dialog object outlives Modal::Close and serves as the root here; the panel's two faults
    // lie outside its branch.
    EXPECT_EQ(uit::CheckLayout(d->object()).size(), 0u);
    // The low contrast of Dim and the missing handler of Scores.
    EXPECT_EQ(uit::CheckLayout("Screen/Panel").size(), 2u) << uit::Describe(uit::CheckLayout());
    // A path that matches no object gives a finding of its own, so a mistyped root cannot pass for
    // a clean screen.
    EXPECT_EQ(uit::CheckLayout("Screen/Nothing").size(), 1u);
}

TEST(LayoutCheckTextBox, WrapsAtTheRectangleAndRunsOverWhenAWordIsTooLong) {
    const Rect r{0, 0, 200, 100};
    // 6 characters of 0.55 x 20 = 66 wide, one line of 23.4, centred.
    const Rect one = uit::EstimatedTextBox("Google", 20, r, true, TextAnchor::MiddleCenter);
    EXPECT_NEAR(one.width, 66, 0.5);
    EXPECT_NEAR(one.height, 23.4, 0.5);
    EXPECT_NEAR(one.x, 67, 0.5);
    // Three words that fit two to a line.
    const Rect two = uit::EstimatedTextBox("abcde abcde abcde", 20, {0, 0, 150, 100}, true,
                                           TextAnchor::UpperLeft);
    EXPECT_NEAR(two.height, 46.8, 0.5);
    EXPECT_NEAR(two.y + two.height, 100, 0.5) << "top aligned";
    // No wrap: one line wider than the rectangle, centred over both edges.
    const Rect wide = uit::EstimatedTextBox("GrantSetupAccessBestSignInButton", 20, r, false,
                                            TextAnchor::MiddleCenter);
    EXPECT_LT(wide.x, 0);
    EXPECT_GT(wide.xMax(), 200);
}

}  // namespace
