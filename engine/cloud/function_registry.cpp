#include "engine/cloud/function_registry.h"

namespace engine::cloud {

void FunctionRegistry::Register(const std::string& name, Handler handler) {
    handlers_[name] = std::move(handler);
}

const Handler* FunctionRegistry::Find(const std::string& name) const {
    auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : &it->second;
}

}  // namespace engine::cloud
