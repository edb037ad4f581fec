/*
 * Tracks the texts of error dialogs on screen, oldest first, and picks the one to report when the
 * program ends. A text saved by Quitting takes precedence over the newest dialog still showing.
 */
#include "core/dialogs/error_report.h"

#include <algorithm>

void ErrorReport::Shown(const void* dialog, const std::string& title, const std::string& message) {
    // Showing a dialog again moves it to the newest place instead of listing it twice.
    Gone(dialog);
    Showing.emplace_back(dialog, OneLine(title.empty() ? message : title + ": " + message));
}

void ErrorReport::Gone(const void* dialog) {
    std::erase_if(Showing, [dialog](const auto& shown) { return shown.first == dialog; });
}

void ErrorReport::Quitting(const void* dialog) {
    auto it = std::find_if(Showing.begin(), Showing.end(),
                           [dialog](const auto& shown) { return shown.first == dialog; });
    // The text is copied, so it outlasts a later Gone for the same dialog.
    if (it != Showing.end())
        QuittingOn = it->second;
}

std::string ErrorReport::AtEnd() {
    if (!QuittingOn.empty())
        return QuittingOn;
    return Showing.empty() ? std::string() : Showing.back().second;
}

std::string ErrorReport::OneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            out += text[i];
            continue;
        }
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        if (!out.empty() && i + 1 < text.size())
            out += " / ";
        while (i + 1 < text.size() && text[i + 1] == ' ')
            ++i;
    }
    return out;
}
