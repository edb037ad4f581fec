#pragma once
// The mark of a device used for testing: one document per device id in "TestDevices".
#include <boost/describe.hpp>

#include <string>

struct TestDevice {
    std::string deviceUniqueIdentifier;
    std::string deviceModel;

    // Filled from the system; not saved.
    TestDevice() : TestDevice(false) {}
    // Filled from the system; saved at once when Save.
    explicit TestDevice(bool Save);

    // Into the "TestDevices" document whose "deviceUniqueIdentifier" is this device's id.
    void SaveToGS() const;
    // Deletes this device's documents of "TestDevices".
    void RemoveFromGS() const;
};
BOOST_DESCRIBE_STRUCT(TestDevice, (), (deviceUniqueIdentifier, deviceModel))
