#pragma once
// The receiving end of the record writer: a value arrives piece by piece, so a header that
// writes records needs no JSON library. The builders behind it live in value_builder.cpp.
#include <cstdint>
#include <string_view>

namespace engine::json {

class ValueSink {
  public:
    virtual ~ValueSink() = default;
    virtual void Null() = 0;
    virtual void Bool(bool value) = 0;
    virtual void Int(std::int64_t value) = 0;
    virtual void UInt(std::uint64_t value) = 0;
    virtual void Double(double value) = 0;
    virtual void String(std::string_view value) = 0;
    // An object's members come as Key then the member's value.
    virtual void BeginObject() = 0;
    virtual void Key(std::string_view name) = 0;
    virtual void EndObject() = 0;
    virtual void BeginArray() = 0;
    virtual void EndArray() = 0;
};

}  // namespace engine::json
