/*
 * Recognises a wrapped reply by looking for the word Results near its start, without parsing the
 * JSON, and adds or strips the wrapper as text.
 */
#include "devtools/reply_text.h"

#include <fmt/format.h>

namespace reply_text {
namespace {

// The word begins at index 2 in compact JSON; 12 characters leave room for three more before it.
constexpr std::size_t kHeadLength = 12;
constexpr std::size_t kExcerptLength = 80;

bool HeadHoldsResults(std::string_view text) {
    return text.substr(0, kHeadLength).find("Results") != std::string_view::npos;
}

// The search resumes after the inserted text, so a replacement is not scanned again. The searched
// text must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string ConvertJSON(std::string_view JSON) {
    if (JSON.empty())
        return "{\"Results\":null}";
    if (HeadHoldsResults(JSON))
        return std::string(JSON);
    return "{\"Results\":" + std::string(JSON) + "}";
}

std::string LevelStatesObject(std::string_view JSON) {
    std::string text(JSON);
    ReplaceAll(text, "\"States\"", "\"Results\"");
    if (HeadHoldsResults(text)) {
        // Removing the opening leaves the wrapper's closing brace, which pop_back takes off:
        // {"States":{"A":{}}} becomes {"A":{}}. This relies on the brace being the last character.
        ReplaceAll(text, "{\"Results\":", "");
        if (!text.empty())
            text.pop_back();
    }
    return text;
}

std::string Excerpt(std::string_view text) {
    if (text.size() <= kExcerptLength)
        return std::string(text);
    return fmt::format("{}... ({} characters)", text.substr(0, kExcerptLength), text.size());
}

}  // namespace reply_text
