/*
 * Looks up fixed texts in a constant map built on first use; keys must match exactly, including
 * case.
 */
#include "core/language.h"

#include <map>

namespace {

const std::map<std::string, std::string>& Texts() {
    static const std::map<std::string, std::string> texts{
        {"NEWEMAILADDR", "Enter New Email Address"},
    };
    return texts;
}

}  // namespace

std::string Language::GetText(const std::string& key) {
    auto it = Texts().find(key);
    return it == Texts().end() ? "Not Found" : it->second;
}
