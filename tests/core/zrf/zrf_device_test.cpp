/*
 * Checks helpers that turn device info, stored preferences, settings and the player's choices into
 * identifiers, switches, a video quality number and a download mark. Much of their input is global
 * state, so the tests set it first and the fixture resets it on both sides. Database writes land
 * in a recorder, and the video cache is replaced by a function that a test supplies. The quality
 * picked for the screen size also becomes part of the file name that the cache is asked for.
 */
#include "core/zrf/zrf_device.h"
#include "core/zrf/zrf_level_cache.h"
#include "core/zrf/zrf_movie_quality.h"
#include "core/zrf/zrf_options.h"

#include "core/app/app.h"
#include "core/menu_system/menu_system.h"
#include "engine/core/device.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "tests/support/recording_db_access.h"

#include <gtest/gtest.h>

namespace {

class ZrfDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Reset();
        auto& info = engine::Device::mutableInfo();
        info.uniqueIdentifier = "dev-0042";
        info.buildVersion = "3.1.4";
        info.platform = engine::RuntimePlatform::Android;
        info.platformName = "Android";
        db.Register();
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        App::ResetClassState();
        engine::Device::Reset();
        // The function set by the download test captures a local vector by reference, so it must
        // not outlive that test.
        ZRF::X::LevelCacheQuery::VideoCached = nullptr;
    }
    engine::testing::Harness h;
    RecordingDbAccess db;
};

TEST_F(ZrfDeviceTest, IdentityOfDeviceAndBuild) {
    EXPECT_EQ(ZRF::X::GetdeviceUniqueIdentifier(), "dev-0042");
    EXPECT_EQ(ZRF::X::BuildIdentifier(), "Android - 3.1.4");
    // With this flag set, a fixed text takes the place of the device's identifier.
    App::CSI->InMultiThread = true;
    EXPECT_EQ(ZRF::X::GetdeviceUniqueIdentifier(), "InMultiThread");
}

TEST_F(ZrfDeviceTest, TestDeviceMarkIsStoredAndListedInTheDatabase) {
    EXPECT_FALSE(ZRF::X::IsTestDevice());
    ZRF::X::SetIsTestDevice(true);
    EXPECT_TRUE(ZRF::X::IsTestDevice());
    EXPECT_EQ(engine::Prefs::GetInt("IsTestDevice"), 1);
    auto writes = db.Writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].Op, "ObjToGS");
    EXPECT_EQ(writes[0].CollectionNameKey, "TestDevices");
    EXPECT_EQ(writes[0].SrchKey, "deviceUniqueIdentifier");
    EXPECT_EQ(writes[0].SrchValue, "dev-0042");

    // Empties the recorder, so the single write counted below is the removal.
    db.Clear();
    ZRF::X::SetIsTestDevice(false);
    EXPECT_FALSE(ZRF::X::IsTestDevice());
    // The default of 7 tells a stored 0 from a missing key: had the key been deleted, this would
    // give 7.
    EXPECT_EQ(engine::Prefs::GetInt("IsTestDevice", 7), 0);
    writes = db.Writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].Op, "RemoveDocsFromCollection");
    EXPECT_EQ(writes[0].SrchValue, "dev-0042");
}

TEST_F(ZrfDeviceTest, ChoicesCountOnlyWhileTheSettingsOfferThem) {
    // Pointers to members let one loop run the same check on each pair of player choice and
    // settings option.
    struct Query {
        const char* name;
        bool (*query)();
        bool UserChoices::*choice;
        GameToggleSettingsOptions CSISetupPanelOptions::*option;
    };
    const Query queries[] = {
        {"stream", ZRF::X::IsStreamUserSelected, &UserChoices::StreamVideos,
         &CSISetupPanelOptions::StreamTogOptions},
        {"hints", ZRF::X::IsInfinHintsUserSelected, &UserChoices::InfinHints,
         &CSISetupPanelOptions::InfinHintsQualityTogOptions},
        {"penalty", ZRF::X::IsDisablePenaltyUserSelected, &UserChoices::DisableMultiTapPen,
         &CSISetupPanelOptions::DisableMultiTapTogOptions},
        {"power", ZRF::X::IsPowerSavingUserSelected, &UserChoices::PowerSave,
         &CSISetupPanelOptions::PowerSaveTogOptions},
    };
    for (const auto& q : queries) {
        for (bool chosen : {false, true})
            for (bool offered : {false, true}) {
                // A fresh state for each combination keeps the other choices at their defaults,
                // and brings back the player record that the previous query's last step removed.
                App::ResetClassState();
                // Member access binds tighter than the pointer-to-member operator, so this needs
                // no parentheses, while the next line does: there AllowOption is read from the
                // selected option.
                App::US->UC.*q.choice = chosen;
                (App::CSI.get()->*q.option).AllowOption = offered;
                EXPECT_EQ(q.query(), chosen && offered) << q.name << chosen << offered;
            }
        // The last round left the option offered, so the false below comes from the missing record
        // and not from the settings.
        App::US.reset();  // no player record: the default choices
        EXPECT_FALSE(q.query()) << q.name;
    }
}

