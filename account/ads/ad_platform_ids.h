#pragma once
// The entries of the id tables that belong to the platform the game runs on (the device
// profile): the iPhone's on an iPhone, the Android ones everywhere else, since the tables
// hold no others.
#include "core/settings/ads_settings.h"

#include <string>
#include <vector>

enum class AdIdPlatform { Android, IPhone };

AdIdPlatform CurrentAdIdPlatform();

const std::string& AppIdOf(const AdMobIDs& ids, AdIdPlatform p);
const std::vector<std::string>& RewardUnitsOf(const AdMobIDs& ids, AdIdPlatform p);
const std::vector<std::string>& InterstUnitsOf(const AdMobIDs& ids, AdIdPlatform p);

const std::string& AppIdOf(const UnityIDs& ids, AdIdPlatform p);
const std::string& RewardUnitOf(const UnityIDs& ids, AdIdPlatform p);
const std::string& InterstUnitOf(const UnityIDs& ids, AdIdPlatform p);
