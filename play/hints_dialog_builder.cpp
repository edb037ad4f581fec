#include "play/hints_dialog_builder.h"

#include "engine/ui/builders.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/view.h"
#include "play/dialog_hints_manager.h"
#include "play/hint_line_panel.h"
#include "play/scr.h"

namespace {

namespace ui = engine::ui;

// The canvas follows the landscape look until the level's orientation is known.
constexpr int kHintsCanvasOrder = 50;  // over the play screen, under the message dialogs
constexpr engine::Vec2 kHintsReference{800, 800};
constexpr float kHintsMatch = 0.7f;
constexpr engine::Color kShade{0, 0, 0, 0.6f};
constexpr engine::Color kWindowColour{0.12f, 0.12f, 0.16f, 0.95f};
constexpr engine::Color kButtonColour{0.25f, 0.45f, 0.8f, 1};
constexpr engine::Color kRingColour{1, 0.85f, 0.3f, 1};
constexpr engine::Color kMessageColour{1, 0.85f, 0.3f, 1};
constexpr float kTitleFont = 36;
constexpr float kLineFont = 16;
constexpr float kMessageFont = 28;
constexpr float kMargin = 20;
constexpr float kTitleHeight = 60;
constexpr float kButtonHeight = 56;
constexpr engine::Vec2 kAddHintSize{260, kButtonHeight};
constexpr engine::Vec2 kCloseSize{kButtonHeight, kButtonHeight};
constexpr engine::Vec2 kRingSize{120, 120};
constexpr engine::Vec2 kMessageSize{700, 120};
constexpr float kLineNameHeight = 0.2f;  // of the line's cell, under the picture
// The pictures' area of the window: between the title row and the add control's row.
constexpr engine::Vec2 kGridInsetMin{kMargin, 2 * kMargin + kButtonHeight};
constexpr engine::Vec2 kGridInsetMax{-kMargin, -2 * kMargin - kTitleHeight};
constexpr float kBigHintInset = 10;
constexpr engine::Vec2 kHintsButtonSize{96, 96};

// Between two anchor points of the parent, inset by the offsets.
void Span(engine::Object* o, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
          engine::Vec2 offsetMin = {}, engine::Vec2 offsetMax = {}) {
    ui::RectTransform* rt = ui::RectOf(o);
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->SetOffsetMin(offsetMin);
    rt->SetOffsetMax(offsetMax);
}

ui::UIView* View(engine::Object* o) {
    auto* view = o->AddComponent<ui::UIView>();
    view->showAnimation.scale = view->hideAnimation.scale = true;
    return view;
}

// The line copied for each hint: a button showing the picture, the name under it.
HintLinePanel* MakeLineTemplate(engine::Object* parent) {
    ui::Image* back = ui::CreateImage("HintLineTemplate", parent, {1, 1, 1, 0.1f});
    engine::Object* o = back->object();
    o->AddComponent<ui::Button>();
    auto* line = o->AddComponent<HintLinePanel>();
    line->UIEPanel = View(o);
    ui::Image* picture = ui::CreateImage("HintImage", o);
    Span(picture->object(), {0, kLineNameHeight}, {1, 1});
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    line->HintImage = picture;
    ui::Label* name = ui::CreateLabel("Name", o, "", kLineFont);
    Span(name->object(), {0, 0}, {1, kLineNameHeight});
    name->alignment = ui::TextAnchor::MiddleCenter;
    line->Name = name;
    o->SetActive(false);
    return line;
}

void BuildWindow(DialogHintsManager* d, engine::Object* canvas) {
    // The shade over the video takes the taps the dialog does not.
    ui::Image* shade = ui::CreateImage("UIEHintDialog", canvas, kShade);
    ui::RectOf(shade->object())->Stretch();
    engine::Object* dialog = shade->object();
    d->UIEHintDialog = View(dialog);
    ui::Image* window = ui::CreateImage("HintWindow", dialog, kWindowColour);
    ui::RectOf(window->object())->Stretch({kMargin, kMargin}, {-kMargin, -kMargin});
    engine::Object* w = window->object();

    ui::Label* title = ui::CreateLabel("Title", w, "", kTitleFont);
    Span(title->object(), {0, 1}, {1, 1}, {kMargin, -kTitleHeight - kMargin},
         {-2 * kMargin - kCloseSize.x, -kMargin});
    title->alignment = ui::TextAnchor::MiddleCenter;
    title->richText = false;
    d->TitleLabel = title;

    engine::Ref<DialogHintsManager> self(d);
    ui::Button* close = ui::CreateButton("CloseHintDialogButton", w, "X");
    ui::RectTransform* closeRect = ui::RectOf(close->object());
    closeRect->Place({1, 1}, kCloseSize, {-kMargin, -kMargin});
    closeRect->pivot = {1, 1};
    close->onClick.Add([self] {
        if (auto* s = self.get())
            s->CloseHintDialogButton();
    });

    ui::RectTransform* grid = ui::CreateElement("ParentRect", w);
    grid->Stretch(kGridInsetMin, kGridInsetMax);
    d->ParentRect = grid;
    auto* layout = grid->object()->AddComponent<ui::GridLayout>();
    layout->constraint = ui::GridLayout::Constraint::FixedColumnCount;
    layout->childAlignment = ui::TextAnchor::UpperCenter;
    layout->spacing = {10, 10};
    d->GLG = layout;

    ui::Button* add = ui::CreateButton("UIEAddHint", w, "Show me a hint");
    ui::RectTransform* addRect = ui::RectOf(add->object());
    addRect->Place({0.5f, 0}, kAddHintSize, {0, kMargin});
    addRect->pivot = {0.5f, 0};
    ui::SetButtonColour(add, kButtonColour);
    add->onClick.Add([self] {
        if (auto* s = self.get())
            s->AddNewHintButton();
    });
    d->UIEAddHint = View(add->object());

    // Kept out of the grid's place: copies go under ParentRect.
    d->HintLineTemplate = MakeLineTemplate(w);
    d->UIEHintDialog->InstantHide();
}

void BuildBigHint(DialogHintsManager* d, engine::Object* canvas) {
    // Over the pictures' area only: the title with the allowance, the close control and
    // "Show me a hint" stay within reach while a picture is shown large.
    ui::RectTransform* big = ui::CreateElement("UIEBigHint", canvas);
    big->Stretch(kGridInsetMin + engine::Vec2{kMargin, kMargin},
                 kGridInsetMax - engine::Vec2{kMargin, kMargin});
    d->UIEBigHint = View(big->object());
    ui::RectTransform* frame = ui::CreateElement("BigHintRawimageParent", big->object());
    frame->Stretch({kBigHintInset, kBigHintInset}, {-kBigHintInset, -kBigHintInset});
    d->BigHintRawimageParent = frame;
    // Over the picture: any press on the large view closes it.
    ui::Image* cover = ui::CreateImage("BHButton", big->object(), {0, 0, 0, 0});
    ui::RectOf(cover->object())->Stretch();
    d->BHButton = cover->object()->AddComponent<ui::Button>();
    // Hidden from the start, so that its first show animates too.
    d->UIEBigHint->InstantHide();
}

}  // namespace

