/*
 * Assembles an ordered JSON tree from a stream of calls made in document order. Scalars and
 * containers all go through State::Place, which puts the value in the innermost open container or
 * makes it the root. A Begin call places an empty container and remembers its address, so that
 * later values land inside it until the matching End. Within an object, Key has to come before
 * each value, because Place uses the last name stored.
 */
#include "engine/json/value_builder.h"

#include "engine/json/json.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace engine::json::detail {

struct ValueBuilder::State {
    nlohmann::ordered_json root;
    bool rooted = false;
    // The open objects and arrays, outermost first. Only the innermost one grows, so the
    // pointers to the ones around it stay valid.
    std::vector<nlohmann::ordered_json*> open;
    std::string key;

    nlohmann::ordered_json& Place(nlohmann::ordered_json value) {
        if (open.empty()) {
            root = std::move(value);
            rooted = true;
            return root;
        }
        nlohmann::ordered_json& parent = *open.back();
        if (parent.is_object()) {
            // A repeated name finds the existing member, so the later value replaces the earlier
            // one and keeps its position.
            nlohmann::ordered_json& slot = parent[key];
            slot = std::move(value);
            return slot;
        }
        parent.push_back(std::move(value));
        return parent.back();
    }
};

ValueBuilder::ValueBuilder() : state_(std::make_unique<State>()) {}
ValueBuilder::~ValueBuilder() = default;

void ValueBuilder::Null() {
    state_->Place(nullptr);
}
void ValueBuilder::Bool(bool value) {
    state_->Place(value);
}
void ValueBuilder::Int(std::int64_t value) {
    state_->Place(value);
}
void ValueBuilder::UInt(std::uint64_t value) {
    state_->Place(value);
}
void ValueBuilder::Double(double value) {
    state_->Place(value);
}
void ValueBuilder::String(std::string_view value) {
    state_->Place(std::string(value));
}

void ValueBuilder::BeginObject() {
    state_->open.push_back(&state_->Place(nlohmann::ordered_json::object()));
}

void ValueBuilder::Key(std::string_view name) {
    state_->key.assign(name);
}

void ValueBuilder::EndObject() {
    state_->open.pop_back();
}

void ValueBuilder::BeginArray() {
    state_->open.push_back(&state_->Place(nlohmann::ordered_json::array()));
}

void ValueBuilder::EndArray() {
    state_->open.pop_back();
}

nlohmann::ordered_json ValueBuilder::Take() {
    nlohmann::ordered_json out = std::move(state_->root);
    // A fresh State also drops the open pointers and the pending key, which belonged to the tree
    // just moved out.
    state_ = std::make_unique<State>();
    return out;
}

std::shared_ptr<const nlohmann::ordered_json> ValueBuilder::TakeShared() {
    return std::make_shared<const nlohmann::ordered_json>(Take());
}

std::string ValueBuilder::Text(bool pretty) const {
    return Dump(state_->root, pretty);
}

}  // namespace engine::json::detail
