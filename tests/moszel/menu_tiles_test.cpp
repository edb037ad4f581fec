// layers: also tests/menu app (the real main menu on the menu tests' local store and screen, with
// the services app/ installs)
// The video-grid game's tiles on the real main menu: its built-in levels and the player's
// own videos appear as tiles with their icons, each section ending its row, and a tap on a
// video's tile opens the play scene on that video.
#include "app/game_services.h"
#include "core/app/kw_games.h"
#include "core/menu_system/menu_system_moszel_levels.h"
#include "core/services/services.h"
#include "data/content/vid_down_load_manager.h"
#include "moszel/moszel_extras_builder.h"
#include "moszel/moszel_main.h"
#include "moszel/moszel_scene_builder.h"
#include "moszel/mz_vid_list.h"
#include "moszel/scene_icon_manager.h"
#include "tests/menu/menu_scene_env.h"

#include <fstream>

namespace {

using namespace menu_test;
using Type = enumMenuItemType;

class MoszelMenuTilesTest : public MenuSceneTest {
  protected:
    MoszelMenuTilesTest() {
        zarvo::InstallContentServices();
        zarvo::InstallPlayServices();
        zarvo::InstallMoszelServices();
        App::CSI->FastFade = true;
        h.Register(kMoszelSceneName, BuildMoszelScene);
        h.Register(kMoszelExtrasSceneName, BuildMoszelExtrasScene);
        UseLevels({});
        auto levels = std::make_shared<MZFileList>();
        levels->FileList = std::vector<MZFile>{{"MZFile", "PROMVID", "Colour bars"},
                                               {"MZFile", "LIFE", "Game of life"}};
        levels->InitDict();
        App::MS->MoszelLevels = levels;
        for (const char* code : {"PROMVID", "LIFE"})
            WriteIcon(store.Root() / "Live" / "MOSZEL" / (std::string(code) + ".jpg"), {0, 1, 0, 1},
                      40);
        // The player's videos: the fixture clip with its captured icon in the cache, and a
        // video-site link without an icon.
        clip = std::make_shared<MZVid>(
            (fs::path(ZARVO_GENERATED_FIXTURES_DIR) / "clip_320x180_25fps_4s.mp4").string(),
            "My clip", "", MZVidType::Normal);
        clip->HasIcon = true;
        clip->IconSnapTime = 1;
        site = std::make_shared<MZVid>("https://video.example/watch?v=abc", "Site video", "",
                                       MZVidType::YouTubeVideo);
        App::MVL = std::make_shared<MZVidList>();
        App::MVL->AddVid(clip);
        App::MVL->AddVid(site);
        const fs::path made = h.dataDir() / "capture.png";
        WriteIcon(made, {0, 0, 1, 1}, 44);
        std::ifstream in(made, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        VidDownLoadManager::AddVideo(bytes, "MZVidYT-" + std::to_string(clip->ID) + ".jpg", 0, true,
                                     true);
        EXPECT_TRUE(SaveQueueIdle());
    }
    ~MoszelMenuTilesTest() override { App::gameServices() = App::GameServices{}; }

    std::vector<Type> Types() const {
        std::vector<Type> types;
        for (const auto& t : bga->Data)
            types.push_back(t->MenuItemType);
        return types;
    }
    int IconWidth(const std::string& levelCode) {
        MyGridItemViewsHolder* cell = Cell(IndexOf(levelCode));
        if (!cell || !cell->LevelIconSprite || !cell->LevelIconSprite->enabled())
            return 0;
        auto texture = cell->LevelIconSprite->texture;
        return texture ? texture->width() : 0;
    }

    std::shared_ptr<MZVid> clip, site;
};

TEST_F(MoszelMenuTilesTest, TheLevelsAndOwnVideosAreTilesAndAVideosTileOpensItsGame) {
    KWSetup::CurrentKWGame = KWGames::Moszel;
    ASSERT_TRUE(OpenMenu());
    // Three columns: each section with its Info tile, ending its row with a whole row.
    const std::vector<Type> expected{Type::Info,  Type::Moszel, Type::Moszel, Type::Blank,
                                     Type::Blank, Type::Blank,  Type::Info,   Type::MZVid,
                                     Type::MZVid, Type::Blank,  Type::Blank,  Type::Blank};
    EXPECT_EQ(Types(), expected);
    const std::string clipId = std::to_string(clip->ID);
    EXPECT_EQ(bga->Data[1]->LevelCode, "PROMVID");
    EXPECT_EQ(bga->Data[1]->title, "Colour bars");
    EXPECT_EQ(bga->Data[static_cast<std::size_t>(IndexOf(clipId))]->title, "My clip");
    EXPECT_GE(IndexOf(std::to_string(site->ID)), 7);
    h.RunUntilWorkDone([&] { return IconWidth("PROMVID") && IconWidth(clipId); });
    EXPECT_EQ(IconWidth("PROMVID"), 40) << "a level's icon from the store's MOSZEL folder";
    EXPECT_EQ(IconWidth("LIFE"), 40);
    EXPECT_EQ(IconWidth(clipId), 44) << "the video's captured icon from the cache";
    EXPECT_EQ(IconWidth(std::to_string(site->ID)), 0) << "no icon yet";
    // The titles read on their panel in the tile's colour band, as the levels' do.
    for (const std::string& code : {std::string("PROMVID"), clipId}) {
        SCOPED_TRACE(code);
        MyGridItemViewsHolder* cell = Cell(IndexOf(code));
        ASSERT_TRUE(cell && cell->SceneDesciption && cell->TextPanel);
        const MyGridItemModel& model = *bga->Data[static_cast<std::size_t>(IndexOf(code))];
        EXPECT_EQ(cell->SceneDesciption->text, model.title);
        const engine::Color panel = cell->TextPanel->color;
        EXPECT_EQ((engine::Color{panel.r, panel.g, panel.b, 1}),
                  (engine::Color{model.BCR.Norm.r, model.BCR.Norm.g, model.BCR.Norm.b, 1}));
        EXPECT_GT(panel.a, 0.5f);
    }
    // The game's extras came with the menu: the icon registry beside its screen controller.
    ASSERT_TRUE(SceneIconManager::instance);
    EXPECT_EQ(SceneIconManager::SD.get(), sd);

    grid->ScrollTo(IndexOf(clipId));
    h.RunFrames(2);
    h.Tap(CellCentre(IndexOf(clipId)));
    ASSERT_TRUE(h.RunUntil([] { return engine::Scenes::IsLoaded(kMoszelSceneName); }, 20));
    auto* game = engine::FindFirst<MoszelMainController>();
    ASSERT_TRUE(game);
    ASSERT_TRUE(h.RunUntil([&] { return game->Initialised == GMProgressStatus::Finished; }, 20));
    EXPECT_EQ(game->CurrentMZVid, clip);
    EXPECT_EQ(App::MVL->VidList.front(), clip) << "the chosen video moves to the front";
}

TEST_F(MoszelMenuTilesTest, BesideEmptySpotTheDifferenceLevelsOnlyTheLevelsGetTheInfoTile) {
    KWSetup::CurrentKWGame = KWGames::VARuredi;  // both games; the menu list holds no level
    ASSERT_TRUE(OpenMenu());
    const std::vector<Type> expected{Type::Info,  Type::Moszel, Type::Moszel, Type::Blank,
                                     Type::Blank, Type::Blank,  Type::MZVid,  Type::MZVid,
                                     Type::Blank, Type::Blank,  Type::Blank,  Type::Blank};
    EXPECT_EQ(Types(), expected);
}

}  // namespace
