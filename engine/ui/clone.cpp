/*
 * Copies an element tree in passes. CopyTree first makes the objects and records which came from
 * which; then components are copied by the cloner registered for their exact type; last, the
 * remappers point references at the copies and restore values kept behind calls. The registry of
 * cloners is shared by all copies and takes in the built-in types on first use.
 */
#include "engine/ui/clone.h"

#include "engine/core/log.h"
#include "engine/gfx/line_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/clone_described.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/list_view.h"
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

// Clone keeps pointers to entries while it works; a std::map does not move its entries when others
// are added.
std::map<std::type_index, Entry>& Registry() {
    static std::map<std::type_index, Entry> r;
    return r;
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
    // Set before the registrations, since each of them comes back here through
    // detail::RegisterCloner and would otherwise recurse without end.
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
    // Controls copy their described settings; what sits behind a call (the value, the
    // group) follows once the copy's references point into it.
    RegisterDescribedCloner<Button>();
    RegisterDescribedCloner<ToggleGroup>();
    RegisterDescribedCloner<UIView>();
    RegisterDescribedCloner<Toggle>([](const Toggle& s, Toggle& t, const CloneMap& m) {
        t.SetIsOnWithoutNotify(s.isOn());
        t.SetGroup(m.Map(s.group()));
    });
    RegisterDescribedCloner<Slider>([](const Slider& s, Slider& c, const CloneMap&) {
        c.SetRange(s.minValue(), s.maxValue());
        c.SetValueWithoutNotify(s.value());
    });
    RegisterDescribedCloner<InputField>([](const InputField& s, InputField& f, const CloneMap&) {
        f.SetTextWithoutNotify(s.text());
    });
    RegisterDescribedCloner<Dropdown>([](const Dropdown& s, Dropdown& d, const CloneMap&) {
        d.SetValueWithoutNotify(s.value());
        d.RefreshShownValue();
    });
    // The copied rows would answer the source's picks (and have no listeners): the copy
    // makes rows of its own for the same items.
    RegisterDescribedCloner<ListView>([](const ListView& s, ListView& l, const CloneMap& m) {
        // Only rows that CopyTree copied are in the map; their copies are hidden and destroyed
        // before AddRange adds the items anew.
        for (Object* row : s.rows())
            if (auto it = m.objects.find(row); it != m.objects.end()) {
                it->second->SetActive(false);
                Destroy(it->second);
            }
        l.AddRange(s.items());
        // The mode is set before the selection, which is then restored index by index or as a
        // single index to match it.
        l.SetAllowMultipleSelection(s.allowMultipleSelection());
        if (s.allowMultipleSelection())
            for (int index : s.selectedIndices())
                l.Select(index);
        else
            l.SetSelectedIndex(s.selectedIndex());
    });
    // Nothing is taken from the source cell; the copy gets a fresh component.
    RegisterCloner<ScrollGridCell>(
        [](const ScrollGridCell&, Object* o) { return o->AddComponent<ScrollGridCell>(); });
}

// Copies the tree depth first, each parent before its children, into an object the caller has
// already made and named. The order list keeps this sequence, which the map, sorted by pointer,
// would lose. Destroyed children are left out.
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
    // The built-ins go in first, so a cloner registered for one of their types replaces the
    // built-in instead of being overwritten by it later.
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
    // Lasts for the whole run: a type is warned about once, not at every copy.
    static std::set<std::type_index> warned;
    for (auto& [src, dst] : objects) {
        for (auto& c : src->components()) {
            if (c->destroyed())
                continue;
            const Component& component = *c;
            // typeid on a reference gives the object's real type, so a subclass of Button is not
            // copied by Button's cloner and needs its own.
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
    // A component may refer to one copied after it, so references are remapped only when the map
    // is complete.
    for (auto& [copy, entry] : made)
        if (entry->remap)
            entry->remap(*copy, map);
    root->SetActive(source->activeSelf());
    if (out)
        *out = std::move(map);
    return root;
}

}  // namespace engine::ui
