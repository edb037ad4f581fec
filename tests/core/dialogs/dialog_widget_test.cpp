// The dialog widget: copies of templates, their reuse after an animated hide, templates
// sharing an object name, buttons and their results, the backdrop and the sounds.
#include "core/dialogs/dev_msg_dialog_fields.h"
#include "core/dialogs/dialog_display_button.h"
#include "core/sound/audio_source_mono.h"
#include "core/sound/sounds_list.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_recorder.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/builders.h"
#include "engine/ui/clone_testing.h"
#include "tests/core/dialogs/dialog_test_fixture.h"

#include <string>
#include <vector>

namespace {

using dialogtest::DialogTest;

class DialogWidgetTest : public DialogTest {};

// The components of a tree, object by object in the same order for a tree and its copy.
void CountComponents(const engine::Object& o, std::vector<std::size_t>& counts) {
    // Parent first, then the children in sibling order. A root with three components and two
    // children with two and one gives 3, 2, 1. A component lost in the copy changes one number,
    // and a lost child makes the list shorter.
    counts.push_back(o.components().size());
    for (auto& child : o.children())
        CountComponents(*child, counts);
}

// Every field a template's dialog components describe reaches the copy, and no component
// is left out for want of a cloner.
TEST_F(DialogWidgetTest, EveryTemplateIsCopiedWholeWithEveryDescribedField) {
    using engine::ui::testing::FieldsNotCloned;
    // Has to come before the first Clone(): a component whose type has no cloner by then is
    // missing from the copy, and the counts below differ.
    RegisterDialogCloners();
    const std::pair<const char*, Dialog*> templates[] = {
        {"dialogPrefab", dd->dialogPrefab.get()},
        {"Infodialog", dd->Infodialog.get()},
        {"InfoDevdialog", dd->InfoDevdialog.get()},
        {"DevMsgdialog", dd->DevMsgdialog.get()},
        {"Hintdialog", dd->Hintdialog.get()},
        {"LeaderBoarddialog", dd->LeaderBoarddialog.get()},
        {"Moszeldialog", dd->Moszeldialog.get()},
    };
    // The check of the input fields runs only where a template has them. This count makes the test
    // fail if none of the seven did, in place of passing with that check never made.
    int fieldsComponents = 0;
    for (const auto& [name, t] : templates) {
        ASSERT_NE(t, nullptr) << name;
        // Leads from each component of the template to its counterpart in the copy. The field
        // check needs it too, since a reference within the template has to become one within the
        // copy and so is not equal as a pointer.
        engine::ui::CloneMap map;
        engine::Object* copy = engine::ui::Clone(t->object(), t->object()->parent(), &map);
        std::vector<std::size_t> inTemplate, inCopy;
        CountComponents(*t->object(), inTemplate);
        CountComponents(*copy, inCopy);
        EXPECT_EQ(inCopy, inTemplate) << name << ": a component without a cloner";
        EXPECT_EQ(FieldsNotCloned(*t, *map.Map(t), map), std::vector<std::string>{}) << name;
        if (auto* fields = t->object()->GetComponentInChildren<DevMsgDialogFields>()) {
            ++fieldsComponents;
            EXPECT_EQ(FieldsNotCloned(*fields, *map.Map(fields), map), std::vector<std::string>{})
                << name;
        }
        if (auto* button = t->object()->GetComponentInChildren<DialogDisplayButton>())
            EXPECT_EQ(FieldsNotCloned(*button, *map.Map(button), map), std::vector<std::string>{})
                << name;
        // Taken away on each pass, so that the copies do not gather beside the templates.
        engine::Destroy(copy);
    }
    EXPECT_GT(fieldsComponents, 0) << "the developer-message template has its input fields";
}

TEST_F(DialogWidgetTest, ADialogHiddenWithItsAnimationIsReusedByTheNextRequest) {
    dd->ShowInformationDialog("One", "first", SDScreenList::AsIs);
    Dialog* first = Top();
    ASSERT_TRUE(SettleAndPress(first, "Close"));
    // Still on the screen while it animates: not handed out yet.
    EXPECT_TRUE(first->object()->activeSelf());
    // A copy goes back to the cache when its animation ends, not when "Close" is pressed. Earlier,
    // the next request could take a dialog that is still leaving the screen.
    EXPECT_EQ(Dialog::templates().CachedCount(first->TemplateName), 0);
    Settle();
    EXPECT_FALSE(first->object()->activeSelf());
    EXPECT_EQ(Dialog::templates().CachedCount(first->TemplateName), 1);

    // Four more rounds on the same copy: each must show its own text and one "Close", with nothing
    // left over from the round before.
    for (int i = 0; i < 4; ++i) {
        dd->ShowInformationDialog("Again", std::to_string(i), SDScreenList::AsIs);
        EXPECT_EQ(Top(), first);
        EXPECT_EQ(Message(first), std::to_string(i));
        EXPECT_EQ(Buttons(first), (std::vector<std::string>{"Close"}));
        ASSERT_TRUE(SettleAndPress(first, "Close"));
        Settle();
    }
    EXPECT_EQ(ClonesNamed("MessageDialog"), 1);
    // Its one button was reused as well.
    EXPECT_EQ(first->object()->FindChild("Buttons")->children().size(), 2u);
}

TEST_F(DialogWidgetTest, AReturnedDialogHasTheTemplatesTexts) {
    dd->dialogPrefab->contentText->text = "template text";
    dd->ShowInformationDialog("Title", "shown text", SDScreenList::AsIs);
    Dialog* d = Top();
    EXPECT_EQ(Message(d), "shown text");
    // Hiding puts the template's texts back, so a copy waiting in the cache does not carry the
    // last message to whoever takes it next.
    d->Hide();
    EXPECT_EQ(Message(d), "template text");
    EXPECT_EQ(Title(d), "");
}

TEST_F(DialogWidgetTest, TemplatesSharingAnObjectNameKeepTheirCopiesApart) {
    Dialog* a = dd->dialogPrefab.get();
    Dialog* b = dd->Hintdialog.get();
    // From here on the object name no longer tells the two templates apart, nor their copies.
    b->object()->SetName(a->object()->name());
    b->contentText->text = "b's own";

    Dialog* fromA = a->Clone();
    fromA->Show("A", "a", {{"Close", &Dialog::Close}}, "Close");
    // Puts A's copy in the cache, so that one is waiting when B asks for its own. A cache that
    // went by the object name would hand it out to the wrong template.
    fromA->Hide();
    Dialog* fromB = b->Clone();
    EXPECT_NE(fromB, fromA);
    EXPECT_EQ(fromB->contentText->text, "b's own");
    EXPECT_EQ(a->Clone(), fromA);  // A's cached copy is still A's
}

TEST_F(DialogWidgetTest, AButtonReturningTrueHidesAtOnceAndFalseKeepsTheDialog) {
    Dialog* d = dd->dialogPrefab->Clone();
    int stays = 0, goes = 0;
    // The comma operator counts the press and then gives the result: false for "Stay", true for
    // "Go".
    d->Show("Choose", "",
            {{"Stay", [&] { return ++stays, false; }}, {"Go", [&] { return ++goes, true; }}}, "Go");
    EXPECT_EQ(Buttons(d), (std::vector<std::string>{"Stay", "Go"}));
    EXPECT_EQ(Selected(), "Go");
    ASSERT_TRUE(SettleAndPress(d, "Stay"));
    EXPECT_FALSE(d->returned());
    // Pressed again without a pause: a button that returned false stays ready for the next tap.
    ASSERT_TRUE(Press(d, "Stay"));
    ASSERT_TRUE(Press(d, "Go"));
    EXPECT_EQ(stays, 2);
    EXPECT_EQ(goes, 1);
    EXPECT_TRUE(d->returned());  // no animation: Hide() at once
    EXPECT_FALSE(d->object()->activeSelf());
}

TEST_F(DialogWidgetTest, AModalDialogClosesItsBackdropWhenHidden) {
    Dialog* d = dd->dialogPrefab->Clone();
    d->Show("Modal", "", {{"Close", &Dialog::Close}}, "Close", std::nullopt, nullptr, true);
    ASSERT_TRUE(d->ModalKey.has_value());
    // Kept apart from the dialog, which has emptied its ModalKey by the time the backdrop is
    // checked for the last time.
    const int key = *d->ModalKey;
    engine::Object* backdrop = engine::ui::Modal::Backdrop(key);
    ASSERT_NE(backdrop, nullptr);
    // The backdrop lies directly below its dialog, so it covers the siblings further down and
    // leaves the dialog's own buttons free.
    EXPECT_EQ(backdrop->SiblingIndex() + 1, d->object()->SiblingIndex());
    EXPECT_EQ(backdrop->GetComponent<engine::ui::Image>()->color.a, 0.8f);
    d->HideAnim();
    // The backdrop stays for the length of the animation, so nothing behind can be tapped while
    // the dialog is still to be seen.
    EXPECT_TRUE(engine::ui::Modal::IsOpen(key));
    Settle();
    EXPECT_FALSE(engine::ui::Modal::IsOpen(key));
    EXPECT_FALSE(d->ModalKey.has_value());
}

TEST_F(DialogWidgetTest, ViewersGoUnderTheDialogCanvasOthersUnderTheirOwnCanvas) {
    engine::ui::Canvas* other = engine::ui::CreateCanvas("Other", 7);
    // Both templates move to the same foreign canvas, so that the place of the copies depends on
    // the kind of dialog alone.
    dd->Infodialog->object()->SetParent(other->object());
    dd->dialogPrefab->object()->SetParent(other->object());

    dd->ShowInfoDialog("Viewer", "text");
    // Top() looks only under the dialog canvases: finding the viewer there shows that it did not
    // stay with its template.
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Title(Top()), "Viewer");

