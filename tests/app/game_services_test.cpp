// The start-up wiring of App's level loading and device reset to the content loader: the
// current game that App asks for is made with every value in its place, and the device reset
// empties the real video folder. The content store's address is a closed local port, so the
// downloads that start reach no network.
#include "app/game_services.h"
#include "account/ads/ads_display_manager.h"
#include "core/app/app.h"
#include "core/app/main_menu.h"
#include "core/menu_system/menu_system.h"
#include "core/services/menu_services.h"
#include "core/services/services.h"
#include "core/settings/content_store_address.h"
#include "data/content/current_game.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/ads/ad_networks.h"
#include "engine/ads/house_ad_network.h"
#include "engine/core/device.h"
#include "engine/core/paths.h"
#include "engine/testing/harness.h"
#include "menu/fifo_caching_pool.h"
#include "menu/my_grid_item_model.h"
#include "menu/video_grid_tiles.h"
#include "moszel/mz_vid_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

class GameServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = App::gameServices();
        ::setenv("ZARVO_CONTENT_ROOT", "http://127.0.0.1:9/", 1);
        zarvo::InstallGameServices();
        engine::Screen::Set(720, 1280, 320);
    }
    void TearDown() override {
        ::unsetenv("ZARVO_CONTENT_ROOT");
        App::gameServices() = saved;
        zarvo::CloseGameCloud();  // its database is in the harness's folder, which goes
    }
    engine::testing::Harness h;
    App::GameServices saved;
};

TEST_F(GameServicesTest, ALevelsCurrentGameCarriesEveryValueAppAskedFor) {
    auto entry = std::make_shared<MenuListItem>();
    entry->LevelCode = "ABC-2";
    entry->name = "ABC HARD";
    entry->VersionNo = 4;
    entry->trackerlistarr = std::vector<std::string>{"1", "2"};
    entry->NextLevelCodes = std::vector<std::string>{"ABC-3"};
    entry->HintsVersionNo = 6;
    auto list = std::make_shared<MenuList>();
    list->code = "MAIN";
    list->ScoreByIndividualLevels = true;
    list->MenuListItems = {{entry}};
    App::MS = std::make_shared<MenuSystem>();
    App::MS->MenuList = {{list}};
    App::MS->Init();

    App::LoadLevel("ABC-2", 0, false);
    ASSERT_NE(App::CG, nullptr);
    const CurrentGame& cg = *App::CG;
    EXPECT_EQ(cg.LevelCode, "ABC-2");
    EXPECT_EQ(cg.VersionNo, 4);
    EXPECT_EQ(cg.Moviequality, 5);
    EXPECT_EQ(cg.MenuMaxScore, entry->MaxScore(App::MS.get(), false));
    EXPECT_EQ(cg.HintsVersionNo, 6);
    EXPECT_EQ(cg.PS.NextLevelCodeList, std::vector<std::string>{"ABC-3"});
    EXPECT_EQ(cg.PS.LeaderBoardCode, "MAIN");
    EXPECT_FALSE(cg.MZLevel);
    EXPECT_FALSE(cg.DoNotDelete);
    EXPECT_EQ(cg.Type, CurrentGame::CGLoadType::Zarvo);
    EXPECT_NE(cg.LL, nullptr) << "made with its level part";
    h.RunFrames(3);  // the downloads start and fail on the closed port
}

TEST_F(GameServicesTest, VideoGridGamesGetTheirLoadTypes) {
    App::LoadMoszel("LAKE", enumMenuItemType::Moszel);
    ASSERT_NE(App::CG, nullptr);
    EXPECT_EQ(App::CG->LevelCode, "MOSZEL-LAKE");
    EXPECT_EQ(App::CG->VersionNo, 1);
    EXPECT_TRUE(App::CG->MZLevel);
    EXPECT_EQ(App::CG->Type, CurrentGame::CGLoadType::MZLevel);

    App::LoadMoszelAddNew(static_cast<int>(CurrentGame::CGLoadType::AddMZVidGal), false);
    ASSERT_NE(App::CG, nullptr);
    EXPECT_EQ(App::CG->Type, CurrentGame::CGLoadType::AddMZVidGal);
    EXPECT_EQ(App::CG->Status, enumLoadStatus::Ready);
}

