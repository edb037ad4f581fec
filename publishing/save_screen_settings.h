#pragma once
// The values of a tool screen's controls, saved under a screen code and a tag: one JSON
// file per tag (dir + "/" + code + "-" + tag + ".json", entries in control order) and, beside
// it, one stored setting per control (code + "-" + tag + "-" + control name), which nothing
// reads back. Restoring reads the file only.
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"

#include <boost/describe.hpp>

#include <string>
#include <vector>

struct SaveSetting {
    std::string Name;
    bool BooleanVal = false;
    std::string StringVal;
    int IntVal = -1;  // no screen fills it
};
BOOST_DESCRIBE_STRUCT(SaveSetting, (), (Name, BooleanVal, StringVal, IntVal))

class SaveScreenSettings {
  public:
    using Fields = std::vector<engine::ui::InputField*>;
    using Toggles = std::vector<engine::ui::Toggle*>;

    SaveScreenSettings() = default;
    // The code is upper-cased; an empty folder means the data folder.
    SaveScreenSettings(const std::string& sScreenSaveCode, std::string sTag, std::string SFileDir);

    std::string ScreenSaveCode;
    std::string Tag;
    std::string dir;
    std::vector<SaveSetting> ScreenSettings;

    void Clear() { ScreenSettings.clear(); }
    std::string SSSDIR() const;
    std::string SSSFile() const;
    std::string PrefKeyName(const std::string& keyname) const;

    void SaveSettings(const Fields& d, const Toggles& t);
    void SaveSettingsStr(const Fields& d);
    void SaveSettingsBool(const Toggles& d);
    void SaveSettingStr(const engine::ui::InputField& IF);
    void SaveSettingBool(const engine::ui::Toggle& IF);
    void SaveSettingStrLast(const engine::ui::InputField& IF) const;
    // False (with the reason in `error`) when the file could not be written.
    bool SaveTextJson(std::string* error = nullptr) const;
    // The list from the file; a missing, empty or unreadable file leaves it empty.
    void LoadTextJson();

    void GetSettings(const Fields& d, const Toggles& b);
    void GetSettingsStr(const Fields& d);
    void GetSettingsBool(const Toggles& d);
    void GetSettingStr(engine::ui::InputField& IF);
    void GetSettingBool(engine::ui::Toggle& IF);
    // The first entry of that name, or a default entry.
    SaveSetting GetSaveSetting(const std::string& Name) const;
};
// The file holds the list only.
BOOST_DESCRIBE_STRUCT(SaveScreenSettings, (), (ScreenSettings))
