/*
 * Stores dialog templates by name, each with a list of hidden clones waiting for reuse. Instance
 * takes a clone out of that list or copies the template, and stamps the name on a new copy;
 * ToCache later reads that name to find the list the clone belongs to. A stored reference can
 * become null once its dialog is gone, so the methods test or prune references before using them.
 */
#include "core/dialogs/dialog_templates.h"

#include "core/dialogs/dialog.h"
#include "engine/ui/clone.h"

#include <algorithm>

namespace {

void Prune(std::vector<engine::Ref<Dialog>>& cache) {
    std::erase_if(cache, [](const engine::Ref<Dialog>& d) { return !d; });
}

}  // namespace

bool DialogTemplates::Exists(const std::string& name) const {
    return Get(name) != nullptr;
}

Dialog* DialogTemplates::Get(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.tmpl.get();
}

void DialogTemplates::Add(const std::string& name, Dialog* tmpl) {
    if (!tmpl)
        return;
    Entry& e = entries_[name];
    // Adding the same template again keeps its cached clones; only a different one makes them
    // stale, since they were copied from the old template.
    if (e.tmpl.get() != tmpl) {
        for (auto& clone : e.cache)
            if (auto* d = clone.get())
                engine::Destroy(d->object());
        e.cache.clear();
        e.tmpl = tmpl;
    }
    tmpl->SetIsTemplate(true);
    tmpl->SetTemplateName(name);
}

void DialogTemplates::Delete(const Dialog* tmpl) {
    std::erase_if(entries_, [tmpl](const auto& p) {
        const Dialog* d = p.second.tmpl.get();
        return d == nullptr || d == tmpl;
    });
}

Dialog* DialogTemplates::Instance(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end() || !it->second.tmpl)
        return nullptr;
    Entry& e = it->second;
    Prune(e.cache);
    // The clone cached last is handed out first, and leaves the list so that two callers can't
    // hold the same one.
    if (!e.cache.empty()) {
        Dialog* d = e.cache.back().get();
        e.cache.pop_back();
        return d;
    }
    Dialog* tmpl = e.tmpl.get();
    RegisterDialogCloners();
    engine::Object* copy = engine::ui::Clone(tmpl->object(), tmpl->object()->parent());
    copy->SetActive(false);
    auto* d = copy->GetComponent<Dialog>();
    if (!d) {
        engine::Destroy(copy);
        return nullptr;
    }
    // ToCache refuses templates, so the copy must stop counting as one before it can ever be kept
    // for reuse.
    d->SetIsTemplate(false);
    d->SetTemplateName(name);
    return d;
}

void DialogTemplates::ToCache(Dialog* clone) {
    if (!clone || clone->GetIsTemplate())
        return;
    auto it = entries_.find(clone->GetTemplateName());
    if (it == entries_.end() || !it->second.tmpl)
        return;
    auto& cache = it->second.cache;
    Prune(cache);
    if (std::none_of(cache.begin(), cache.end(),
                     [clone](const engine::Ref<Dialog>& d) { return d.get() == clone; }))
        cache.emplace_back(clone);
}

void DialogTemplates::TakeFromCache(const Dialog* clone) {
    for (auto& [name, e] : entries_)
        std::erase_if(e.cache, [clone](const engine::Ref<Dialog>& d) { return d.get() == clone; });
}

int DialogTemplates::CachedCount(const std::string& name) const {
    auto it = entries_.find(name);
    if (it == entries_.end())
        return 0;
    // This method is const and can't prune, so it counts live references instead of taking the
    // list's size.
    return static_cast<int>(std::count_if(it->second.cache.begin(), it->second.cache.end(),
                                          [](const engine::Ref<Dialog>& d) { return !!d; }));
}
