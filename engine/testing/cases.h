#pragma once
// Parameterised tests over cases: records that carry their own name in a text field `name`
// (or, for a sentence, `what`). One name generator and one printer for all of them, so that
// the test listings (ctest -N, --gtest_list_tests) and failures show the case's name, not
// its bytes:
//
//   namespace {
//   using engine::testing::PrintTo;  // where the case records are: gtest finds it there
//   struct FitCase { const char* name; int width = 0; ... };
//   ...
//   INSTANTIATE_TEST_SUITE_P(Screens, Fit, ::testing::Values(FitCase{"Wide", 2400}, ...),
//                            engine::testing::CaseName());
//
// A test name is the case's name in CamelCase letters and digits, the only characters gtest
// allows besides '_': "not found" is NotFound, "missing.mp4" MissingMp4.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

namespace engine::testing {

template <class T>
concept NamedCase = requires(const T& c) {
    std::string_view(c.name);
};
template <class T>
concept DescribedCase = !NamedCase<T> && requires(const T& c) {
    std::string_view(c.what);
};
template <class T>
concept TestCase = NamedCase<T> || DescribedCase<T>;

// The case's name (or sentence).
template <class T>
requires TestCase<T> std::string_view CaseText(const T& c) {
    if constexpr (NamedCase<T>)
        return c.name;
    else
        return c.what;
}

// A text as a test name: its words (runs of letters and digits) each begun in upper case.
inline std::string CaseIdentifier(std::string_view text) {
    std::string out;
    bool wordStart = true;
    for (char ch : text) {
        const auto u = static_cast<unsigned char>(ch);
        if (!std::isalnum(u)) {
            wordStart = true;
            continue;
        }
        out += wordStart ? static_cast<char>(std::toupper(u)) : ch;
        wordStart = false;
    }
    return out;
}

// gtest's printer for the cases (found through the using-declaration beside them).
template <class T>
requires TestCase<T>
void PrintTo(const T& c, std::ostream* os) {
    *os << CaseText(c);
}

// The name generator of INSTANTIATE_TEST_SUITE_P for the cases.
struct CaseName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return CaseIdentifier(CaseText(info.param));
    }
};

}  // namespace engine::testing
