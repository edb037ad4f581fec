/*
 * Keeps the values of a screen's text fields and toggles in a list of named entries and moves that
 * list to and from a JSON file. Saving empties the list, then adds one entry per control and
 * stores the same value in the preferences; the file is written only by a separate SaveTextJson
 * call, which has to follow SaveSettings. Restoring empties the list, reads the file and looks
 * each control up by the key it was saved under. That key contains the control's object name, so
 * renaming a control detaches its saved value.
 */
#include "publishing/save_screen_settings.h"

#include "core/zrf/zrf_text_file.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/json/json.h"
#include "engine/prefs/prefs.h"
#include "publishing/admin_screen.h"

#include <algorithm>
#include <cctype>

SaveScreenSettings::SaveScreenSettings(const std::string& sScreenSaveCode, std::string sTag,
                                       std::string SFileDir)
    : ScreenSaveCode(sScreenSaveCode), Tag(std::move(sTag)), dir(std::move(SFileDir)) {
    // The lambda takes unsigned char because std::toupper is undefined for the negative values a
    // plain char can hold.
    std::transform(ScreenSaveCode.begin(), ScreenSaveCode.end(), ScreenSaveCode.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
}

std::string SaveScreenSettings::SSSDIR() const {
    return dir.empty() ? engine::Paths::DataDir().generic_string() : dir;
}

std::string SaveScreenSettings::SSSFile() const {
    return SSSDIR() + "/" + ScreenSaveCode + "-" + Tag + ".json";
}

std::string SaveScreenSettings::PrefKeyName(const std::string& keyname) const {
    return ScreenSaveCode + "-" + Tag + "-" + keyname;
}

void SaveScreenSettings::SaveSettings(const Fields& d, const Toggles& t) {
    Clear();
    SaveSettingsStr(d);
    SaveSettingsBool(t);
}

void SaveScreenSettings::SaveSettingsStr(const Fields& d) {
    for (const auto* field : d)
        if (field)
            SaveSettingStr(*field);
}

void SaveScreenSettings::SaveSettingsBool(const Toggles& d) {
    for (const auto* toggle : d)
        if (toggle)
            SaveSettingBool(*toggle);
}

void SaveScreenSettings::SaveSettingStr(const engine::ui::InputField& IF) {
    const std::string key = PrefKeyName(IF.object()->name());
    engine::Prefs::SetString(key, IF.text());
    ScreenSettings.push_back({key, false, IF.text(), -1});
}

void SaveScreenSettings::SaveSettingBool(const engine::ui::Toggle& IF) {
    const std::string key = PrefKeyName(IF.object()->name());
    engine::Prefs::SetInt(key, IF.isOn() ? 1 : 0);
    ScreenSettings.push_back({key, IF.isOn(), "", -1});
}

// The key leaves out the tag, so all tags of one screen code share this value: code ABC writes
// ABC-LAST. The list is not touched.
void SaveScreenSettings::SaveSettingStrLast(const engine::ui::InputField& IF) const {
    engine::Prefs::SetString(ScreenSaveCode + "-LAST", IF.text());
}

bool SaveScreenSettings::SaveTextJson(std::string* error) const {
    const ZRF::X::FileResult saved =
        AdminScreen::SaveTextFile(SSSFile(), engine::json::ToJson(*this), true);
    if (!saved && error)
        *error = saved.error;
    return saved.ok;
}

void SaveScreenSettings::LoadTextJson() {
    const std::string file = SSSFile();
    engine::Log::Info("{}", file);
    const std::string text = AdminScreen::LoadFile(file);
    if (text.empty())
        return;
    // Parsed into a temporary, so a text that fails halfway cannot leave ScreenSettings half
    // replaced.
    SaveScreenSettings read;
    if (auto error = engine::json::FromJsonOverwrite(text, read)) {
        engine::Log::Warning("Saved settings {} unreadable: {}", file, error.message);
        return;
    }
    ScreenSettings = std::move(read.ScreenSettings);
}

void SaveScreenSettings::GetSettings(const Fields& d, const Toggles& b) {
    Clear();
    LoadTextJson();
    GetSettingsStr(d);
    GetSettingsBool(b);
}

void SaveScreenSettings::GetSettingsStr(const Fields& d) {
    for (auto* field : d)
        if (field)
            GetSettingStr(*field);
}

void SaveScreenSettings::GetSettingsBool(const Toggles& d) {
    for (auto* toggle : d)
        if (toggle)
            GetSettingBool(*toggle);
}

// A field without a saved entry is set to empty text rather than left as it was. Backslashes turn
// into slashes in every field, so a\b comes back as a/b, while the entry in the list keeps its own
// form.
void SaveScreenSettings::GetSettingStr(engine::ui::InputField& IF) {
    std::string text = GetSaveSetting(PrefKeyName(IF.object()->name())).StringVal;
    std::replace(text.begin(), text.end(), '\\', '/');
    IF.SetText(std::move(text));
}

// Without a saved entry the toggle is switched off, whatever its state was before.
void SaveScreenSettings::GetSettingBool(engine::ui::Toggle& IF) {
    IF.SetIsOn(GetSaveSetting(PrefKeyName(IF.object()->name())).BooleanVal);
}

SaveSetting SaveScreenSettings::GetSaveSetting(const std::string& Name) const {
    for (const SaveSetting& s : ScreenSettings)
        if (s.Name == Name)
            return s;
    return {Name, false, "", -1};
}
