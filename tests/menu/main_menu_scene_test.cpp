/*
 * Drives the main menu scene from start-up to leaving it. A test puts icons and levels on the
 * fixture's store, opens the scene, then checks the grid's tiles, the icon pool, the device cache
 * and the store's request counts. The store has to be filled before the scene loads, because
 * start-up fetches the icons. The icon pool, the player's scores and the flag for a return from a
 * game belong to no scene, so tests set or clear them to play a fresh run or a return. The last
 * test opens the menu file of the content folder in place of made-up levels.
 */
#include "core/app/event_manager.h"
#include "core/app/main_menu.h"
#include "core/player/level_states.h"
#include "core/services/services.h"
#include "core/settings/content_store_address.h"
#include "core/transitions/title_manager.h"
#include "core/transitions/zarvo_title_prefab.h"
#include "core/zrf/zrf_file_names.h"
#include "engine/testing/log_capture.h"
#include "menu/icon_image_behaviour.h"
#include "menu/my_grid_item_model.h"
#include "menu/my_grid_item_views_holder.h"
#include "menu/zarvo_title.h"
#include "menu_scene_env.h"
#include "play/bonus_diffs.h"

namespace {

using namespace menu_test;

TEST_F(MenuSceneTest, OpensWithItsIconsAndSkipsMissingAndBrokenOnes) {
    ServeIcon("A", {1, 0, 0, 1});
    ServeIcon("B", {0, 1, 0, 1});
    ServeIcon("C", {0, 0, 1, 1});
    // D is not on the store, E is text, F answers an error.
    fs::create_directories(store.Root() / "Live" / "E");
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before the menu asks for it.
    std::ofstream(store.Root() / "Live" / "E" / "E.jpg") << "<html>not a picture</html>";
    ServeIcon("F", {1, 1, 0, 1});
    // F has a good picture on the store, so its failure comes from the status alone and not from a
    // missing file, which is D's case.
    store.SetStatus(500, IconPath("F"));
    UseLevels({"A", "B", "C", "D", "E", "F"});

    ASSERT_TRUE(OpenMenu()) << "the menu opens although three icons fail";
    EXPECT_TRUE(sd->SceneStarted);
    EXPECT_EQ(bga->initIconsRequested(), 6);
    // Failed icons count as finished too: three good and three bad make 6. A start-up that waited
    // for successes only would stop at 3.
    EXPECT_EQ(bga->initIconsFinished(), 6);
    ASSERT_TRUE(App::_Temp_ImagePool);
    for (const char* ok : {"A", "B", "C"})
        EXPECT_TRUE(App::_Temp_ImagePool->Get(ok)) << ok;
    for (const char* bad : {"D", "E", "F"})
        EXPECT_FALSE(App::_Temp_ImagePool->Get(bad)) << bad;
    // Info, six levels, two fillers: three rows of three.
    ASSERT_EQ(bga->Data.size(), 9u);
    EXPECT_EQ(bga->Data[0]->MenuItemType, enumMenuItemType::Info);
    EXPECT_EQ(grid->itemCount(), 9);

    // Downloaded icons are cached once, do-not-delete; what is not a picture is not.
    ASSERT_TRUE(h.RunUntil([] { return VidDownLoadManager::AllWritten(); }, 60));
    // The cache list goes by file name, "A.jpg", while the pool goes by the bare scene code, "A".
    for (const char* ok : {"A.jpg", "B.jpg", "C.jpg"}) {
        CachedVideo* entry = VidDownLoadManager::FindInList(ok);
        ASSERT_NE(entry, nullptr) << ok;
        EXPECT_TRUE(entry->DoNotDelete) << ok;
    }
    EXPECT_FALSE(VidDownLoadManager::InList("E.jpg"));

    // The cells show the pooled icons, the failed ones the error picture.
    const int a = IndexOf("A-1"), d = IndexOf("D-1");
    ASSERT_NE(Cell(a), nullptr);
    ASSERT_NE(Cell(d), nullptr);
    h.RunFor(1);
    EXPECT_EQ(Cell(a)->LevelIconSprite->texture, App::_Temp_ImagePool->Get("A"));
    EXPECT_EQ(Cell(d)->LevelIconSprite->texture, bga->ErrorTexture);
    EXPECT_EQ(Cell(a)->LevelScore->text, "0/2");
}

TEST_F(MenuSceneTest, CachedIconsAreReadFromTheDeviceNotDownloaded) {
    ServeIcon("A", {1, 0, 0, 1});
    UseLevels({"A"});
    ASSERT_TRUE(OpenMenu());
    EXPECT_EQ(store.RequestCount(IconPath("A")), 1);
    // The second opening relies on the cache, so the writes must be done first; an icon not yet
    // written could be requested again and make the count 2.
    ASSERT_TRUE(h.RunUntil([] { return VidDownLoadManager::AllWritten(); }, 60));
    // A new run: no pool, the cache on the device.
    App::_Temp_ImagePool.reset();
    ASSERT_TRUE(OpenMenu());
    EXPECT_EQ(store.RequestCount(IconPath("A")), 1) << "the cached icon is not fetched again";
    EXPECT_TRUE(App::_Temp_ImagePool->Get("A"));
}

TEST_F(MenuSceneTest, AnEmptyMenuOpensAnEmptyGrid) {
    // MAIN exists here but lists nothing, while the next test sets up no menu at all.
    UseMenu({{"MAIN", {}}});
    ASSERT_TRUE(OpenMenu(30)) << "no wait for tiles that never come";
    // Zero means that not even the Info tile or a filler is added when there are no levels.
    EXPECT_EQ(grid->itemCount(), 0);
    EXPECT_TRUE(sd->SceneStarted);
}

TEST_F(MenuSceneTest, NoMenuSystemAtAllStillOpens) {
    ASSERT_TRUE(OpenMenu(30));
    EXPECT_EQ(grid->itemCount(), 0);
}

TEST_F(MenuSceneTest, TappingATileStartsItsLevelInThePlayScene) {
    ServeIcon("A", {1, 0, 0, 1});
    ServeIcon("B", {0, 1, 0, 1});
    UseLevels({"A", "B"});
    ASSERT_TRUE(OpenMenu());
    // Tiles are looked up by level code, "B-1", and not by the scene code "B" that names the icon.
    const int b = IndexOf("B-1");
    ASSERT_NE(Cell(b), nullptr);
    h.Tap(CellCentre(b));
    ASSERT_TRUE(h.RunUntil([] { return engine::Scenes::IsLoaded(kPlaySceneName); }, 10))
        << "the switch to the play scene was asked";
    EXPECT_EQ(App::CurrentLevelCode, "B-1");
    EXPECT_TRUE(MainMenu::GoneToPlayGame);
    EXPECT_TRUE(MainMenu::InGame);
    EXPECT_EQ(engine::Scenes::Active()->name(), kPlaySceneName);
    // The play scene has to replace the menu scene, not load beside it.
    EXPECT_FALSE(engine::Scenes::IsLoaded(kMainMenuSceneName));
}

TEST_F(MenuSceneTest, TheReturnFromAGameShowsTheTimedAdvertAndKeepsTheTimers) {
    int adverts = 0;
    MenuServices::ShowTimedVideo = [&] { ++adverts; };
    UseLevels({"A"});
    // Set by hand in place of a game really played; it must be set before the scene opens, which
    // reads it.
    MainMenu::GoneToPlayGame = true;
    ASSERT_TRUE(OpenMenu());
    EXPECT_EQ(adverts, 1);
    EXPECT_TRUE(menu->HaveGoneToPlayGame);
    // Opening moves the flag into the menu object and clears the shared one, so a later opening is
    // not taken for another return.
    EXPECT_FALSE(MainMenu::GoneToPlayGame);
}

TEST_F(MenuSceneTest, OnlyTheReturnFromAGameShowsThePlayersScoreOnTheTitle) {
    UseLevels({"A"});
    App::UserLevelScores = std::make_shared<LevelStates>();
    LevelState scene("A", "Scene");
    // Seven entries of 1: their sum and their number are both 7, the value the title must show at
    // the end.
    scene.TrackerPoints = std::vector<int>(7, 1);
    App::UserLevelScores->Add("A", scene);
    // The return from a game comes second, so that the score is what the title shows when its
    // letters are read after the loop.
    for (bool fromGame : {false, true}) {
        // Set to true again in each round, so a false afterwards can only come from this opening.
        ZarvoTitle::ShowingZarvo = true;
        MainMenu::GoneToPlayGame = fromGame;
        ASSERT_TRUE(OpenMenu()) << fromGame;
        EXPECT_EQ(ZarvoTitle::ShowingZarvo, !fromGame) << fromGame;
    }
    h.RunFor(1.5);  // the letters hide and show again
    std::string letters;
    for (auto& slot : ZarvoTitle::instance->TitleMan->Letters)
        letters += slot->Letter->text;
    EXPECT_EQ(letters, "00007");
}

TEST_F(MenuSceneTest, ReusedCellsKeepOneButtonListenerForEveryKind) {
    std::vector<std::string> scenes;
    for (char c = 'A'; c <= 'Z'; ++c)
        scenes.push_back(std::string(1, c));
    UseLevels(scenes);
    ASSERT_TRUE(OpenMenu());
    // Scroll to the end and back, so cells are rebound across tile kinds.
    for (float pos : {0.0f, 0.5f, 1.0f, 0.0f}) {
        grid->SetNormalizedPosition(pos);
        // Frames run at each stop so that the grid can bind its cells there before it moves on.
        h.RunFrames(2);
    }
    for (engine::Object* holder : grid->visibleHolders()) {
        auto* cell = holder->GetComponent<MyGridItemViewsHolder>();
        ASSERT_NE(cell, nullptr);
        // A rebind that added a listener without removing the old one would leave 2 on a level's
        // cell, and a level's cell reused for another kind would keep 1. Both show up in this
        // count.
        const std::size_t listeners = cell->LevelButton->onClick.Count();
        if (cell->MenuItemType == enumMenuItemType::Game)
            EXPECT_EQ(listeners, 1u);
        else
            EXPECT_EQ(listeners, 0u);
    }
}

TEST_F(MenuSceneTest, ATileShowsOneBallPerBonusFoundAndNoBadgeWithout) {
    UseLevels({"A", "B", "C"});
    ASSERT_TRUE(OpenMenu());
    // 0 hides the badge, 2 has its own picture, and 9 shows that higher counts stop at the picture
    // for 6.
    const std::pair<int, const char*> counts[] = {{0, ""}, {2, "bonus-2"}, {9, "bonus-6"}};
    for (std::size_t i = 0; i < std::size(counts); ++i)
        bga->Data[i]->BonusScore = counts[i].first;
    // The scores were written straight into the model, so the cells show them only after a
    // refresh.
    grid->Refresh();
    h.RunFrames(1);
    for (std::size_t i = 0; i < std::size(counts); ++i) {
        MyGridItemViewsHolder* cell = Cell(static_cast<int>(i));
        ASSERT_TRUE(cell && cell->BonusDiffObj) << i;
        auto* badge = cell->BonusDiffObj->BonusImage.get();
        const bool shown = counts[i].first > 0;
        // The badge may be hidden by disabling the image or by switching off an object above it;
        // either counts as not shown.
        EXPECT_EQ(badge->enabled() && badge->object()->activeInHierarchy(), shown) << i;
        if (shown)
            EXPECT_EQ(badge->sprite, counts[i].second) << i;
    }
}

TEST_F(MenuSceneTest, ARedrawDuringStartUpRebuildsOnceAndOpens) {
    // Capturing starts before the scene loads, so the message logged during start-up is not
    // missed.
    engine::testing::LogCapture log;
    ServeIcon("A", {1, 0, 0, 1});
    UseLevels({"A", "B"});
    store.SetThrottle(200);  // the first icons are still on their way
    h.LoadScene(kMainMenuSceneName);
    // The scene is loaded here without OpenMenu, so the fixture's pointers are filled in by hand;
    // the test must step in while start-up is still going on.
    menu = engine::FindFirst<ZarvoMainMenuUpdate>();
    sd = engine::FindFirst<MenuSceneDisplay>();
    bga = engine::FindFirst<BasicGridAdapter>();
    grid = engine::FindFirst<engine::ui::ScrollGrid>();
    ASSERT_TRUE(h.RunUntil(
        [this] { return menu->pInitialised == ZMProgressStatus::SetupScreenForDisplay; }, 30));
    // Sent while the screen is being set up and the icons are slowed down, so the rebuild falls in
    // the middle of the loading.
    EventManager::TriggerEvent(EventManager::REDRAWGRID);
    store.SetThrottle(0);
    ASSERT_TRUE(
        h.RunUntil([this] { return menu->pInitialised == ZMProgressStatus::RunningMenu; }, 600));
    EXPECT_TRUE(log.Contains("rebuilt while its data was still loading"));
    // Lists the tiles only to explain a failed count.
    std::string codes;
    for (auto& t : bga->Data)
        codes += t->LevelCode + "/" + std::to_string(int(t->MenuItemType)) + " ";
    // Info, A and B fill one row of three, and three fillers follow: 6. Tiles added twice by the
    // rebuild would give more.
    EXPECT_EQ(grid->itemCount(), 6) << codes;  // a full row gets a whole row of fillers
    EXPECT_FALSE(App::GridMenuItems) << "the rebuilt tiles were taken by the one data routine";
}

TEST_F(MenuSceneTest, LeavingRunsOnceAndRecordsAnAbandonedStartUp) {
    int endAdverts = 0;
    // Calls back at once, as if the advert had been shown and closed, so that leaving can go on.
    App::signInServices().ShowEndVideo = [&](std::function<void()> closed) {
        ++endAdverts;
        closed();
    };
    std::vector<std::string> exits;
    MenuServices::SaveUALoginFailed = [&](const std::string&, const std::string& m) {
        exits.push_back(m);
    };
    UseLevels({"A"});
    // The store never answers, which holds start-up in the state that the record must name.
    store.SetHang(true);
    h.LoadScene(kMainMenuSceneName);
    menu = engine::FindFirst<ZarvoMainMenuUpdate>();
    ASSERT_TRUE(h.RunUntil(
        [this] { return menu->pInitialised == ZMProgressStatus::SetupScreenForDisplay; }, 30));
    menu->ExitGameButton(false);
    // The second call must change nothing: one advert and one record in total.
    menu->ExitGameButton(false);
    EXPECT_EQ(endAdverts, 1);
    ASSERT_EQ(exits.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // record begins with the state's name.
    EXPECT_EQ(exits[0].rfind("SetupScreenForDisplay. ", 0), 0u) << exits[0];
    EXPECT_NE(exits[0].find(",   ICDL=0"), std::string::npos) << exits[0];
    store.SetHang(false);
    // The callback refers to a local of this test, so it must not stay behind in the shared
    // services.
    App::signInServices().ShowEndVideo = nullptr;
}

}  // namespace

namespace {

using namespace menu_test;

// The content store the build makes: its menu file and its scenes' icons, read from the
// content folder the way the program reads them.
TEST_F(MenuSceneTest, TheBuiltInContentOpensWithEveryIcon) {
    const fs::path root(ContentStoreAddress::ContentRoot);
    std::ifstream in(root / "Menu Exp Live.json", std::ios::binary);
    ASSERT_TRUE(in) << root;
    // The extra parentheses keep this from being read as a function declaration; the empty braces
    // make the end iterator.
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    App::MS = MenuSystem::ReadJson(text, &error);
    ASSERT_TRUE(App::MS) << error;
    // The menu file may name no locations of its own, so an object is made to carry the root set
    // below.
    if (!App::MS->OverrideDirLocations)
        App::MS->OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
    // Points the icons at the content folder, whatever root the menu file names.
    App::MS->OverrideDirLocations->RootDir = ContentStoreAddress::ContentRoot;
    App::MS->OverrideDirLocations->RootDirExt = "";
    ASSERT_TRUE(OpenMenu());
    int levels = 0;
    for (const auto& t : bga->Data)
        if (t->MenuItemType == enumMenuItemType::Game) {
            ++levels;
            EXPECT_TRUE(App::_Temp_ImagePool->Get(ZRF::X::SceneCode(t->LevelCode))) << t->LevelCode;
        }
    // Without this a menu with no levels would pass, since the loop would have checked nothing.
    EXPECT_GT(levels, 0);
    // Compared with each other and not with a fixed number, so the content can grow without a
    // change here.
    EXPECT_EQ(bga->initIconsFinished(), bga->initIconsRequested());
}

}  // namespace
