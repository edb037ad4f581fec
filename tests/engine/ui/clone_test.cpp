// Copies of element trees (dialog templates): structure, references inside the copy,
// settings without listeners, and behaviours that wake once the copy is complete.
#include "engine/ui/clone.h"
#include "engine/ui/builders.h"
#include "engine/ui/clone_testing.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/list_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/testing.h"
#include "engine/ui/view.h"
#include "ui_fixture.h"

#include <string>

namespace {

using namespace engine;
using namespace engine::ui;
namespace uit = engine::ui::testing;

// A screen's own behaviour that refers to a label of its tree.
struct MessageBox : Behaviour {
    // Points into the template at first; the fix-up step registered in the fixture moves it to the
    // copy's label.
    Ref<Label> message;
    // Records what Awake could see. It is not carried over by the cloner, so a value in a copy
    // comes from the copy's own Awake.
    std::string seenOnAwake;
    void Awake() override { seenOnAwake = message ? message->text : "<none>"; }
};

// Has no cloner registered, to show that Clone leaves such a component out instead of failing.
struct NotCopyable : Component {};

// A screen's own component described field by field, with each kind of field a component
// holds; the event is left out of the description, as a copy has no listeners.
enum class Shape { Round, Square };
// The two label references differ in where they lead: inside names a label of the cloned tree and
// must be remapped, outside names one beyond it and must stay. insidePointer repeats the first
// case with a raw pointer.
struct Described : Behaviour {
    int count = 0;
    bool on = false;
    std::string text;
    Shape shape = Shape::Round;
    float size = 1;
    Ref<Label> inside;
    Ref<Label> outside;
    Label* insidePointer = nullptr;
    Event<> onChanged;
};
// The cloner and FieldsNotCloned both work from this list, so a field added to the struct has to
// be added here as well, and the count of 8 in the test below changes with it. The macro must
// stand in the same namespace as the struct.
BOOST_DESCRIBE_STRUCT(Described, (), (count, on, text, shape, size, inside, outside, insidePointer))

class UiCloneTest : public uitest::UiTest {
  protected:
    // Builds the template that the tests copy: a dialog with a label, a button one level down, a
    // toggle, and components with and without a cloner. Tests may add more to the dialog before
    // they call Clone.
    UiCloneTest() {
        canvas = CreateCanvas("Canvas");
        Image* bg = CreateImage("Dialog", canvas->object(), {0.2f, 0.2f, 0.2f, 1});
        dialog = bg->object();
        RectOf(dialog)->sizeDelta = {400, 300};
        message = CreateLabel("Message", dialog, "Hello", 30);
        RectTransform* row = CreateElement("Buttons", dialog);
        row->Place({0.5f, 0}, {400, 60});
        ok = CreateButton("OK", row->object(), "OK");
        RectOf(ok->object())->Place({0.25f, 0.5f}, {160, 40});
        remember = CreateToggle("Remember", dialog, "Remember me", true);
        RectOf(remember->object())->Place({0.5f, 0.6f}, {200, 30});
        dialog->AddComponent<UIView>()->showAnimation.duration = 0.7;
        dialog->AddComponent<NotCopyable>();
        auto* box = dialog->AddComponent<MessageBox>();
        box->message = message;
        // Counts clicks on the template's button; it must stay at 0 when the copy's button is
        // pressed.
        ok->onClick.Add([this] { ++templateClicks; });
        dialog->SetActive(false);  // templates wait unseen

        // Cloning a component takes two steps. The first lambda creates it and copies the
        // reference as it is, still aimed at the template's label. The second runs with the map of
        // originals to copies and redirects it, which cannot be done earlier because the label's
        // copy may not exist yet.
        RegisterCloner<MessageBox>(
            [](const MessageBox& source, Object* o) {
                auto* b = o->AddComponent<MessageBox>();
                b->message = source.message;
                return b;
            },
            [](MessageBox& copy, const CloneMap& map) { copy.message = map.Map(copy.message); });
    }
    Canvas* canvas = nullptr;
    Object* dialog = nullptr;
    Label* message = nullptr;
    Button* ok = nullptr;
    Toggle* remember = nullptr;
    int templateClicks = 0;
};

// Follows references of three kinds into the copy: the toggle's check mark, set by the builder,
// the map's own answer for a component, and the message of a registered behaviour.
TEST_F(UiCloneTest, ACopyHasTheTreeWithItsReferencesPointingInsideIt) {
    CloneMap map;
    Object* copy = Clone(dialog, canvas->object(), &map);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), canvas->object());
    EXPECT_FALSE(copy->activeSelf());  // as the template
    EXPECT_EQ(RectOf(copy)->sizeDelta, (Vec2{400, 300}));
    // The copy starts inactive like its template, so it is switched on here before its parts are
    // examined.
    copy->SetActive(true);

    auto* copyToggle = copy->FindChild("Remember")->GetComponent<Toggle>();
    ASSERT_NE(copyToggle, nullptr);
    EXPECT_TRUE(copyToggle->isOn());
    EXPECT_EQ(copyToggle->graphic.get()->object(),
              copy->FindChild("Remember/Background/Checkmark"));
    EXPECT_EQ(map.Map(remember), copyToggle);
    EXPECT_EQ(copy->GetComponent<UIView>()->showAnimation.duration, 0.7);
    EXPECT_EQ(copy->GetComponent<NotCopyable>(), nullptr);  // no cloner: left out

    // The behaviour woke after its reference was pointed at the copy's label.
    auto* box = copy->GetComponent<MessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->message.get(), copy->FindChild("Message")->GetComponent<Label>());
    // The cloner does not copy seenOnAwake, so "Hello" shows that Awake ran on the copy with
    // message already set.
    EXPECT_EQ(box->seenOnAwake, "Hello");
}

