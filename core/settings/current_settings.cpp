/*
 * Derives the offered difficulty list from the settings and keeps the access codes out of text
 * that is shown or logged.
 */
#include "core/settings/current_settings.h"

#include "engine/json/json.h"

#include <algorithm>

std::vector<int> CurrentSettings::GetSetupDiffChoices() const {
    // Returns before the DevMode test, so 10 and 11 are not added here.
    if (!SetupDiffChoices)
        return {0};
    if (!DevMode)
        return *SetupDiffChoices;
    // A copy, so the stored list is unchanged: {0, 2} gives {0, 2, 10, 11}, and {10} gives {10,
    // 11}.
    std::vector<int> out = *SetupDiffChoices;
    for (int dev : {10, 11})
        if (std::find(out.begin(), out.end(), dev) == out.end())
            out.push_back(dev);
    return out;
}

namespace {

// Pointers into `s`, valid while it lives. A new code belongs here and in the list in
// ToJsonWithoutSecrets.
std::vector<const std::string*> Codes(const CurrentSettings& s) {
    return {&s.ShowLoginDiscountCode, &s.HideLoginDiscountCode, &s.ShowDevDiscountCode,
            &s.HideDevDiscountCode,   &s.IsTestDevDiscountCode, &s.NotTestDevDiscountCode};
}

}  // namespace

std::string CurrentSettings::ToJsonWithoutSecrets(bool pretty) const {
    // Blanking a copy leaves the codes in force intact.
    CurrentSettings copy = *this;
    for (std::string* code :
         {&copy.ShowLoginDiscountCode, &copy.HideLoginDiscountCode, &copy.ShowDevDiscountCode,
          &copy.HideDevDiscountCode, &copy.IsTestDevDiscountCode, &copy.NotTestDevDiscountCode})
        if (!code->empty())
            *code = "(hidden)";
    return engine::json::ToJson(copy, pretty);
}

bool CurrentSettings::ContainsSecret(const std::string& text) const {
    // Empty codes are skipped because searching for an empty string succeeds in any text.
    for (const std::string* code : Codes(*this))
        if (!code->empty() && text.find(*code) != std::string::npos)
            return true;
    return false;
}
