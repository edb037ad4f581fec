// Toggles, sliders, input fields, dropdowns, list views and the test helpers that drive them.
#include "engine/core/input.h"
#include "engine/ui/builders.h"
#include "engine/ui/event_system.h"
#include "engine/ui/list_view.h"
#include "engine/ui/testing.h"
#include "ui_fixture.h"

#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace engine::ui;
namespace uit = engine::ui::testing;

class UiControlsTest : public uitest::UiTest {
  protected:
    UiControlsTest() {
        canvas = CreateCanvas("Canvas", 0, {640, 360}, 0);  // 2 pixels a unit
        panel = CreateElement("Settings", canvas->object());
        // The panel fills the canvas, so the anchors given to Place below are fractions of the
        // whole canvas.
        panel->Stretch();
    }
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
};

TEST_F(UiControlsTest, TogglesFlipAndAGroupKeepsOneOn) {
    Toggle* music = CreateToggle("Music", panel->object(), "Music", true);
    RectOf(music->object())->Place({0.5f, 0.9f}, {160, 30});
    std::vector<bool> changes;
    music->onValueChanged.Add([&](bool on) { changes.push_back(on); });
    EXPECT_TRUE(uit::SetToggle("Settings/Music", false));
    EXPECT_FALSE(music->graphic->enabled());  // the check mark goes
    EXPECT_EQ(changes, (std::vector<bool>{false}));

    // Low is already on when it joins the group, and High is off, so the group starts with one
    // toggle on as its rule demands.
    auto* group = panel->object()->AddComponent<ToggleGroup>();
    Toggle* low = CreateToggle("Low", panel->object(), "Low", true);
    Toggle* high = CreateToggle("High", panel->object(), "High");
    RectOf(low->object())->Place({0.3f, 0.5f}, {160, 30});
    RectOf(high->object())->Place({0.7f, 0.5f}, {160, 30});
    low->SetGroup(group);
    high->SetGroup(group);
    // Turning High on makes the group turn Low off, without a press on Low.
    EXPECT_TRUE(uit::Press("High"));
    EXPECT_TRUE(high->isOn());
    EXPECT_FALSE(low->isOn());
    EXPECT_TRUE(uit::Press("High"));  // the one on stays on without allowSwitchOff
    EXPECT_TRUE(high->isOn());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{high}));
}

TEST_F(UiControlsTest, SlidersFollowPressesAndDragsWithinTheirRange) {
    Slider* volume = CreateSlider("Volume", panel->object(), 0, 100, 50);
    // The slider spans x 10 to 230, and the handle area is 10 units shorter at both ends. The
    // whole numbers in the drag below are worked out from this.
    RectOf(volume->object())->Place({0, 0}, {220, 20}, {10, 10});  // handle area x 20..220 units
    volume->wholeNumbers = true;
    std::vector<float> values;
    volume->onValueChanged.Add([&](float v) { values.push_back(v); });
    // The handle is placed by its anchor as a fraction of the range: 50 of 0 to 100 gives 0.5.
    EXPECT_EQ(volume->handleRect->anchorMin.x, 0.5f);

    // With wholeNumbers set, 73.4 is rounded to 73, and the fill follows the rounded value, 0.73.
    EXPECT_TRUE(uit::MoveSlider("Volume", 73.4f));
    EXPECT_FLOAT_EQ(volume->value(), 73);
    EXPECT_FLOAT_EQ(volume->fillRect->anchorMax.x, 0.73f);

    // A real drag: press at 25 %, drag past the end.
    Input::PointerDown(0, {2 * 70, 2 * 20});
    h.RunFrames(1);
    // Pointer positions are in pixels, hence the factor 2. The press at 70 units lies 50 into a
    // handle area 200 long, so a quarter of the range, 25.
    EXPECT_FLOAT_EQ(volume->value(), 25);
    // 400 units is far beyond the area's end at 220, so the value stops at 100.
    Input::PointerMove(0, {2 * 400, 2 * 20});
    h.RunFrames(1);
    Input::PointerUp(0, {2 * 400, 2 * 20});
    h.RunFrames(1);
    EXPECT_FLOAT_EQ(volume->value(), 100);
    EXPECT_EQ(values, (std::vector<float>{73, 25, 100}));

    volume->interactable = false;
    EXPECT_FALSE(uit::MoveSlider("Volume", 10));
    EXPECT_FLOAT_EQ(volume->value(), 100);
    // The new range applies even though the slider is not interactable: that setting holds back
    // the user's input, not calls from code.
    volume->SetRange(0, 3);
    EXPECT_FLOAT_EQ(volume->value(), 3);  // brought into the new range
}

