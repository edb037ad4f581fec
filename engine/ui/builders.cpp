/*
 * Assembles interface elements out of objects, components and child elements. Make is the common
 * base: it creates the object and calls RectOf on it, and the builders add their components on
 * top. Controls made of several parts are put together from the simpler builders, and are pointed
 * at those parts before their starting value or options are set.
 */
#include "engine/ui/builders.h"

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_mask.h"

namespace engine::ui {
namespace {

Object* Make(std::string name, Object* parent) {
    Object* o = Object::Create(std::move(name), parent);
    // The result goes unused; the call is made for the RectTransform it gives the object.
    RectOf(o);
    return o;
}

// Adds a dark label that fills its parent but for 10 units at the left and right, so a 160 wide
// button leaves 140 for its caption. A caller that needs another inset or colour sets it again
// afterwards, as CreateToggle does.
Label* Caption(Object* parent, std::string name, std::string text, TextAnchor align) {
    Label* l = CreateLabel(std::move(name), parent, std::move(text));
    RectOf(l->object())->Stretch({10, 0}, {-10, 0});
    l->alignment = align;
    l->color = {0.1f, 0.1f, 0.1f, 1};
    return l;
}

}  // namespace

Canvas* CreateCanvas(std::string name, int sortingOrder, Vec2 referenceResolution,
                     float matchWidthOrHeight) {
    Object* o = Make(std::move(name), nullptr);
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    // Without a positive width and height no scaler is added, and Canvas::scaleFactor then yields
    // 1.
    if (referenceResolution.x > 0 && referenceResolution.y > 0)
        o->AddComponent<CanvasScaler>()->SetReference(referenceResolution, matchWidthOrHeight);
    return c;
}

RectTransform* CreateElement(std::string name, Object* parent) {
    return RectOf(Make(std::move(name), parent));
}

Image* CreateImage(std::string name, Object* parent, Color color) {
    auto* img = Make(std::move(name), parent)->AddComponent<Image>();
    img->color = color;
    return img;
}

Label* CreateLabel(std::string name, Object* parent, std::string text, float fontSize) {
    auto* l = Make(std::move(name), parent)->AddComponent<Label>();
    l->text = std::move(text);
    l->fontSize = fontSize;
    return l;
}

Button* CreateButton(std::string name, Object* parent, std::string caption) {
    Image* bg = CreateImage(std::move(name), parent);
    RectOf(bg->object())->sizeDelta = {160, 40};
    auto* b = bg->object()->AddComponent<Button>();
    Caption(bg->object(), "Text", std::move(caption), TextAnchor::MiddleCenter);
    return b;
}

// Relies on the child name "Text" that CreateButton gives the caption; a missing button, image,
// child or label is passed over.
void SetButtonColour(Button* button, Color fill) {
    if (!button)
        return;
    if (auto* image = button->object()->GetComponent<Image>())
        image->color = fill;
    if (Object* text = button->object()->FindChild("Text"))
        if (auto* label = text->GetComponent<Label>())
            label->color = ReadableOn(fill);
}

Toggle* CreateToggle(std::string name, Object* parent, std::string caption, bool on) {
    // The whole row takes taps: a clear image under the box and the caption.
    Object* o = CreateImage(std::move(name), parent, {0, 0, 0, 0})->object();
    RectOf(o)->sizeDelta = {160, 30};
    Image* box = CreateImage("Background", o);
    RectOf(box->object())->Place({0, 0.5f}, {26, 26});
    Image* check = CreateImage("Checkmark", box->object(), {0.1f, 0.1f, 0.1f, 1});
    // Four units off each side leave an 18 x 18 mark in the 26 x 26 box.
    RectOf(check->object())->Stretch({4, 4}, {-4, -4});
    check->raycastTarget = false;
    Label* label = Caption(o, "Label", std::move(caption), TextAnchor::MiddleLeft);
    // Replaces the inset from Caption: 34 units clear the 26 wide box and leave a gap of 8.
    RectOf(label->object())->Stretch({34, 0}, {0, 0});
    label->color = {1, 1, 1, 1};
    auto* t = o->AddComponent<Toggle>();
    t->graphic = check;
    t->SetIsOnWithoutNotify(on);
    return t;
}

Slider* CreateSlider(std::string name, Object* parent, float min, float max, float value) {
    Object* o = Make(std::move(name), parent);
    RectOf(o)->sizeDelta = {160, 20};
    Image* bg = CreateImage("Background", o, {0.6f, 0.6f, 0.6f, 1});
    // Five units off the top and bottom make the bar 10 high in a 20 high slider.
    RectOf(bg->object())->Stretch({0, 5}, {0, -5});
    RectTransform* fillArea = CreateElement("Fill Area", o);
    fillArea->Stretch({5, 5}, {-5, -5});
    Image* fill = CreateImage("Fill", fillArea->object(), {0.3f, 0.5f, 0.9f, 1});
    RectOf(fill->object())->Stretch();
    fill->raycastTarget = false;
    RectTransform* handleArea = CreateElement("Handle Slide Area", o);
    // The area ends 10 units short of each side, half the handle's width of 20, so a handle
    // centred on either end of it stays within the slider.
    handleArea->Stretch({10, 0}, {-10, 0});
    Image* handle = CreateImage("Handle", handleArea->object());
    RectOf(handle->object())->sizeDelta = {20, 0};
    auto* s = o->AddComponent<Slider>();
    s->fillRect = RectOf(fill->object());
    s->handleRect = RectOf(handle->object());
    // The range comes before the value, so the value is set against the limits it was meant for.
    s->SetRange(min, max);
    s->SetValueWithoutNotify(value);
    return s;
}

InputField* CreateInputField(std::string name, Object* parent, std::string placeholder) {
    Image* bg = CreateImage(std::move(name), parent);
    RectOf(bg->object())->sizeDelta = {240, 40};
    Label* ph =
        Caption(bg->object(), "Placeholder", std::move(placeholder), TextAnchor::MiddleLeft);
    ph->color = {0.35f, 0.35f, 0.35f, 1};  // 7:1 on the white box
    ph->fontStyle = FontStyle::Italic;
    Label* text = Caption(bg->object(), "Text", "", TextAnchor::MiddleLeft);
    // Typed text is shown as it is, without being read as markup.
    text->richText = false;
    // One line, cut at the box's edges as a field shows a long text.
    text->wordWrap = false;
    bg->object()->AddComponent<RectMask>();
    auto* f = bg->object()->AddComponent<InputField>();
    f->textComponent = text;
    f->placeholder = ph;
    f->SetTextWithoutNotify("");
    return f;
}

Dropdown* CreateDropdown(std::string name, Object* parent, std::vector<std::string> options) {
    Image* bg = CreateImage(std::move(name), parent);
    RectOf(bg->object())->sizeDelta = {200, 40};
    Label* caption = Caption(bg->object(), "Label", "", TextAnchor::MiddleLeft);
    auto* d = bg->object()->AddComponent<Dropdown>();
    // Set before the options arrive, so the label is there when they do.
    d->captionText = caption;
    d->AddOptions(options);
    return d;
}

ScrollGrid* CreateScrollGrid(std::string name, Object* parent) {
    Image* bg = CreateImage(std::move(name), parent, {0, 0, 0, 0});
    RectOf(bg->object())->sizeDelta = {400, 300};
    bg->object()->AddComponent<RectMask>();
    return bg->object()->AddComponent<ScrollGrid>();
}

}  // namespace engine::ui