TEST_F(GameServicesTest, APlayersVideoTileStartsItsVideoAndTheGridShowsTheLibrary) {
    auto& library = MZVidList::Current();
    library.AddVid(std::make_shared<MZVid>("/sd/a.mp4", "a", "", MZVidType::Normal));
    library.AddVid(std::make_shared<MZVid>("/sd/b.mp4", "b", "", MZVidType::Normal));
    App::LoadMoszel("10001", enumMenuItemType::MZVid);
    ASSERT_NE(App::CG, nullptr);
    EXPECT_EQ(App::CG->Type, CurrentGame::CGLoadType::MZVid);
    ASSERT_TRUE(App::CG->MV);
    EXPECT_EQ(App::CG->MV->FullFilePath, "/sd/a.mp4");
    EXPECT_EQ(library.VidList.front()->ID, 10001) << "moved to the front";

    // The main menu's slot gives one tile per video, then the row's blanks.
    App::GridMenuItems = std::make_shared<std::vector<std::shared_ptr<MyGridItemModel>>>();
    VideoGridTiles::Current().AppendUserVideoTiles(nullptr, false);
    ASSERT_GE(App::GridMenuItems->size(), 2u);
    EXPECT_EQ((*App::GridMenuItems)[0]->LevelCode, "10001");
    EXPECT_EQ((*App::GridMenuItems)[0]->MenuItemType, enumMenuItemType::MZVid);
    EXPECT_EQ((*App::GridMenuItems)[1]->title, "b");
    EXPECT_EQ(App::GridMenuItems->back()->MenuItemType, enumMenuItemType::Blank);
}

// What App asks of the menu on the way to a level: the icon pool emptied (when the settings
// say so), the title grown; with no title on the screen the growing does nothing.
TEST_F(GameServicesTest, TheMenusHooksEmptyTheIconPoolAndLeaveAMissingTitleAlone) {
    auto& services = App::gameServices();
    ASSERT_TRUE(services.ClearImagePool && services.TitleSetToLarge);
    App::_Temp_ImagePool = std::make_shared<FIFOCachingPool>(4, nullptr);
    App::_Temp_ImagePool->Put("A", engine::Texture::Create(1, 1));
    services.ClearImagePool();
    EXPECT_EQ(App::_Temp_ImagePool->CurrentCount(), 0);
    App::_Temp_ImagePool.reset();
    services.ClearImagePool();
    services.TitleSetToLarge();
}

TEST_F(GameServicesTest, TheDeviceResetEmptiesTheVideoFolder) {
    const std::filesystem::path dir = VidDownLoadManager::CacheDirectory();
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "OLD-1_5_1.mp4") << "video";
    App::ResetDevice();
    EXPECT_FALSE(std::filesystem::exists(dir / "OLD-1_5_1.mp4"));
}

}  // namespace

// The content store is the content folder's (as --content chose it) unless the environment
// names another.
TEST_F(GameServicesTest, TheContentStoreIsTheContentFoldersUnlessTheEnvironmentNamesOne) {
    EXPECT_EQ(ContentStoreAddress::ContentRoot, "http://127.0.0.1:9/");
    const std::filesystem::path saved = engine::Paths::ContentDir();
    const std::filesystem::path content = h.dataDir() / "content";
    engine::Paths::SetContentDir(content);
    ::unsetenv("ZARVO_CONTENT_ROOT");
    zarvo::InstallGameServices();
    EXPECT_EQ(ContentStoreAddress::ContentRoot, content.generic_string() + "/");
    EXPECT_EQ(ContentStoreAddress::MarkerFileUrl(), content.generic_string() + "/hello.txt");
    engine::Paths::SetContentDir(saved);
}

namespace {

TEST_F(GameServicesTest, TheAdSlotsReachTheAdManagerWhoseNetworksReadTheStoresAdvertList) {
    ASSERT_TRUE(MenuServices::InitAdNetwork && MenuServices::ShowTimedVideo &&
                MenuServices::ShowRewardBasedVideo);
    ASSERT_TRUE(App::signInServices().ShowEndVideo);
    auto network = std::dynamic_pointer_cast<engine::ads::HouseAdNetwork>(
        engine::ads::AdNetworks::Make("AdMob"));
    ASSERT_TRUE(network);
    EXPECT_EQ(network->options().listUrl, "http://127.0.0.1:9/ADS/AdList.json");
    EXPECT_EQ(network->options().publisher, "HouseAdMob");

    // The menu starts the network of the settings.
    App::CSI->IGS.AB.sAdstoUse = static_cast<int>(AdMobNetworks::TestHarness);
    MenuServices::InitAdNetwork();
    EXPECT_TRUE(AdsDisplayManager::Initialised);
    EXPECT_EQ(AdsDisplayManager::ADLink->LinkName, "TestHarnessLink");
    MenuServices::ShowRewardBasedVideo(true);
    EXPECT_NE(AdsDisplayManager::ADLink->Status.find("TEST ShowRewardBasedVideo"),
              std::string::npos);
    AdsDisplayManager::ResetClassState();
    engine::ads::AdNetworks::ResetClassState();
    MenuServices::ResetClassState();
}

}  // namespace
