#pragma once
// Builds the JSON library's value from what a record writer sends, behind a pointer, so
// its users need only the library's forward declarations.
// internal: engine/json
#include "engine/json/value_sink.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine::json::detail {

class ValueBuilder final : public ValueSink {
  public:
    ValueBuilder();
    ~ValueBuilder() override;
    ValueBuilder(const ValueBuilder&) = delete;
    ValueBuilder& operator=(const ValueBuilder&) = delete;

    void Null() override;
    void Bool(bool value) override;
    void Int(std::int64_t value) override;
    void UInt(std::uint64_t value) override;
    void Double(double value) override;
    void String(std::string_view value) override;
    void BeginObject() override;
    void Key(std::string_view name) override;
    void EndObject() override;
    void BeginArray() override;
    void EndArray() override;

    // What was built; each leaves the builder empty.
    nlohmann::ordered_json Take();
    std::shared_ptr<const nlohmann::ordered_json> TakeShared();
    // Compact text, or indented by four spaces; invalid UTF-8 is replaced, never thrown.
    std::string Text(bool pretty) const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine::json::detail