TEST_F(UiCloneTest, ACopyWorksOnItsOwnAndLeavesTheTemplateAlone) {
    Object* copy = Clone(dialog, canvas->object());
    copy->SetActive(true);
    // Template and copy share the name Dialog; the new name makes the paths below mean the copy.
    copy->SetName("Dialog Copy");
    int copyClicks = 0;
    auto* copyOk = copy->FindChild("Buttons/OK")->GetComponent<Button>();
    EXPECT_TRUE(copyOk->onClick.Empty());  // listeners are not copied
    copyOk->onClick.Add([&] { ++copyClicks; });

    EXPECT_TRUE(uit::Press("Dialog Copy/Buttons/OK"));
    EXPECT_TRUE(uit::SetToggle("Dialog Copy/Remember", false));
    copy->FindChild("Message")->GetComponent<Label>()->text = "Changed";
    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(templateClicks, 0);
    EXPECT_TRUE(remember->isOn());
    // The check mark is a separate element, so the template's must still be drawn after the copy's
    // toggle went off.
    EXPECT_TRUE(remember->graphic->enabled());
    EXPECT_EQ(message->text, "Hello");
}

TEST_F(UiCloneTest, ADescribedComponentHasEveryFieldCloned) {
    // Registration has to come before Clone, which would otherwise leave the component out as it
    // does NotCopyable.
    RegisterDescribedCloner<Described>();
    Label* elsewhere = CreateLabel("Elsewhere", canvas->object(), "outside the tree");
    auto* source = dialog->AddComponent<Described>();
    source->count = 7;
    source->on = true;
    source->text = "seven";
    source->shape = Shape::Square;
    source->size = 2.5f;
    source->inside = message;
    source->outside = elsewhere;
    source->insidePointer = message;
    // Gives the source a listener, so that the empty event on the copy at the end proves
    // something.
    source->onChanged.Add([] {});
    // Every described field is off its default, so a field the copy lost would show.
    auto* blank = canvas->object()->AddComponent<Described>();
    // Tests the checker itself: against an untouched component it must report all eight described
    // fields. Without this, an empty result further down could mean that nothing was compared.
    EXPECT_EQ(uit::FieldsNotCloned(*source, *blank, CloneMap{}).size(), 8u);

    CloneMap map;
    Object* copy = Clone(dialog, canvas->object(), &map);
    auto* cloned = copy->GetComponent<Described>();
    ASSERT_NE(cloned, nullptr);
    // The map is passed so that a reference counts as cloned when it holds the counterpart of the
    // source's target, not the same address.
    EXPECT_EQ(uit::FieldsNotCloned(*source, *cloned, map), std::vector<std::string>{});
    EXPECT_EQ(cloned->inside.get(), copy->FindChild("Message")->GetComponent<Label>());
    EXPECT_EQ(cloned->outside.get(), elsewhere) << "a reference out of the tree stays";
    EXPECT_TRUE(cloned->onChanged.Empty());
}

