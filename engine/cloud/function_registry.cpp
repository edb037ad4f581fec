/*
 * Keeps each handler and its call kind in one map entry, so registering a name again replaces
 * both.
 */
#include "engine/cloud/function_registry.h"

namespace engine::cloud {

void FunctionRegistry::Register(const std::string& name, Handler handler, CallKind kind) {
    handlers_[name] = {std::move(handler), kind};
}

// The pointer leads into the map entry, so a later registration of the name changes the handler
// behind it.
const Handler* FunctionRegistry::Find(const std::string& name) const {
    auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : &it->second.first;
}

CallKind FunctionRegistry::KindOf(const std::string& name) const {
    auto it = handlers_.find(name);
    return it == handlers_.end() ? CallKind::Writes : it->second.second;
}

}  // namespace engine::cloud
