/*
 * Follows level icons from their code to the screen: which codes may become part of a path, how
 * many icons the first screen waits for, how a result is pooled, cached and shown, and what
 * happens when a load is overtaken or the store hangs. The later tests open a whole menu against a
 * test store and look at its cells, its requests and its information button. The slot for
 * video-grid tiles is shared state, so tests that fill it empty it again once the menu is open.
 */
#include "core/screen/screen_resolution_chged.h"
#include "engine/core/time.h"
#include "engine/ui/builders.h"
#include "menu/basic_grid_adapter.h"
#include "menu/icon_image_behaviour.h"
#include "menu/icon_source.h"
#include "menu/video_grid_tiles.h"
#include "menu_scene_env.h"

namespace {

using namespace menu_test;

TEST(IconCodes, OnlyPlainNamesOfSafeCharacters) {
    for (const char* ok : {"A", "PARK", "MZVidYT-dQw4w9WgXcQ", "s_1"})
        EXPECT_TRUE(icons::IsSafeIconCode(ok)) << ok;
    // Separators, dots, blanks, percent signs and line ends are all refused, since a code becomes
    // part of a file name and a request path.
    for (const char* bad : {"", "..", "a/b", "a\\b", "a b", "a.b", "%2e%2e", "x\n"})
        EXPECT_FALSE(icons::IsSafeIconCode(bad)) << bad;
    // Each of these characters is allowed, so it is the length alone that fails.
    EXPECT_FALSE(icons::IsSafeIconCode(std::string(200, 'a')));
}

// The first screen's icon count: the screen is capped by the tiles, not the other way round,
// so a short list in portrait waits for no more icons than it has tiles.
TEST(FirstScreenful, ScreenOfTheColumnsTwiceInPortraitAtMostTheTilesAfterTheFirst) {
    // The cap is the number of tiles less one: 10 tiles give at most 9, and a single tile gives 0.
    // An empty list must also give 0 and not -1. Four columns in portrait make 4 x 10 = 40, well
    // under the cap of 99.
    const struct {
        int items, cols;
        bool portrait;
        int screenful;
    } cases[] = {
        {10, 3, false, 9},  // min(9, 12)
        {10, 2, true, 9},   // min(9, 2 x 6)
        {100, 3, false, 12}, {100, 2, true, 12}, {100, 4, true, 40},
        {1, 3, false, 0},    {0, 3, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BasicGridAdapter::FirstScreenful(c.items, c.cols, c.portrait), c.screenful)
            << c.items << " items, " << c.cols << " columns, portrait " << c.portrait;
}

// One row describes the state before the call (withPool, alreadyPooled, addToCache), the texture
// expected back, and where the icon must be found afterwards (pooled, cached).
struct ProcessCase {
    const char* name;
    std::string code;
    bool withPool;
    bool alreadyPooled;
    bool addToCache;
    // What comes back: nothing, the new result or the texture the pool held.
    enum { None, Result, Held } returned;
    bool pooled;
    bool cached;
};

TEST_F(MenuSceneTest, TheAdapterPoolsAndCachesALoadedIconOnce) {
    const ProcessCase cases[] = {
        {"an empty code", "", true, false, true, ProcessCase::None, false, false},
        {"no pool", "NOPOOL", false, false, true, ProcessCase::Result, false, false},
        {"a download", "WEB", true, false, true, ProcessCase::Result, true, true},
        {"a cache read", "DISK", true, false, false, ProcessCase::Result, true, false},
        {"a code the pool holds", "HELD", true, true, true, ProcessCase::Held, true, false},
    };
    const std::vector<std::uint8_t> bytes{1, 2, 3, 4};
    for (const ProcessCase& c : cases) {
        auto* adapter = engine::Object::Create("Adapter")->AddComponent<BasicGridAdapter>();
        // The pool is made in every case but attached only in some, so the "no pool" case can
        // still check that nothing ended up in it.
        auto pool = std::make_shared<FIFOCachingPool>(10, nullptr);
        auto held = engine::Texture::Create(1, 1);
        if (c.alreadyPooled)
            pool->Put(c.code, held);
        if (c.withPool)
            adapter->_ImagesPool = pool;
        auto result = engine::Texture::Create(2, 2);
        auto got = adapter->ProcessResult(c.code, result, c.addToCache, bytes);
        // Indexed by the value of returned, so the order here must stay that of None, Result,
        // Held.
        const std::shared_ptr<engine::Texture> expected[] = {nullptr, result, held};
        EXPECT_EQ(got, expected[c.returned]) << c.name;
        EXPECT_EQ(pool->Get(c.code) != nullptr, c.pooled) << c.name;
        // Cached files are listed under the code with ".jpg" added. A result read from the cache,
        // or one whose code the pool already holds, must not be added again.
        EXPECT_EQ(VidDownLoadManager::InList(c.code + ".jpg"), c.cached) << c.name;
    }
}

TEST_F(MenuSceneTest, AnIconViewWithoutAPoolOwnsEachResultInTurn) {
    auto* image = engine::ui::CreateImage("Icon", engine::Object::Create("Holder"));
    auto* view = image->object()->AddComponent<IconImageBehaviour>();
    auto first = engine::Texture::Create(1, 1);
    // The strong pointer is moved into the view below, so this weak one tells whether the view has
    // released it.
    std::weak_ptr<engine::Texture> firstGone = first;
    EXPECT_EQ(view->ProcessResult("OWN", std::move(first), true, {1, 2}), view->_Texture);
    auto second = engine::Texture::Create(2, 2);
    // The same code arrives again with a new texture. Without a pool the view owns what it shows,
    // so it must drop the first one here.
    EXPECT_EQ(view->ProcessResult("OWN", second, true, {1, 2}), second);
    EXPECT_TRUE(firstGone.expired()) << "the replaced texture was the view's own";
    EXPECT_FALSE(VidDownLoadManager::InList("OWN.jpg")) << "a view without a pool caches nothing";
}

TEST_F(MenuSceneTest, AnIconSupersededBeforeItArrivesIsPooledButNotShown) {
    ServeIcon("A", {1, 0, 0, 1});
    ServeIcon("B", {0, 1, 0, 1});
    UseLevels({"A", "B"});
    auto pool = std::make_shared<FIFOCachingPool>(10, nullptr);
    auto* image = engine::ui::CreateImage("Icon", engine::Object::Create("Holder"));
    auto* view = image->object()->AddComponent<IconImageBehaviour>();
    view->InitializeWithPool(pool);
    view->_LoadingTexture = engine::Texture::Create(1, 1);
    int cancelled = 0, completed = 0;
    view->Load(
        "A", "", true, [&](bool, bool) { ++completed; }, [&] { ++cancelled; });
    // The loading picture stands in as soon as Load returns, before any frame has run.
    EXPECT_EQ(image->texture, view->_LoadingTexture);
    // Starts before "A" can arrive and so cancels it. The sums keep the outcomes apart: a
    // completion of "A" adds 1, a success of "B" 10 and a failure of "B" 100, so a total of 10
    // means "B" succeeded once and "A" never reported.
    view->Load("B", "", true, [&](bool, bool ok) { completed += ok ? 10 : 100; });
    // Waits for both icons, because the overtaken download still runs to its end and fills the
    // pool. The two frames after it give the view time to show its result.
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return pool->Get("A") && pool->Get("B"); }));
    h.RunFrames(2);
    EXPECT_EQ(image->texture, pool->Get("B"));
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(completed, 10);
    EXPECT_TRUE(VidDownLoadManager::InList("A.jpg")) << "the superseded icon is cached too";
}

