#pragma once
// The player's settings, hints allowance, choices and sound settings.
#include "core/user_choices.h"
#include "core/user_sound_settings.h"

#include <boost/describe.hpp>

struct UserSettings {
    UserChoices UC;
    UserSettingsSoundSettings SS;
};
BOOST_DESCRIBE_STRUCT(UserSettings, (), (UC, SS))
