/*
 * Assembles a scene's dialog service in code: CreateDialogDisplay makes two canvases, puts the
 * templates under the first and stores them in a new DialogDisplay. MakeTemplate builds the frame
 * they share (title, body with message, button row, animations), and the other Make functions add
 * their own content to the body. Finish then switches the template off and hands back its Dialog.
 * The frame's geometry comes from the constants at the top, so changing one margin or height moves
 * the body of every template.
 */
#include "core/dialogs/dialog_display_builder.h"

#include "core/dialogs/dev_msg_dialog_fields.h"
#include "core/dialogs/dialog_display_button.h"
#include "engine/ui/builders.h"
#include "engine/ui/grid_layout.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;

// Layout, in canvas units of a 1920 x 1080 reference screen.
constexpr Vec2 kReference{1920, 1080};
// Above the overlays of scene changes (iris 1000, circles 1001, connecting text 1002, the boot
// scene's message 1010).
constexpr int kErrorDialogOrder = 1100;
constexpr Color kPanelColor{0.11f, 0.12f, 0.16f, 0.97f};
constexpr Color kTextColor{1, 1, 1, 1};
constexpr Color kButtonColor{0.22f, 0.42f, 0.75f, 1};
constexpr Color kFieldColor{0.2f, 0.2f, 0.24f, 1};
constexpr float kTitleHeight = 70, kTitleFont = 40;
constexpr float kMessageFont = 28;
// The body gets what these leave: a template's height less 230 (kTitleHeight + kButtonsHeight + 4
// * kMargin), so the 520 high message dialog keeps 290 for its text.
constexpr float kButtonsHeight = 80, kMargin = 20;
// Three buttons with their spacing take 3 * 260 + 2 * 20 = 820 units and fit the 960 wide row of
// the message dialog; four would take 1100.
constexpr Vec2 kButtonCell{260, 70};
constexpr Vec2 kButtonSpacing{20, 0};
// Three columns take 3 * 340 + 2 * 20 = 1060 units of the 1160 that the developer options' body is
// wide, so a wider cell soon needs fewer columns or a wider dialog.
constexpr Vec2 kToolCell{340, 70};
constexpr Vec2 kToolSpacing{20, 20};
constexpr double kShowSeconds = 0.25, kHideSeconds = 0.2;
// Shared by the show and hide animations, so a dialog leaves at the same 80 % size at which it
// came in.
constexpr Vec3 kHiddenScale{0.8f, 0.8f, 1};

constexpr Vec2 kMessageSize{1000, 520};
// Under the title banner on the shortest screens (the phone's canvas is under 1000 high).
constexpr Vec2 kInfoSize{1700, 740};
constexpr Vec2 kDevOptionsSize{1200, 700};
constexpr Vec2 kDevMsgSize{1200, 620};
constexpr Vec2 kLeaderBoardSize{1200, 900};
constexpr Vec2 kMoszelSize{1400, 900};
constexpr float kInfoMessageShare = 0.3f;  // of the space between title and buttons
constexpr float kDevMsgFieldHeight = 140;

// What MakeTemplate hands to the other makers, with all three pointers set. They point into the
// object tree and own nothing.
struct Parts {
    Dialog* dialog = nullptr;
    Object* root = nullptr;
    ui::RectTransform* body = nullptr;  // the space between the title and the buttons
};

ui::Label* Text(const std::string& name, Object* parent, float font, ui::TextAnchor anchor) {
    ui::Label* label = ui::CreateLabel(name, parent, "", font);
    label->color = kTextColor;
    label->alignment = anchor;
    return label;
}