TEST_F(MenuSceneTest, AnUnsafeSceneCodeBuildsNoPathAndTheMenuStillOpens) {
    ServeIcon("A", {1, 0, 0, 1});
    // The part before "-1" is the scene code, so the list holds one plain code, one with a blank
    // and one made of dots.
    UseMenu({{"MAIN", {{"A-1"}, {"a b-1"}, {"..-1"}}}});
    // Points the icon paths at the test store, where requests can be counted.
    App::MS->OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
    App::MS->OverrideDirLocations->RootDir = store.Url("");
    App::MS->OverrideDirLocations->RootDirExt = "Live";
    ASSERT_TRUE(OpenMenu());
    EXPECT_EQ(store.TotalRequests(), 1) << "only the plain scene code reached the store";
    EXPECT_TRUE(App::_Temp_ImagePool->Get("A"));
}

TEST_F(MenuSceneTest, AHangingStoreNeverHoldsTheMenu) {
    App::CSI->InitIconLoadTimeout = 5;
    ServeIcon("A", {1, 0, 0, 1});
    UseLevels({"A", "B"});
    store.SetHang(true);
    const double start = engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(OpenMenuWhileTheStoreHangs(30));
    // The icon wait may take its 5 seconds; the other 3 are room for the rest of the opening.
    // Waiting for the store itself would run into the limit of 30.
    EXPECT_LT(engine::Time::realtimeSinceStartup() - start, 8.0);
    EXPECT_TRUE(sd->SceneStarted);
    store.SetHang(false);
}

// The video-grid game's tiles, as its subsystem will add them.
struct TwoVideoTiles : VideoGridTiles {
    void AppendUserVideoTiles(MenuSceneDisplay*, bool) override {
        for (int version : {0, 5}) {
            auto t = std::make_shared<MyGridItemModel>();
            t->MenuItemType = enumMenuItemType::MZVid;
            t->LevelCode = "vid" + std::to_string(version);
            t->VersionNo = version;
            App::GridMenuItems->push_back(t);
        }
    }
};

