/*
 * Drives TabSelect with simulated key presses over a table of layouts, then checks which control
 * ends up selected and which buttons were clicked. Each case places its controls by canvas
 * position, sets the starting selection, plays its keys one by one and compares the state after
 * the last key. A control's name ties the layout, the starting selection and the expected results
 * together, so names must be unique within a case. The game-wide state is reset before and after
 * each case.
 */
#include "menu/tab_select.h"

#include "engine/core/input.h"
#include "engine/ui/builders.h"
#include "engine/ui/event_system.h"
#include "menu_test_env.h"

#include <ostream>

namespace {

using namespace menu_test;
namespace ui = engine::ui;

// Controls by name at canvas positions: "b" buttons, "f" text fields.
struct Control {
    const char* name;
    // The test body builds a text field for anything other than 'b', so a third kind needs a
    // branch there.
    char kind;
    engine::Vec2 at;
};

struct TabCase {
    const char* name;
    std::vector<Control> controls;
    const char* selectedFirst;      // null: nothing selected
    std::vector<const char*> keys;  // "tab", "shift-tab", "enter"
    const char* selectedAfter;      // null: nothing selected
    // Button names in click order, compared exactly: an empty list means that no button may be
    // clicked.
    std::vector<const char*> clicked;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in TabCase's namespace.
// Failures then show the case's name instead of its bytes.
void PrintTo(const TabCase& c, std::ostream* os) {
    *os << c.name;
}

// Listed out of reading order, so following creation order would fail. Larger y is higher up:
// "left" (100, 500), then "right" (300, 500), then "below" (100, 300).
const std::vector<Control> kRow = {
    {"right", 'b', {300, 500}}, {"left", 'b', {100, 500}}, {"below", 'b', {100, 300}}};

const TabCase kTabs[] = {
    {"tab with nothing selected selects the first in reading order",
     kRow,
     nullptr,
     {"tab"},
     "left",
     {}},
    {"tab runs top to bottom, left to right", kRow, "left", {"tab", "tab"}, "below", {}},
    {"tab wraps from the last to the first", kRow, "below", {"tab"}, "left", {}},
    {"shift-tab from the first selects the last", kRow, "left", {"shift-tab"}, "below", {}},
    {"with fewer than two controls tab does nothing once one is selected",
     {{"only", 'b', {100, 100}}},
     "only",
     {"tab"},
     "only",
     {}},
    {"enter on a selected button does nothing", kRow, "left", {"enter"}, "left", {}},
    {"enter in a text field moves on and clicks a button",
     {{"field", 'f', {100, 500}}, {"go", 'b', {300, 500}}},
     "field",
     {"enter"},
     "go",
     {"go"}},
    {"enter in the last text field does not wrap",
     // (the field itself lets go of the selection when its edit ends)
     {{"go", 'b', {100, 500}}, {"field", 'f', {300, 500}}},
     "field",
     {"enter"},
     nullptr,
     {}},
    {"enter with nothing selected clicks the first button",
     kRow,
     nullptr,
     {"enter"},
     "left",
     {"left"}},
};

class TabSelectTest : public ::testing::TestWithParam<TabCase> {
  protected:
    TabSelectTest() { ResetMenuState(); }
    // Runs while the harness member is still alive, since members are destroyed after the
    // destructor's body.
    ~TabSelectTest() override { ResetMenuState(); }
    engine::testing::Harness h;
};

TEST_P(TabSelectTest, Order) {
    const TabCase& c = GetParam();
    ui::Canvas* canvas = ui::CreateCanvas("Canvas", 0, {1000, 1000});
    std::vector<std::string> clicked;
    std::map<std::string, ui::Selectable*> byName;
    for (const auto& ctl : c.controls) {
        ui::Selectable* s = nullptr;
        if (ctl.kind == 'b') {
            ui::Button* b = ui::CreateButton(ctl.name, canvas->object(), ctl.name);
            std::string name = ctl.name;
            // The name is captured by value because the local ends with this pass of the loop,
            // while the listener stays on the button.
            b->onClick.Add([&clicked, name] { clicked.push_back(name); });
            s = b;
        } else {
            s = ui::CreateInputField(ctl.name, canvas->object());
        }
        ui::RectOf(s->object())->Place({0, 0}, {80, 40}, ctl.at);
        byName[ctl.name] = s;
    }
    engine::Object::Create("Tabs")->AddComponent<TabSelect>();
    h.RunFrames(1);
    // A name that is not among the controls looks up as null, which is the same as selecting
    // nothing.
    ui::EventSystem::SetSelected(c.selectedFirst ? byName[c.selectedFirst] : nullptr);
    h.RunFrames(1);
    for (const char* key : c.keys) {
        const std::string k = key;
        if (k == "shift-tab")
            engine::Input::KeyDown(engine::Key::LeftShift);
        // "shift-tab" also presses Tab here; Shift stays down for the two frames that follow, so
        // the press is handled with it held.
        engine::Input::PressKey(k == "enter" ? engine::Key::Return : engine::Key::Tab);
        h.RunFrames(2);
        if (k == "shift-tab")
            engine::Input::KeyUp(engine::Key::LeftShift);
        h.RunFrames(1);
    }
    ui::Selectable* selected = ui::EventSystem::selected();
    EXPECT_EQ(selected ? selected->object()->name() : std::string("(none)"),
              c.selectedAfter ? c.selectedAfter : "(none)");
    EXPECT_EQ(clicked, std::vector<std::string>(c.clicked.begin(), c.clicked.end()));
}

INSTANTIATE_TEST_SUITE_P(Table, TabSelectTest, ::testing::ValuesIn(kTabs));

}  // namespace