    dd->ShowInformationDialog("Plain", "", SDScreenList::AsIs);
    // The fixture's helpers do not search this canvas. The newest copy is its last child, after
    // the two templates.
    engine::Object* last = other->object()->children().back().get();
    ASSERT_NE(last->GetComponent<Dialog>(), nullptr);
    EXPECT_EQ(Title(last->GetComponent<Dialog>()), "Plain");
    EXPECT_TRUE(last->activeSelf());
}

// Sounds --------------------------------------------------------------------------------

engine::AudioClipPtr Clip(const char* name) {
    // The samples are silent. The name is what counts, as the recorder reports it with each event.
    return engine::AudioClip::FromSamples(name, std::vector<float>(100), 1000);
}

TEST_F(DialogWidgetTest, ErrorDialogsSoundDifferentlyAndEveryAnimatedHideSounds) {
    auto* holder = engine::Object::Create("AudioSources");
    holder->AddComponent<AudioSourceMono>();
    for (const char* name : {"Music", "Fx1", "Fx2"}) {
        auto* o = engine::Object::Create(name, holder);
        o->SetTag("AudioSource");
        o->AddComponent<engine::AudioSource>();
    }
    auto* player = engine::Object::Create("Player");
    auto* list = player->AddComponent<SoundsList>();
    list->DialogOpen = Clip("DialogOpen");
    list->ErrorDialogOpen = Clip("ErrorDialogOpen");
    list->DialogClose = Clip("DialogClose");
    // The player wakes as it is added, so the tagged sources and the list of sounds are put in
    // place first.
    h.AddAndWake<MusicPlayer>(player);
    engine::AudioRecorder* recorder = engine::audio::Recorder();
    ASSERT_NE(recorder, nullptr);
    // Drops anything recorded while the scene was set up, as the order below is compared from the
    // first sound on.
    recorder->Clear();

    dd->ErrorCloseZarvoDialog("bye", false);
    // Hidden by code and not by its button, which would ask App to exit: this fixture installs no
    // recorders for those calls.
    Top()->HideAnim();
    dd->ShowInformationDialog("Hello", "", SDScreenList::AsIs);
    // The error dialog hides on its own canvas, above the others.
    Dialog* hello = nullptr;
    for (Dialog* d : Open())
        if (Title(d) == "Hello")
            hello = d;
    ASSERT_TRUE(SettleAndPress(hello, "Close"));
    std::vector<std::string> played;
    // Both ways of playing count, so the test does not depend on which of them a sound uses.
    for (const auto& e : recorder->Events())
        if (e.action == engine::AudioAction::Play || e.action == engine::AudioAction::PlayOneShot)
            played.push_back(e.clip);
    // Opening tells an error from a plain message, closing does not. The first hide came from
    // HideAnim() and the second from the button, and both sound.
    EXPECT_EQ(played, (std::vector<std::string>{"ErrorDialogOpen", "DialogClose", "DialogOpen",
                                                "DialogClose"}));
}

}  // namespace