TEST_F(MenuSceneTest, VideoGridTilesComeFromTheirSlotAndAnIconlessOneLoadsNothing) {
    ServeIcon("A", {1, 0, 0, 1});
    UseLevels({"A"});
    KWSetup::CurrentKWGame = KWGames::VARuredi;  // both games
    App::GridMenuItems = std::make_shared<std::vector<std::shared_ptr<MyGridItemModel>>>();
    VideoGridTiles::Use(std::make_shared<TwoVideoTiles>());
    ASSERT_TRUE(OpenMenu());
    // Done before the checks below, as an ASSERT that fails leaves the test at once and would keep
    // the tiles in the slot.
    VideoGridTiles::Use(nullptr);
    // This tile has version 0 and no icon to load; the one with version 5 is not looked at here.
    const int none = IndexOf("vid0");
    ASSERT_GE(none, 0);
    MyGridItemViewsHolder* cell = Cell(none);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->LevelIconSprite->enabled()) << "no icon and no loading picture";
    // A tile without a picture can still be tapped, through exactly one listener.
    EXPECT_EQ(cell->LevelButton->onClick.Count(), 1u);
    int infos = 0;
    for (const auto& t : bga->Data)
        infos += t->MenuItemType == enumMenuItemType::Info;
    EXPECT_EQ(infos, 1) << "with both games only this game's tiles carry the information tile";
}

// With the video-grid game alone, each of its builders is asked for the information tile.
struct AskedVideoTiles : VideoGridTiles {
    // Only notes the calls and adds no tiles, so the order of the two builders can be compared as
    // well as their arguments.
    std::vector<std::string> asked;
    void AppendLevelTiles(MenuSceneDisplay*, bool IncludeInfo) override {
        asked.push_back(std::string("levels ") + (IncludeInfo ? "with" : "without") + " info");
    }
    void AppendUserVideoTiles(MenuSceneDisplay*, bool IncludeInfo) override {
        asked.push_back(std::string("videos ") + (IncludeInfo ? "with" : "without") + " info");
    }
};

TEST_F(MenuSceneTest, TheVideoGridGameAloneAsksBothItsBuildersForTheInformationTile) {
    UseLevels({"A"});
    KWSetup::CurrentKWGame = KWGames::Moszel;
    auto tiles = std::make_shared<AskedVideoTiles>();
    VideoGridTiles::Use(tiles);
    ASSERT_TRUE(OpenMenu());
    VideoGridTiles::Use(nullptr);
    EXPECT_EQ(tiles->asked, (std::vector<std::string>{"levels with info", "videos with info"}));
    for (const auto& t : bga->Data)
        EXPECT_NE(t->LevelCode, "A-1") << "this game's levels are not shown";
}

TEST_F(MenuSceneTest, AnInfoCellReusedForALevelSendsTheInfoButtonHome) {
    std::vector<std::string> scenes;
    // Twenty levels make the list long enough that scrolling to its end takes the information cell
    // out of view for reuse.
    for (char c = 'A'; c <= 'T'; ++c)
        scenes.push_back(std::string(1, c));
    UseLevels(scenes);
    ASSERT_TRUE(OpenMenu());
    engine::Object* info = engine::ui::testing::Find("InfoButton", true);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->activeInHierarchy());
    // While the information tile is in view, its cell has borrowed the one button from its home
    // parent.
    EXPECT_NE(info->parent()->name(), "InfoButtonParent");
    grid->SetNormalizedPosition(0);
    h.RunFrames(2);
    grid->SetNormalizedPosition(0.0f);
    grid->ScrollTo(static_cast<int>(bga->Data.size()) - 1);
    h.RunFrames(3);
    // If the cell kept the button when reused, it would turn up on top of a level tile.
    EXPECT_EQ(info->parent()->name(), "InfoButtonParent");
    EXPECT_FALSE(info->activeSelf());
}

}  // namespace

namespace {

using namespace menu_test;

TEST_F(MenuSceneTest, ACellGoneFromTheSceneHearsNoMoreResolutionNotices) {
    UseLevels({"A", "B"});
    ASSERT_TRUE(OpenMenu());
    MyGridItemViewsHolder* cell = Cell(IndexOf("A-1"));
    ASSERT_NE(cell, nullptr);
    // The frames that follow let the destruction finish before the notice goes out.
    engine::Destroy(cell->object());
    h.RunFrames(2);
    // A freed cell still subscribed would be called here (AddressSanitizer reports it).
    ScreenResolutionChged::CallVideoResolutionHasChgedEvent();
    h.RunFrames(1);
    // The cell that is left must still be there after the notice, with its downloaded mark hidden.
    MyGridItemViewsHolder* other = Cell(IndexOf("B-1"));
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->DownLoadedImage->object()->activeSelf()) << "no video is cached";
}

}  // namespace
