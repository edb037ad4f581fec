/*
 * Checks the record that describes the player's device: how it is filled from the engine, how
 * screen sizes in inches come from pixels and dpi, and how it is saved. Tests set the engine's
 * screen and device info first and then build the record, whose constructor copies those values.
 * The constructor's flag decides whether it is also saved at once, and the fixture's db shows what
 * was written.
 */
#include "core/records/device.h"
#include "core/records/device_min.h"
#include "core/zrf/zrf_dates.h"
#include "core/zrf/zrf_screen.h"
#include "engine/json/json.h"
#include "tests/core/records/records_test_fixture.h"

#include <cmath>
#include <set>
#include <string>

namespace {

struct DiagonalCase {
    int width, height;
    float dpi;
    float inches;  // -1: no usable dpi
};

TEST(DbDeviceMinDiagonal, InchesFromPixelsAndDpi) {
    // Each side is pixels divided by dpi, and the diagonal follows by Pythagoras: 1920 / 96 is 20
    // and 1080 / 96 is 11.25, which gives about 22.95 inches. The last row gives over 19 million
    // inches, so a finite result can be refused too.
    const DiagonalCase cases[] = {
        {1920, 1080, 96, std::sqrt(20.0f * 20.0f + 11.25f * 11.25f)},
        {1080, 1920, 480, std::sqrt(2.25f * 2.25f + 4.0f * 4.0f)},
        {1920, 1080, 0, -1},      // infinite
        {0, 0, 0, -1},            // undefined
        {1920, 1080, 1e-4f, -1},  // finite but beyond any real screen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "@" << c.dpi);
        EXPECT_FLOAT_EQ(DeviceMin::ScreenDiagonalInches(c.width, c.height, c.dpi), c.inches);
    }
}

class DbDeviceRecords : public DbRecordsTest {};

TEST_F(DbDeviceRecords, FilledFromTheEngineWithOneValuePerKey) {
    engine::Screen::Set(1920, 1080, 96);
    auto& info = engine::Device::mutableInfo();
    info.graphicsDeviceType = "Vulkan";
    info.operatingSystem = "Linux 6.1";
    info.systemLanguage = "German";
    info.processorCount = 8;
    info.supportsImageEffects = false;
    const Device d(false);
    // False must keep the constructor away from the database altogether, reads included.
    EXPECT_TRUE(db.Calls().empty());
    const auto o = engine::json::ToJsonValue(d);
    EXPECT_EQ(o["deviceModel"], "Test phone");
    EXPECT_EQ(o["WRes"], 1920);
    EXPECT_EQ(o["HRes"], 1080);
    EXPECT_NEAR(o["DScrI"].get<float>(), 22.9469f, 1e-3);
    EXPECT_FLOAT_EQ(o["VidSize"].get<float>(), ZRF::X::VideoDiameterInches());
    EXPECT_EQ(o["ZRVersion"], "3.1.4");
    EXPECT_EQ(o["graphicsDeviceType"], "Vulkan");
    EXPECT_EQ(o["operatingSystem"], "Linux 6.1");
    EXPECT_EQ(o["DevPlatForm"], engine::Device::platformName());
    EXPECT_EQ(o["deviceUniqueIdentifier"], "dev-0042");
    EXPECT_EQ(o["Created"], ZRF::X::NowDateToString());
    EXPECT_EQ(o["PlayerID"], "NGS");
    EXPECT_EQ(o["UID"], "NFS");
    EXPECT_EQ(o["Language"], "German");
    EXPECT_EQ(o["processorCount"], 8);
    EXPECT_EQ(o["supportsImageEffects"], false);
    EXPECT_FLOAT_EQ(o["ScreenDPI"].get<float>(), 96.0f);
    EXPECT_FLOAT_EQ(o["WScrI"].get<float>(), 20.0f);
    EXPECT_FLOAT_EQ(o["HScrI"].get<float>(), 11.25f);

    // The text of the record has each key once (names shared with DeviceMin included).
    const auto text = engine::json::ToJson(d);
    // Searches the text, because a parsed JSON object holds one value per key and would hide a
    // repeated one.
    for (const char* key : {"\"graphicsDeviceType\"", "\"operatingSystem\"", "\"Created\""}) {
        const auto first = text.find(key);
        ASSERT_NE(first, std::string::npos) << key;
        EXPECT_EQ(text.find(key, first + 1), std::string::npos) << key;
    }
}

TEST_F(DbDeviceRecords, AScreenWithoutDpiGivesNoDiagonalAndClampedInches) {
    Device d(false);
    d.SetScreen(1280, 720, 0);
    EXPECT_EQ(d.WRes, 1280);
    EXPECT_EQ(d.DScrI, -1.0f);
    // 1280 / 0 is infinite in floating point, so the side is cut to the maximum, while the
    // diagonal uses -1 to say it is unknown.
    EXPECT_EQ(d.WScrI, DeviceMin::MaxInches);
    EXPECT_EQ(d.HScrI, DeviceMin::MaxInches);
    EXPECT_EQ(d.ScreenDPI, 0.0f);
    d.SetScreen(0, 0, 0);  // nothing at all: no NaN reaches the record
    EXPECT_EQ(d.DScrI, -1.0f);
    // 0 / 0 is NaN, which a plain upper limit need not catch; the sides become 0 instead.
    EXPECT_EQ(d.WScrI, 0.0f);
    EXPECT_EQ(d.HScrI, 0.0f);
}

TEST_F(DbDeviceRecords, SavedIntoTheDocumentOfThisDeviceOnlyWhenAsked) {
    Device unsaved(false);
    EXPECT_TRUE(db.Writes().empty());
    unsaved.SaveToGS();
    // The temporary saves itself in its constructor, which together with the explicit SaveToGS
    // above makes the two writes.
    Device(true);
    const auto w = db.WritesTo("UserDevice");
    ASSERT_EQ(w.size(), 2u);
    for (const auto& call : w) {
        EXPECT_FALSE(call.InsertNewDoc);
        EXPECT_TRUE(call.MergeDoc);
        // The write looks up its document by the device identifier and merges into it, so saving
        // twice does not ask for a second document.
        EXPECT_EQ(call.SrchKey, "deviceUniqueIdentifier");
        EXPECT_EQ(call.SrchValue, "dev-0042");
        EXPECT_EQ(call.Object["deviceUniqueIdentifier"], "dev-0042");
    }
}

}  // namespace
