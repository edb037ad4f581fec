/*
 * Writes the test records through DbWrite to the device's document: the summary goes in with an
 * empty key, a single result under its test number as text.
 */
#include "devtools/device_test.h"

#include "core/db/db_collections.h"
#include "core/records/db_write.h"
#include "core/zrf/zrf_device.h"
#include "engine/core/device.h"

void DeviceTest::SaveToGS() {
    const auto& info = engine::Device::info();
    deviceType = info.deviceType;
    deviceModel = info.model;
    // Set before the write, which takes it as the selecting value.
    deviceUniqueIdentifier = ZRF::X::GetdeviceUniqueIdentifier();
    DbWrite::ObjToGS(*this, DbCollections::TestDevice, "", false, "deviceUniqueIdentifier",
                     deviceUniqueIdentifier, true, true, "");
}

void DeviceTestIndividual::SaveToGS() const {
    DbWrite::ObjToGS(*this, DbCollections::TestDevice, std::to_string(Number), false,
                     "deviceUniqueIdentifier", ZRF::X::GetdeviceUniqueIdentifier(), true, true, "");
}
