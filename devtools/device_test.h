#pragma once
// The records of device test runs, in the "TestDevice" document of the device (selected by
// its "deviceUniqueIdentifier", merged): the summary of the last batch at the document's
// root, each test's result under its test number.
#include <boost/describe.hpp>

#include <string>

struct DeviceTest {
    std::string deviceModel;
    std::string deviceType;
    std::string deviceUniqueIdentifier;
    // ",3,7," for failed tests 3 and 7; "" when none failed.
    std::string LastBatchFailedTestList;
    bool LastBatchSuccess = false;
    int LastBatchNumber = 0;
    float MainMenuAvgFrameRate = 0;

    // Fills the device's fields from the system first.
    void SaveToGS();
};
BOOST_DESCRIBE_STRUCT(DeviceTest, (),
                      (deviceModel, deviceType, deviceUniqueIdentifier, LastBatchFailedTestList,
                       LastBatchSuccess, LastBatchNumber, MainMenuAvgFrameRate))

struct DeviceTestIndividual {
    int Number = 0;
    bool Success = false;
    int ErrorNumber = 0;  // the play error code
    std::string ErrorDesc;
    float AvgFrameRate = 0;

    void SaveToGS() const;
};
BOOST_DESCRIBE_STRUCT(DeviceTestIndividual, (),
                      (Number, Success, ErrorNumber, ErrorDesc, AvgFrameRate))
