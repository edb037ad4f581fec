#pragma once
// The registry of dialog templates and of the hidden clones kept for reuse. Templates are
// registered by name; a clone asked for by that name is a cached one when there is one,
// otherwise a new copy made next to the template (under the same parent, so it finds the
// same canvas). Entries of templates that have gone are dropped when next touched.
#include "engine/core/object.h"

#include <map>
#include <string>
#include <vector>

class Dialog;

class DialogTemplates {
  public:
    // A live template is registered under the name.
    bool Exists(const std::string& name) const;
    Dialog* Get(const std::string& name) const;
    // Registers the template under the name: adds it, or replaces a different template
    // registered there (whose cached clones under that name are destroyed). The template
    // becomes a template named `name`.
    void Add(const std::string& name, Dialog* tmpl);
    // Forgets every name under which the template is registered.
    void Delete(const Dialog* tmpl);

    // A hidden clone of the named template; null when none is registered.
    Dialog* Instance(const std::string& name);
    // Keeps the hidden clone for the next Instance of its template name; a clone already
    // kept, or one of a name no longer registered, is not kept twice.
    void ToCache(Dialog* clone);
    // Takes the clone out of the cache (it is being shown again by a holder of its own).
    void TakeFromCache(const Dialog* clone);
    // How many hidden clones are kept for the name.
    int CachedCount(const std::string& name) const;

    // Forgets every template and clone (a new run; used by tests).
    void Reset() { entries_.clear(); }

  private:
    struct Entry {
        engine::Ref<Dialog> tmpl;
        std::vector<engine::Ref<Dialog>> cache;
    };
    std::map<std::string, Entry> entries_;
};