TEST_F(ZrfDeviceTest, MovieQualityForTheScreenAndTheChoices) {
    // Width, height and expected quality. The last row is the first one turned on its side and
    // gives the same 7.
    const std::tuple<int, int, int> screens[] = {
        {1080, 1920, 7}, {720, 1280, 5}, {480, 800, 3}, {400, 640, 1}, {1920, 1080, 7}};
    for (const auto& [w, hgt, quality] : screens) {
        engine::Screen::Set(w, hgt, 300);
        EXPECT_EQ(ZRF::X::DeviceMaxMovieQuality(), quality) << w << "x" << hgt;
    }
    // On a 720-pixel screen with low resolution chosen, entry 3 of the table holds "1".
    engine::Screen::Set(720, 1280, 300);
    App::US->UC.LowResVideos = true;
    const std::optional<std::vector<std::string>> hq =
        std::vector<std::string>{"", "", "", "1", "", "2"};
    // Low resolution lowers the screen's 5 to 3, and the "1" in entry 3 is put in front of it,
    // giving 13. Without HQVideos the table is ignored and the plain 3 remains.
    EXPECT_EQ(ZRF::X::CalcDeviceMovieQuality(hq), 13);
    App::US->UC.HQVideos = false;
    EXPECT_EQ(ZRF::X::CalcDeviceMovieQuality(hq), 3);
    App::US->UC.HQVideos = true;
    App::US->UC.LowResVideos = false;
    // Back at quality 5, entry 5 holds "2", which gives 25.
    EXPECT_EQ(ZRF::X::CalcDeviceMovieQuality(hq), 25);
    // This table ends before entry 5, so the quality stays a plain 5, just as it does with no
    // table at all.
    EXPECT_EQ(ZRF::X::CalcDeviceMovieQuality(std::vector<std::string>{"", "x"}), 5);
    EXPECT_EQ(ZRF::X::CalcDeviceMovieQuality(std::nullopt), 5);
}

TEST_F(ZrfDeviceTest, DownloadMarkAsksTheCacheForTheSourceFile) {
    std::vector<std::pair<std::string, int>> asked;
    ZRF::X::LevelCacheQuery::VideoCached = [&](const std::string& name, int version) {
        asked.emplace_back(name, version);
        // The name is "A", the level code ABC-1, quality 5 for the 720-pixel screen and version 4,
        // joined by dashes after the code.
        return name == "AABC-1-5-4";
    };
    engine::Screen::Set(720, 1280, 300);
    auto item = std::make_shared<MenuListItem>();
    item->LevelCode = "ABC-1";
    item->VersionNo = 4;
    EXPECT_TRUE(ZRF::X::IsLevelVideoCached(*item));
    // Comparing the whole list also proves that the cache was asked just once; the icon checks
    // come after it so that they cannot add calls.
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, int>>{{"AABC-1-5-4", 4}}));
    EXPECT_TRUE(ZRF::X::ShowMenuItemDownLoadIcon(*item));

    // The video is still cached here, so the special flag alone hides the icon, as the setting
    // does further down.
    item->IsSpecial = true;
    EXPECT_FALSE(ZRF::X::ShowMenuItemDownLoadIcon(*item));
    item->IsSpecial = false;
    App::CSI->ShowLevelDownLoadedImage = false;
    EXPECT_FALSE(ZRF::X::ShowMenuItemDownLoadIcon(*item));
    App::CSI->ShowLevelDownLoadedImage = true;

    // Through the game-wide menu system.
    EXPECT_FALSE(ZRF::X::ShowLevelDownLoadIcon("ABC-1", 4));  // no menu system
    // The lookup by code has to find the item inside the lists of the global menu system; ABC-2 is
    // in none of them.
    auto list = std::make_shared<MenuList>();
    list->MenuListItems = std::vector<std::shared_ptr<MenuListItem>>{item};
    App::MS = std::make_shared<MenuSystem>();
    App::MS->MenuList = std::vector<std::shared_ptr<MenuList>>{list};
    EXPECT_TRUE(ZRF::X::ShowLevelDownLoadIcon("ABC-1", 4));
    EXPECT_FALSE(ZRF::X::ShowLevelDownLoadIcon("ABC-2", 4));

    // Without a cache nothing is cached.
    ZRF::X::LevelCacheQuery::VideoCached = nullptr;
    // The same item counted as cached before, so only the unset function makes the answer false.
    EXPECT_FALSE(ZRF::X::IsLevelVideoCached(*item));
}

}  // namespace