// The settings are changed before the copy is made, so that a control which merely came up with
// its defaults would differ from its source.
TEST_F(UiCloneTest, TheControlsHaveEveryDescribedSettingCloned) {
    ok->interactable = false;
    remember->interactable = false;
    Slider* slider = CreateSlider("Volume", dialog, 0, 10);
    slider->wholeNumbers = true;
    slider->direction = Slider::Direction::TopToBottom;
    slider->SetValueWithoutNotify(7);
    InputField* field = CreateInputField("Name", dialog, "your name");
    field->characterLimit = 12;
    field->readOnly = true;
    field->SetTextWithoutNotify("Pat");
    Dropdown* list = CreateDropdown("Pick", dialog, {"one", "two", "three"});
    list->itemHeight = 55;
    list->SetValueWithoutNotify(2);
    auto* group = dialog->AddComponent<ToggleGroup>();
    group->allowSwitchOff = true;
    // The group sits on the dialog itself, so it is cloned too and the copied toggle must join the
    // copied group, not the template's.
    remember->SetGroup(group);

    CloneMap map;
    Object* copy = Clone(dialog, canvas->object(), &map);
    // ASSERT_NE returns from this lambda alone, so a failed control does not stop the checks after
    // it. The macro also requires the lambda to return void.
    auto check = [&](auto* source) {
        auto* cloned = map.Map(source);
        ASSERT_NE(cloned, source) << source->object()->name();
        EXPECT_EQ(uit::FieldsNotCloned(*source, *cloned, map), std::vector<std::string>{})
            << source->object()->name();
    };
    check(ok);
    check(remember);
    check(slider);
    check(field);
    check(list);
    check(group);
    check(dialog->GetComponent<UIView>());
    // What sits behind a call follows the fields.
    EXPECT_EQ(map.Map(slider)->value(), 7);
    EXPECT_EQ(map.Map(field)->text(), "Pat");
    EXPECT_EQ(map.Map(list)->value(), 2);
    EXPECT_EQ(map.Map(remember)->group(), map.Map(group));
    EXPECT_NE(copy, nullptr);
}

TEST_F(UiCloneTest, AListViewCopyHasItsItemsAndSelectionWithRowsOfItsOwn) {
    // Both passes share one fixture. The list of the first pass stays in the dialog, switched off,
    // and is copied along in the second, which is why the two lists have different names.
    for (bool multiple : {false, true}) {
        SCOPED_TRACE(multiple ? "several selected" : "one selected");
        auto* list =
            CreateElement(multiple ? "Several" : "One", dialog)->object()->AddComponent<ListView>();
        RectOf(list->object())->Place({0.5f, 0.5f}, {300, 150});
        list->itemHeight = 50;
        list->itemFontSize = 20;
        list->selectedColor = {1, 0, 0, 1};
        list->AddRange({"a", "b", "c"});
        list->SetAllowMultipleSelection(multiple);
        // Selects 2 before 0 so that the order of picking differs from the order of the items: the
        // selection is {2, 0} with several allowed and {2} otherwise.
        list->Select(2);
        if (multiple)
            list->Select(0);
        int templatePicks = 0;
        // Added after the selections above, so the count starts at 0 and would rise only through a
        // later change to the template's list.
        list->onSelectionChanged.Add([&](int) { ++templatePicks; });

        CloneMap map;
        Object* copy = Clone(dialog, canvas->object(), &map);
        copy->SetActive(true);
        copy->SetName("List Copy");
        h.RunFrames(1);  // the template's rows copied along are gone at the frame's end
        ListView* cloned = map.Map(list);
        ASSERT_NE(cloned, list);
        EXPECT_EQ(uit::FieldsNotCloned(*list, *cloned, map), std::vector<std::string>{});
        EXPECT_EQ(cloned->items(), list->items());
        EXPECT_EQ(cloned->allowMultipleSelection(), multiple);
        EXPECT_EQ(cloned->selectedIndices(), list->selectedIndices());
        EXPECT_TRUE(cloned->onSelectionChanged.Empty());
        // One row per item, each on the copy: no leftovers of the template's rows.
        int rows = 0;
        // Counts live rows: inactive or destroyed children may still be in the list of children
        // and are passed over. Three items must give 3, where kept template rows would give more.
        for (auto& child : cloned->object()->children())
            if (child->activeSelf() && !child->destroyed())
                ++rows;
        EXPECT_EQ(rows, 3);

        int copyPicks = 0;
        cloned->onSelectionChanged.Add([&](int) { ++copyPicks; });
        // Row names hold the zero-based index and the text, so the first pass presses "List
        // Copy/One/Item 1: b".
        const std::string row = std::string("List Copy/") + list->object()->name() + "/Item 1: b";
        ASSERT_TRUE(uit::Press(row));
        EXPECT_EQ(copyPicks, 1);
        EXPECT_EQ(templatePicks, 0);
        // The row just pressed is reported as the selected one, even when 2 and 0 are selected
        // beside it.
        EXPECT_EQ(cloned->selectedIndex(), 1);
        EXPECT_EQ(list->selectedIndices(),
                  multiple ? (std::vector<int>{2, 0}) : std::vector<int>{2});
        // Destroy takes effect at the end of a frame, and the next pass uses the name "List Copy"
        // again. Switching the old copy off first keeps it from being found by that path.
        copy->SetActive(false);
        Destroy(copy);
        list->object()->SetActive(false);
    }
}

}  // namespace
