#pragma once
// Whether the settings panel offers one of its on/off options; part of the downloaded
// settings.
#include <boost/describe.hpp>

struct GameToggleSettingsOptions {
    bool AllowOption = true;

    GameToggleSettingsOptions() = default;
    explicit GameToggleSettingsOptions(bool allowOption) : AllowOption(allowOption) {}
    bool IsOptionAvailable() const { return AllowOption; }
};
BOOST_DESCRIBE_STRUCT(GameToggleSettingsOptions, (), (AllowOption))
