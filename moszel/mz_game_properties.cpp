/*
 * Keeps the last game's options as one JSON text in the preferences, which Save writes and
 * GetLastGameSettings reads back.
 */
#include "moszel/mz_game_properties.h"

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/prefs/prefs.h"

namespace MZGamePropertiesStore {

MZGameProperties GetLastGameSettings() {
    const std::string text = engine::Prefs::GetString(kSettingKey, "");
    // No stored text is the ordinary first run, so it gives the defaults without logging an error.
    if (text.empty())
        return {};
    auto read = engine::json::FromJson<MZGameProperties>(text);
    if (!read.ok()) {
        engine::Log::Error("MZLastGameProperties could not be read ({}); using the defaults",
                           read.error().message);
        return {};
    }
    return read.value();
}

void Save(const MZGameProperties& properties) {
    engine::Prefs::SetString(kSettingKey, engine::json::ToJson(properties));
}

}  // namespace MZGamePropertiesStore