TEST_F(UiControlsTest, InputFieldsTakeTypedTextWhileFocused) {
    InputField* name = CreateInputField("Name", panel->object(), "Your name");
    RectOf(name->object())->Place({0.5f, 0.5f}, {240, 40});
    // The limit counts characters, not bytes: "Zoë Kl" is 6 characters but 7 bytes in UTF-8.
    name->characterLimit = 6;
    std::vector<std::string> ended;
    name->onEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
    EXPECT_TRUE(name->placeholder->enabled());

    Input::TypeText("ignored");  // not focused yet
    h.RunFrames(1);
    EXPECT_EQ(name->text(), "");

    h.Tap(uit::ScreenCenter("Name"));
    EXPECT_TRUE(name->isFocused());
    EXPECT_TRUE(name->IsSelected());
    Input::TypeText("Zoë K");
    h.RunFrames(1);
    // Five characters are in the field, so one more fits: the l is taken, m and n are dropped.
    Input::TypeText("lmn");  // over the limit of 6 characters
    h.RunFrames(1);
    EXPECT_EQ(name->text(), "Zoë Kl");
    Input::PressKey(Key::Backspace);
    h.RunFrames(2);
    EXPECT_EQ(name->text(), "Zoë K");
    EXPECT_EQ(uit::TextOf("Name/Text"), "Zoë K");
    EXPECT_FALSE(name->placeholder->enabled());
    Input::PressKey(Key::Return);
    h.RunFrames(2);
    EXPECT_FALSE(name->isFocused());
    // The event carries the text as it stood at the end of the edit, after the backspace.
    EXPECT_EQ(ended, (std::vector<std::string>{"Zoë K"}));

    // Password fields show stars; a tap elsewhere ends the edit.
    name->contentType = InputField::ContentType::Password;
    EXPECT_TRUE(uit::SetInputText("Name", "secret"));
    // Only the shown text is masked, one star for each of the six letters; text() still gives
    // "secret" below.
    EXPECT_EQ(uit::TextOf("Name/Text"), "******");
    h.Tap(uit::ScreenCenter("Name"));
    h.Tap(5, 5);
    // Three edits have ended: by Return, by SetInputText, and by the tap outside the field.
    EXPECT_EQ(ended.size(), 3u);
    name->interactable = false;
    EXPECT_FALSE(uit::SetInputText("Name", "other"));
    EXPECT_EQ(name->text(), "secret");
}

TEST_F(UiControlsTest, DropdownsOpenAListAndPickAnEntry) {
    Dropdown* quality = CreateDropdown("Quality", panel->object(), {"Low", "Medium", "High"});
    RectOf(quality->object())->Place({0.5f, 0.8f}, {200, 40});
    std::vector<int> picks;
    quality->onValueChanged.Add([&](int v) { picks.push_back(v); });
    EXPECT_EQ(uit::TextOf("Quality/Label"), "Low");

    EXPECT_TRUE(uit::PickDropdown("Quality", "High"));
    // The value is the zero-based index of the entry, so "High" is 2.
    EXPECT_EQ(quality->value(), 2);
    EXPECT_EQ(uit::TextOf("Quality/Label"), "High");
    EXPECT_FALSE(quality->IsExpanded());

    // A tap outside the open list closes it and changes nothing.
    EXPECT_TRUE(uit::Press("Quality"));
    ASSERT_TRUE(quality->IsExpanded());
    EXPECT_NE(uit::Find("Dropdown List/Item 1: Medium"), nullptr);
    h.Tap(5, 5);
    EXPECT_FALSE(quality->IsExpanded());
    EXPECT_EQ(picks, (std::vector<int>{2}));
    // The closed list is removed at the end of a frame. The search after it includes inactive
    // elements, so finding nothing means the list is gone and not merely hidden.
    h.RunFrames(1);
    EXPECT_EQ(uit::Find("Dropdown List", true), nullptr);  // destroyed
}