engine::Object* BuildHintsDialog(DialogHintsManager* d) {
    RegisterHintLineCloner();
    ui::Canvas* canvas =
        ui::CreateCanvas("HintsCanvas", kHintsCanvasOrder, kHintsReference, kHintsMatch);
    engine::Object* c = canvas->object();

    ui::RectTransform* wait = ui::CreateElement("HelpDownloadUIE", c);
    wait->Place({0.5f, 0.5f}, kRingSize);
    d->HelpDownloadUIE = View(wait->object());
    ui::Image* ring = ui::CreateImage("Ring", wait->object(), kRingColour);
    ui::RectOf(ring->object())->Stretch();
    ring->raycastTarget = false;
    d->HelpDownloadRing = ring;
    d->HelpDownloadUIE->InstantHide();

    ui::Label* message = ui::CreateLabel("HintsMessage", c, "", kMessageFont);
    ui::RectOf(message->object())->Place({0.5f, 0.5f}, kMessageSize);
    message->alignment = ui::TextAnchor::MiddleCenter;
    message->color = kMessageColour;
    d->MessageLabel = message;
    d->MessageUIE = View(message->object());
    d->MessageUIE->InstantHide();

    BuildWindow(d, c);
    BuildBigHint(d, c);
    return c;
}

ui::Button* CreateHintsButton(const char* name, engine::Object* parent, scr* controller) {
    ui::Button* button = ui::CreateButton(name, parent, "?");
    ui::RectOf(button->object())->sizeDelta = kHintsButtonSize;
    ui::SetButtonColour(button, kButtonColour);
    engine::Ref<scr> self(controller);
    button->onClick.Add([self] {
        if (auto* s = self.get())
            s->ShowHints();
    });
    return button;
}
