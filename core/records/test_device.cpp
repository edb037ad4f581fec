/*
 * Reads this device's id and model, and stores or deletes its test mark in the database. Both
 * operations look documents up by the id alone, so the model plays no part in the match.
 */
#include "core/records/test_device.h"

#include "core/db/db_access.h"
#include "core/db/db_collections.h"
#include "core/records/db_write.h"
#include "core/zrf/zrf_device.h"
#include "engine/core/device.h"

TestDevice::TestDevice(bool Save)
    : deviceUniqueIdentifier(ZRF::X::GetdeviceUniqueIdentifier()),
      deviceModel(engine::Device::info().model) {
    // The initialisers have already run, so the id used as the key is filled.
    if (Save)
        SaveToGS();
}

void TestDevice::SaveToGS() const {
    DbWrite::ObjToGS(*this, DbCollections::TestDevices, "", false, "deviceUniqueIdentifier",
                     deviceUniqueIdentifier, true, true, "");
}

void TestDevice::RemoveFromGS() const {
    DbWrite::Call("RemoveDocsFromCollection", DbCollections::TestDevices, [&](IdbAccess& db) {
        db.RemoveDocsFromCollection(DbCollections::TestDevices, "deviceUniqueIdentifier",
                                    deviceUniqueIdentifier);
    });
}
