#pragma once
// The name of a login type as records and logs write it ("Device", "Game", ...).
#include "core/settings/sign_in_settings.h"

#include <string>

std::string LoginTypeName(LoginTypeEnum LTE);