TEST_F(UiControlsTest, ElementsAreFoundByNameOrPathAndInactiveOnesOnRequest) {
    Image* dialog = CreateImage("Dialog", panel->object());
    RectTransform* buttons = CreateElement("Buttons", dialog->object());
    CreateButton("OK", buttons->object(), "<color=#00ff00>OK</color>");
    EXPECT_NE(uit::Find("Dialog/Buttons/OK"), nullptr);
    EXPECT_NE(uit::Find("Canvas/Settings/Dialog"), nullptr);
    // A path may start at any level, but it cannot skip one: Buttons lies between Dialog and OK.
    EXPECT_EQ(uit::Find("Dialog/OK"), nullptr);
    // TextOf gives the text without its colour tags.
    EXPECT_EQ(uit::TextOf("Dialog/Buttons/OK"), "OK");
    // Switching off the dialog hides the button inside it too, though the button's own state is
    // untouched.
    dialog->object()->SetActive(false);
    EXPECT_EQ(uit::Find("OK"), nullptr);
    EXPECT_NE(uit::Find("Dialog/Buttons/OK", true), nullptr);
    EXPECT_FALSE(uit::Press("Dialog/Buttons/OK"));
}

TEST_F(UiControlsTest, ListViewsPickOneOrSeveralInTheOrderPicked) {
    auto* list = CreateElement("Videos", panel->object())->object()->AddComponent<ListView>();
    list->AddRange({"lake", "beach", "city"});
    std::vector<int> picks;
    list->onSelectionChanged.Add([&](int i) { picks.push_back(i); });
    ASSERT_TRUE(uit::Press("Videos/Item 2: city"));
    ASSERT_TRUE(uit::Press("Videos/Item 0: lake"));
    EXPECT_EQ(list->selectedIndices(), (std::vector<int>{0})) << "one at a time";

    // The earlier selection {0} survives the change of mode, so the next two picks are added after
    // it.
    list->SetAllowMultipleSelection(true);
    ASSERT_TRUE(uit::Press("Videos/Item 2: city"));
    ASSERT_TRUE(uit::Press("Videos/Item 1: beach"));
    EXPECT_EQ(list->selectedIndices(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(list->selectedIndex(), 1);
    // A second pick takes the item out again.
    ASSERT_TRUE(uit::Press("Videos/Item 0: lake"));
    EXPECT_EQ(list->selectedIndices(), (std::vector<int>{2, 1}));
    // The event gives the selected index after the change, not the row pressed: taking out item 0
    // leaves 1 as the last pick, so 1 is reported a second time. The change of mode reports
    // nothing.
    EXPECT_EQ(picks, (std::vector<int>{2, 0, 2, 1, 1}));
    // Comparing the red part of the row's background is enough to tell a selected row from an
    // unselected one.
    auto shade = [&](const char* row) {
        return uit::FindComponent<Image>(std::string("Videos/") + row)->color.r;
    };
    EXPECT_NE(shade("Item 1: beach"), shade("Item 0: lake")) << "selected rows stand out";

    list->SetAllowMultipleSelection(false);
    EXPECT_EQ(list->selectedIndices(), (std::vector<int>{1})) << "the last pick stays";
    // Emptying the list drops the selection as well, and -1 then stands for no selection.
    list->Clear();
    EXPECT_TRUE(list->selectedIndices().empty());
    EXPECT_EQ(list->selectedIndex(), -1);
}

}  // namespace
