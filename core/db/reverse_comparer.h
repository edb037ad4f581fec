#pragma once
// Orders records by a public field named at run time (a table column the player clicked,
// a list's key), and by a second field when the first ties. Works on any described record
// through the engine's field reflection.
//
// `Desc` true sorts ascending and false descending (true is not descending). Floats,
// 32-bit integers and doubles compare as numbers; everything else, and a field that a
// record lacks or that holds nothing (counted as ""), compares as text ignoring case.
//
//   std::sort(rows.begin(), rows.end(), ReverseComparer("LevelCode", true));
#include "engine/json/fields.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

class ReverseComparer {
  public:
    using Value = engine::json::FieldValue;

    explicit ReverseComparer(std::string sSrchFldName = "", bool Desc = true,
                             std::string sTwoSrchFldName = "", bool bTwoDesc = true)
        : SrchFldName(std::move(sSrchFldName)),
          Reverse(Desc),
          TwoSrchFldName(std::move(sTwoSrchFldName)),
          TwoReverse(bTwoDesc) {}

    // Negative, zero or positive. A second field that is empty or names the first field
    // again is not used.
    template <typename T>
    int Compare(const T& x, const T& y) const {
        const int c = CompareFld(x, y, SrchFldName, Reverse);
        if (c == 0 && !TwoSrchFldName.empty() && TwoSrchFldName != SrchFldName)
            return CompareFld(x, y, TwoSrchFldName, TwoReverse);
        return c;
    }

    // For std::sort and friends: records or shared pointers to records.
    template <typename T>
    bool operator()(const T& x, const T& y) const {
        return Compare(x, y) < 0;
    }

    // One field in its own direction: the second field's when it names the second field.
    template <typename T>
    int CompareFld(const T& x, const T& y, std::string_view fldName) const {
        const bool second = fldName == TwoSrchFldName && fldName != SrchFldName;
        return CompareFld(x, y, fldName, second ? TwoReverse : Reverse);
    }

    // One field in direction `Desc` (true: x against y, false: y against x).
    template <typename T>
    static int CompareFld(const T& x, const T& y, std::string_view fldName, bool Desc) {
        const Value vx = GetValue(x, fldName);
        const Value vy = GetValue(y, fldName);
        const Value& a = Desc ? vx : vy;
        const Value& b = Desc ? vy : vx;
        if (IsNumber(b) && IsNumber(a))
            return CompareNumbers(AsDouble(a), AsDouble(b));
        return CompareTextNoCase(IsNull(a), IsNull(b));
    }

    // The record's public field of that name; kind Missing when it has none. A null
    // shared pointer is a record without fields.
    template <typename T>
    static Value GetValue(const T& obj, std::string_view fldName) {
        return engine::json::GetField(obj, fldName);
    }
    template <typename T>
    static Value GetValue(const std::shared_ptr<T>& obj, std::string_view fldName) {
        return obj ? engine::json::GetField(*obj, fldName) : Value{};
    }

    // The value's text; "" for none.
    static std::string IsNull(const Value& value) {
        if (const auto* text = std::get_if<std::string>(&value.value))
            return *text;
        if (const auto* whole = std::get_if<std::int64_t>(&value.value))
            return std::to_string(*whole);
        if (const auto* number = std::get_if<double>(&value.value))
            return std::to_string(*number);
        if (const auto* flag = std::get_if<bool>(&value.value))
            return *flag ? "True" : "False";
        return "";
    }

  private:
    static bool IsNumber(const Value& v) {
        using engine::json::FieldKind;
        const bool numericKind =
            v.kind == FieldKind::Float || v.kind == FieldKind::Int32 || v.kind == FieldKind::Double;
        return numericKind && !std::holds_alternative<std::monostate>(v.value);
    }
    static double AsDouble(const Value& v) {
        if (const auto* whole = std::get_if<std::int64_t>(&v.value))
            return static_cast<double>(*whole);
        return std::get<double>(v.value);
    }
    // NaN sorts before every number and equals NaN, so sorting stays well defined.
    static int CompareNumbers(double a, double b) {
        const bool aNan = std::isnan(a), bNan = std::isnan(b);
        if (aNan || bNan)
            return aNan == bNan ? 0 : (aNan ? -1 : 1);
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    static int CompareTextNoCase(const std::string& a, const std::string& b) {
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            const int ca = std::tolower(static_cast<unsigned char>(a[i]));
            const int cb = std::tolower(static_cast<unsigned char>(b[i]));
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    }

    std::string SrchFldName;
    bool Reverse = true;
    std::string TwoSrchFldName;
    bool TwoReverse = true;
};