// A panel with a title, a message, a row of buttons and the show and hide animations.
Parts MakeTemplate(const std::string& name, Object* canvas, Vec2 size) {
    Parts p;
    ui::Image* panel = ui::CreateImage(name, canvas, kPanelColor);
    p.root = panel->object();
    ui::RectOf(p.root)->Place({0.5f, 0.5f}, size);

    auto* view = p.root->AddComponent<ui::UIView>();
    view->showAnimation = {true, true, false, kShowSeconds, 0, ui::Ease::OutBack, 0, kHiddenScale};
    view->hideAnimation = {true, true, false, kHideSeconds, 0, ui::Ease::InQuad, 0, kHiddenScale};

    ui::Label* title = Text("Title", p.root, kTitleFont, ui::TextAnchor::MiddleCenter);
    ui::RectOf(title->object())
        ->Place({0.5f, 1}, {size.x - 2 * kMargin, kTitleHeight}, {0, -kMargin});

    p.body = ui::CreateElement("Body", p.root);
    // The bottom offset is the button row plus a margin below and above it (120), the top offset
    // the title plus the same two margins (110), so neither can overlap the body.
    p.body->Stretch({kMargin, kButtonsHeight + 2 * kMargin},
                    {-kMargin, -(kTitleHeight + 2 * kMargin)});

    ui::Label* message =
        Text("Message", p.body->object(), kMessageFont, ui::TextAnchor::UpperCenter);
    ui::RectOf(message->object())->Stretch();

    ui::RectTransform* buttons = ui::CreateElement("Buttons", p.root);
    buttons->Place({0.5f, 0}, {size.x - 2 * kMargin, kButtonsHeight}, {0, kMargin});
    auto* grid = buttons->object()->AddComponent<ui::GridLayout>();
    grid->cellSize = kButtonCell;
    grid->spacing = kButtonSpacing;
    // One fixed row: more buttons widen the row about its centre and never wrap into the body
    // above.
    grid->constraint = ui::GridLayout::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->childAlignment = ui::TextAnchor::MiddleCenter;
    ui::Button* button = ui::CreateButton("DefaultButton", buttons->object(), "Button");
    ui::SetButtonColour(button, kButtonColor);
    // Only the pattern that Dialog holds as defaultButton, so it must stay inactive or its
    // placeholder caption would show in the row.
    button->object()->SetActive(false);

    p.dialog = p.root->AddComponent<Dialog>();
    p.dialog->defaultButton = button;
    p.dialog->titleText = title;
    p.dialog->contentText = message;
    p.dialog->UIE = view;
    return p;
}

// The last step of each maker, once the content is in place: the template itself must not be seen,
// only its clones.
Dialog* Finish(Parts& p) {
    p.root->SetActive(false);
    return p.dialog;
}

Dialog* MakeInfo(Object* canvas) {
    Parts p = MakeTemplate("InfoDialog", canvas, kInfoSize);
    // The message on top, the whole text below it.
    Object* message = p.body->object()->FindChild("Message");
    // The message keeps the top 30 % and the display field ends at the same height, 0.7. In the
    // 510 high body that is 153 units for the message and 357 for the field; both anchors must use
    // the same share or the two texts overlap.
    ui::RectOf(message)->anchorMin = {0, 1 - kInfoMessageShare};
    ui::Label* display =
        Text("DisplayField", p.body->object(), kMessageFont * 0.75f, ui::TextAnchor::UpperLeft);
    ui::RectTransform* r = ui::RectOf(display->object());
    r->Stretch();
    r->anchorMax = {1, 1 - kInfoMessageShare};
    // Only DisplayField is set here and only DevMsg in MakeDevMsg, so code that reads this
    // component has to expect the other one unset.
    auto* fields = p.root->AddComponent<DevMsgDialogFields>();
    fields->DisplayField = display;
    return Finish(p);
}

