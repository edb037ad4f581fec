/*
 * Selects the advert ids for the running platform: CurrentAdIdPlatform decides between the two
 * platforms, and the accessors pick the matching member of the table passed in. They return
 * references into that table, so it must outlive their use, and a temporary table must not be
 * passed.
 */
#include "account/ads/ad_platform_ids.h"

#include "engine/core/device.h"

AdIdPlatform CurrentAdIdPlatform() {
    return engine::Device::platform() == engine::RuntimePlatform::IPhonePlayer
               ? AdIdPlatform::IPhone
               : AdIdPlatform::Android;
}

const std::string& AppIdOf(const AdMobIDs& ids, AdIdPlatform p) {
    return p == AdIdPlatform::IPhone ? ids.IPhone_App_id : ids.Android_App_id;
}
// Gives the whole list, one unit per publisher, from which the caller picks by index.
const std::vector<std::string>& RewardUnitsOf(const AdMobIDs& ids, AdIdPlatform p) {
    return p == AdIdPlatform::IPhone ? ids.IPhone_RewardUnit_ids : ids.Android_RewardUnit_ids;
}
const std::vector<std::string>& InterstUnitsOf(const AdMobIDs& ids, AdIdPlatform p) {
    return p == AdIdPlatform::IPhone ? ids.IPhone_InterstUnit_ids : ids.Android_InterstUnit_ids;
}

const std::string& AppIdOf(const UnityIDs& ids, AdIdPlatform p) {
    return p == AdIdPlatform::IPhone ? ids.IPhone_App_id : ids.Android_App_id;
}
// Here the member is a single string despite its plural name, so there is no publisher index to
// apply.
const std::string& RewardUnitOf(const UnityIDs& ids, AdIdPlatform p) {
    return p == AdIdPlatform::IPhone ? ids.IPhone_RewardUnit_ids : ids.Android_RewardUnit_ids;
}
const std::string& InterstUnitOf(const UnityIDs& ids, AdIdPlatform p) {
    return p == AdIdPlatform::IPhone ? ids.IPhone_InterstUnit_ids : ids.Android_InterstUnit_ids;
}
