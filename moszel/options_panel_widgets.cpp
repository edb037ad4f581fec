/*
 * Creates the panels' widgets through the engine's builders and then overrides their placement and
 * look. Most are centred on a point measured from the parent's top-left corner, where y is
 * negative going down. A list is two nested objects, a fixed clipping view and the list inside it,
 * and the pager scrolls by sliding the inner one, relying on the top anchor and pivot it was built
 * with.
 */
#include "moszel/options_panel_widgets.h"

#include "engine/core/object.h"
#include "engine/ui/builders.h"
#include "engine/ui/list_view.h"
#include "engine/ui/rect_mask.h"
#include "moszel/mz_local_file_list_view.h"

#include <algorithm>

namespace options_widgets {

namespace ui = engine::ui;
using engine::Vec2;

namespace {
constexpr float kLabelFont = 26;
}  // namespace

// For example, size {380, 30} at centre {290, -140} covers x 100 to 480 and y -125 to -155.
void AtTopLeft(engine::Object* element, Vec2 size, Vec2 centre) {
    ui::RectTransform* rect = ui::RectOf(element);
    rect->Place({0, 1}, size, centre);
    rect->pivot = {0.5f, 0.5f};
}

ui::Label* TextAt(const char* name, engine::Object* parent, const std::string& text, Vec2 at,
                  Vec2 size) {
    ui::Label* label = ui::CreateLabel(name, parent, text, kLabelFont);
    AtTopLeft(label->object(), size, at);
    // The text starts at the box's left edge, not at the given centre: at x 170 with width 300 it
    // starts at 20.
    label->alignment = ui::TextAnchor::MiddleLeft;
    label->richText = false;
    return label;
}

ui::Slider* SliderAt(const char* name, engine::Object* parent, float min, float max, Vec2 at) {
    ui::Slider* slider = ui::CreateSlider(name, parent, min, max, min);
    slider->wholeNumbers = true;
    AtTopLeft(slider->object(), {380, 30}, at);
    return slider;
}

ui::Toggle* ToggleAt(const char* name, engine::Object* parent, const char* caption, Vec2 at) {
    ui::Toggle* toggle = ui::CreateToggle(name, parent, caption);
    AtTopLeft(toggle->object(), {240, 40}, at);
    // Light captions on the panel's dark ground.
    if (engine::Object* text = toggle->object()->FindChild("Label"))
        if (auto* label = text->GetComponent<ui::Label>()) {
            label->color = {1, 1, 1, 1};
            label->fontSize = kLabelFont;
        }
    return toggle;
}

ui::Button* ButtonAt(const char* name, engine::Object* parent, const char* caption, Vec2 anchor,
                     Vec2 at, Vec2 size) {
    ui::Button* button = ui::CreateButton(name, parent, caption);
    if (anchor.x == 0 && anchor.y == 1)
        AtTopLeft(button->object(), size, at);
    else
        ui::RectOf(button->object())->Place(anchor, size, at);
    return button;
}

MZLocalFileListView* ListAt(const char* name, engine::Object* parent, Vec2 at, float width,
                            int rows) {
    ui::RectTransform* view = ui::CreateElement(std::string(name) + "View", parent);
    view->Place({0, 1}, {width, kRowHeight * static_cast<float>(rows)}, at);
    view->pivot = {0, 1};
    view->object()->AddComponent<ui::RectMask>();
    // The list hangs from the view's top edge and takes its width from the view: the anchors span
    // it and sizeDelta.x adds nothing. The wrapper sits on this inner object, so the returned
    // control's object() is the part that scrolls.
    ui::RectTransform* list = ui::CreateElement(name, view->object());
    list->anchorMin = {0, 1};
    list->anchorMax = {1, 1};
    list->pivot = {0.5f, 1};
    list->sizeDelta = {0, kRowHeight * static_cast<float>(rows)};
    auto* rowsView = list->object()->AddComponent<ui::ListView>();
    rowsView->itemHeight = kRowHeight;
    rowsView->itemFontSize = 24;
    auto* wrapper = list->object()->AddComponent<MZLocalFileListView>();
    wrapper->myListView = rowsView;
    return wrapper;
}

void BindPager(engine::ui::Button* up, engine::ui::Button* down, MZLocalFileListView* files,
               int rows) {
    if (!up || !down || !files)
        return;
    engine::Ref<engine::ui::RectTransform> list(engine::ui::RectOf(files->object()));
    auto page = [list, rows](int by) {
        engine::ui::RectTransform* rect = list.get();
        if (!rect)
            return;
        auto* view = rect->object()->GetComponent<engine::ui::ListView>();
        const float shown = kRowHeight * static_cast<float>(rows);
        // The row count is read at each click, so rows added after binding are included.
        const float length = kRowHeight * static_cast<float>(view ? view->Count() : 0);
        float y = rect->anchoredPosition().y + static_cast<float>(by) * kRowHeight;
        // A greater y slides the list up and shows later rows. With 12 rows and 5 shown, y runs
        // from 0 to 528 - 220 = 308: down goes 0, 220, 308, and up then goes 88, 0. The inner max
        // keeps a list shorter than the view at 0.
        y = std::max(0.0f, std::min(y, std::max(0.0f, length - shown)));
        rect->SetAnchoredPosition({0, y});
    };
    up->onClick.Add([page, rows] { page(-rows); });
    down->onClick.Add([page, rows] { page(rows); });
}

}  // namespace options_widgets