Dialog* MakeDevOptions(Object* canvas) {
    using Op = DialogDisplayButton::Operation;
    Parts p = MakeTemplate("DevOptionsDialog", canvas, kDevOptionsSize);
    Object* tools = ui::CreateElement("Tools", p.body->object())->object();
    ui::RectOf(tools)->Stretch();
    auto* grid = tools->AddComponent<ui::GridLayout>();
    grid->cellSize = kToolCell;
    grid->spacing = kToolSpacing;
    grid->constraint = ui::GridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = ui::TextAnchor::UpperCenter;
    // Each caption is both the visible label and the object's name, so rewording one also changes
    // the name it is found by. Six entries in three columns fill two rows.
    const std::vector<std::pair<std::string, Op>> entries{
        {"Admin", Op::ShowAdminScreen},       {"Data Explorer", Op::ShowDataExplorerScreen},
        {"Send Message", Op::SendDevMsg},     {"Scores", Op::ShowScoresDialog},
        {"Settings", Op::ShowSettingsDialog}, {"User Record", Op::ShowUserRecordDialog}};
    for (const auto& [caption, op] : entries) {
        ui::Button* b = ui::CreateButton(caption, tools, caption);
        ui::SetButtonColour(b, kButtonColor);
        // Without this assignment the button would keep the component's default operation and open
        // the scores.
        b->object()->AddComponent<DialogDisplayButton>()->operation = op;
    }
    return Finish(p);
}

Dialog* MakeDevMsg(Object* canvas) {
    Parts p = MakeTemplate("DevMsgDialog", canvas, kDevMsgSize);
    ui::InputField* field = ui::CreateInputField("DevMsg", p.body->object(), "Your message");
    // Sits at the bottom of the body, 1120 of its 1160 units wide. The body is 390 high, which
    // leaves 250 above the field for the message.
    ui::RectOf(field->object())
        ->Place({0.5f, 0}, {kDevMsgSize.x - 4 * kMargin, kDevMsgFieldHeight});
    // The background image is optional: a field without one keeps its look.
    if (auto* image = field->object()->GetComponent<ui::Image>())
        image->color = kFieldColor;
    field->lineType = ui::InputField::LineType::MultiLineNewline;
    auto* fields = p.root->AddComponent<DevMsgDialogFields>();
    fields->DevMsg = field;
    return Finish(p);
}

// A template whose content another subsystem supplies, under an element of this name.
Dialog* MakeWithContent(const std::string& name, const std::string& content, Object* canvas,
                        Vec2 size) {
    Parts p = MakeTemplate(name, canvas, size);
    ui::RectOf(ui::CreateElement(content, p.body->object())->object())->Stretch();
    return Finish(p);
}

}  // namespace

DialogDisplay* CreateDialogDisplay(const DialogDisplayBuildOptions& options) {
    ui::Canvas* canvas = ui::CreateCanvas("DialogCanvas", options.sortingOrder, kReference);
    Object* c = canvas->object();

    Object* holder = Object::Create("DialogDisplay");
    auto* dd = holder->AddComponent<DialogDisplay>();
    dd->DialogCanvas = canvas;
    // Holds no templates, only dialogs shown later. It stays above the ordinary dialogs as long as
    // options.sortingOrder (100 by default) is below kErrorDialogOrder.
    dd->ErrorCanvas = ui::CreateCanvas("ErrorDialogCanvas", kErrorDialogOrder, kReference);
    // Finish takes its Parts by non-const reference, which a temporary cannot bind to; the lambda
    // gives the result a name without leaving it in the outer scope.
    dd->dialogPrefab = [&] {
        Parts p = MakeTemplate("MessageDialog", c, kMessageSize);
        return Finish(p);
    }();
    dd->Infodialog = MakeInfo(c);
    dd->InfoDevdialog = MakeDevOptions(c);
    dd->DevMsgdialog = MakeDevMsg(c);
    dd->Hintdialog = [&] {
        Parts p = MakeTemplate("HintDialog", c, kMessageSize);
        return Finish(p);
    }();
    dd->LeaderBoarddialog = MakeWithContent("LeaderBoardDialog", "Rows", c, kLeaderBoardSize);
    // Without withMoszel the reference stays null, so users of Moszeldialog must check it.
    if (options.withMoszel)
        dd->Moszeldialog = MakeWithContent("MoszelDialog", "Options", c, kMoszelSize);
    return dd;
}
