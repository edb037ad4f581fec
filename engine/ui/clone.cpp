#include "engine/ui/clone.h"

#include "engine/core/log.h"
#include "engine/gfx/line_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_grid.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/view.h"

#include <set>
#include <utility>
#include <vector>

namespace engine::ui {
namespace {

struct Entry {
    detail::ErasedCloner clone;
    detail::ErasedRemapper remap;
};

std::map<std::type_index, Entry>& Registry() {
    static std::map<std::type_index, Entry> r;
    return r;
}

// The source component of a copy.
template <typename T>
const T* SourceOf(const T& copy, const CloneMap& map) {
    for (auto& [source, made] : map.components)
        if (made == &copy)
            return dynamic_cast<const T*>(source);
    return &copy;
}

// Plain components are copied whole: they hold settings only.
template <typename T>
void Plain() {
    RegisterCloner<T>([](const T& s, Object* o) { return o->AddComponent<T>(s); });
}

void RegisterBuiltIns() {
    static bool done = false;
    if (done)
        return;
    done = true;
    Plain<RectTransform>();
    Plain<Canvas>();
    Plain<CanvasScaler>();
    Plain<CanvasGroup>();
    Plain<Image>();
    Plain<Label>();
    Plain<RectMask>();
    Plain<LayoutElement>();
    Plain<GridLayout>();
    Plain<LineRenderer>();
    RegisterCloner<Button>([](const Button& s, Object* o) {
        auto* b = o->AddComponent<Button>();
        b->interactable = s.interactable;
        return b;
    });
    RegisterCloner<ToggleGroup>([](const ToggleGroup& s, Object* o) {
        auto* g = o->AddComponent<ToggleGroup>();
        g->allowSwitchOff = s.allowSwitchOff;
        return g;
    });
    RegisterCloner<Toggle>(
        [](const Toggle& s, Object* o) {
            auto* t = o->AddComponent<Toggle>();
            t->interactable = s.interactable;
            t->SetIsOnWithoutNotify(s.isOn());
            return t;
        },
        [](Toggle& t, const CloneMap& m) {
            const Toggle* s = SourceOf(t, m);
            t.graphic = m.Map(s->graphic);
            t.SetIsOnWithoutNotify(t.isOn());
            t.SetGroup(m.Map(s->group()));
        });
    RegisterCloner<Slider>(
        [](const Slider& s, Object* o) {
            auto* c = o->AddComponent<Slider>();
            c->interactable = s.interactable;
            c->direction = s.direction;
            c->wholeNumbers = s.wholeNumbers;
            c->SetRange(s.minValue(), s.maxValue());
            c->SetValueWithoutNotify(s.value());
            c->fillRect = s.fillRect;
            c->handleRect = s.handleRect;
            return c;
        },
        [](Slider& c, const CloneMap& m) {
            c.fillRect = m.Map(c.fillRect);
            c.handleRect = m.Map(c.handleRect);
            c.SetValueWithoutNotify(c.value());
        });
    RegisterCloner<InputField>(
        [](const InputField& s, Object* o) {
            auto* f = o->AddComponent<InputField>();
            f->interactable = s.interactable;
            f->contentType = s.contentType;
            f->lineType = s.lineType;
            f->characterLimit = s.characterLimit;
            f->readOnly = s.readOnly;
            f->SetTextWithoutNotify(s.text());
            f->textComponent = s.textComponent;
            f->placeholder = s.placeholder;
            return f;
        },
        [](InputField& f, const CloneMap& m) {
            f.textComponent = m.Map(f.textComponent);
            f.placeholder = m.Map(f.placeholder);
            f.SetTextWithoutNotify(f.text());
        });
    RegisterCloner<Dropdown>(
        [](const Dropdown& s, Object* o) {
            auto* d = o->AddComponent<Dropdown>();
            d->interactable = s.interactable;
            d->options = s.options;
            d->itemHeight = s.itemHeight;
            d->itemFontSize = s.itemFontSize;
            d->listColor = s.listColor;
            d->itemColor = s.itemColor;
            d->selectedItemColor = s.selectedItemColor;
            d->itemTextColor = s.itemTextColor;
            d->SetValueWithoutNotify(s.value());
            d->captionText = s.captionText;
            return d;
        },
        [](Dropdown& d, const CloneMap& m) {
            d.captionText = m.Map(d.captionText);
            d.RefreshShownValue();
        });
    RegisterCloner<UIView>([](const UIView& s, Object* o) {
        auto* v = o->AddComponent<UIView>();
        v->showAnimation = s.showAnimation;
        v->hideAnimation = s.hideAnimation;
        v->disableOnHide = s.disableOnHide;
        v->useRealTime = s.useRealTime;
        return v;
    });
    RegisterCloner<ScrollGridCell>(
        [](const ScrollGridCell&, Object* o) { return o->AddComponent<ScrollGridCell>(); });
}

void CopyTree(const Object* src, Object* dst, CloneMap& map,
              std::vector<std::pair<const Object*, Object*>>& order) {
    dst->SetTag(src->tag());
    dst->transform = src->transform;
    map.objects[src] = dst;
    order.emplace_back(src, dst);
    for (auto& k : src->children()) {
        if (k->destroyed())
            continue;
        Object* copy = Object::Create(k->name(), dst);
        copy->SetActive(k->activeSelf());
        CopyTree(k.get(), copy, map, order);
    }
}

}  // namespace

namespace detail {

void RegisterCloner(std::type_index type, ErasedCloner clone, ErasedRemapper remap) {
    RegisterBuiltIns();
    Registry()[type] = {std::move(clone), std::move(remap)};
}

}  // namespace detail

Object* Clone(const Object* source, Object* parent, CloneMap* out) {
    if (!source || source->destroyed())
        return nullptr;
    RegisterBuiltIns();
    CloneMap map;
    std::vector<std::pair<const Object*, Object*>> objects;
    Object* root = Object::Create(source->name(), parent);
    // Built inactive, so behaviours wake only once everything is in place.
    root->SetActive(false);
    CopyTree(source, root, map, objects);

    std::vector<std::pair<Component*, const Entry*>> made;
    static std::set<std::type_index> warned;
    for (auto& [src, dst] : objects) {
        for (auto& c : src->components()) {
            if (c->destroyed())
                continue;
            const Component& component = *c;
            const std::type_index type(typeid(component));
            auto it = Registry().find(type);
            if (it == Registry().end()) {
                if (warned.insert(type).second)
                    Log::Warning("a copy of '{}' leaves out a component of type {}: no cloner",
                                 src->name(), type.name());
                continue;
            }
            Component* copy = it->second.clone(*c, dst);
            if (!copy)
                continue;
            copy->SetEnabled(c->enabled());
            map.components[c.get()] = copy;
            made.emplace_back(copy, &it->second);
        }
    }
    for (auto& [copy, entry] : made)
        if (entry->remap)
            entry->remap(*copy, map);
    root->SetActive(source->activeSelf());
    if (out)
        *out = std::move(map);
    return root;
}

}  // namespace engine::ui
