// layers: also tests/engine moszel (the SDL backend tests' window fixture; the video-grid scene)
// The same road in the window (SDL's offscreen driver and software renderer), the taps sent
// as the window's mouse events, with screenshots checked at places computed from the
// layout and the level file: the menu's tiles show their scene's icon where the grid put
// them; in play, the same picture shows on both halves with the difference on the second
// one only; and a found difference gets its marker.
#include "app/testing/program_road.h"
#include "core/app/app.h"
#include "core/app/kw_games.h"
#include "core/player/user_login.h"
#include "core/transitions/iris_transition.h"
#include "core/zrf/zrf_file_names.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/gfx/image_decode.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_grid.h"
#include "engine/ui/testing.h"
#include "menu/basic_grid_adapter.h"
#include "menu/main_menu_scene_builder.h"
#include "menu/menu_manager.h"
#include "menu/my_grid_item_model.h"
#include "menu/my_grid_item_views_holder.h"
#include "menu/zarvo_title.h"
#include "moszel/moszel_main.h"
#include "moszel/moszel_scene_builder.h"
#include "moszel/xq_gallery_manager.h"
#include "play/dialog_hints_manager.h"
#include "play/game_log.h"
#include "play/miss_sprite.h"
#include "play/success_sprite.h"
#include "tests/engine/backend/sdl/sdl_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using road::Road;
using sdltest::Rgba;

constexpr int kWidth = 960, kHeight = 540;

// The mean colour of the screenshot over a screen rectangle (y up).
Rgba MeanOf(const engine::Texture& shot, engine::ui::Rect r) {
    long sum[3] = {0, 0, 0};
    long n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            const Rgba p = sdltest::At(shot, x, y);
            if (p[0] < 0)
                continue;
            for (int c = 0; c < 3; ++c)
                sum[c] += p[c];
            ++n;
        }
    if (n == 0)
        return {-1, -1, -1, -1};
    return {static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n),
            static_cast<int>(sum[2] / n), 255};
}

// The mean colour of a whole picture.
Rgba MeanOf(const engine::Texture& picture) {
    long sum[3] = {0, 0, 0};
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            for (int c = 0; c < 3; ++c)
                sum[c] += picture.Pixel(x, y)[c];
    const long n = static_cast<long>(picture.width()) * picture.height();
    return {static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n),
            static_cast<int>(sum[2] / n), 255};
}

// Pixels near pure marker red in a square around a point.
int RedPixelsAround(const engine::Texture& shot, engine::Vec2 at, int half) {
    int n = 0;
    for (int y = static_cast<int>(at.y) - half; y <= static_cast<int>(at.y) + half; ++y)
        for (int x = static_cast<int>(at.x) - half; x <= static_cast<int>(at.x) + half; ++x) {
            const Rgba p = sdltest::At(shot, x, y);
            if (p[0] > 150 && p[1] < 90 && p[2] < 90)
                ++n;
        }
    return n;
}

// Pixels darker than `level` in every channel, and all pixels, over a screen rectangle.
std::pair<int, int> DarkPixels(const engine::Texture& shot, engine::ui::Rect r, int level = 8) {
    int dark = 0, all = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            const Rgba p = sdltest::At(shot, x, y);
            if (p[0] < 0)
                continue;
            ++all;
            dark += p[0] < level && p[1] < level && p[2] < level;
        }
    return {dark, all};
}

// A scene's icon in the built store (REEF lives in the sub-folder Sea).
road::fs::path IconFile(const std::string& scene) {
    const road::fs::path folder =
        scene == "REEF" ? road::fs::path("Sea") / scene : road::fs::path(scene);
    return road::BuiltContent() / folder / (scene + ".jpg");
}

class WindowRoad : public sdltest::SdlTest {
  protected:
    WindowRoad()
        : SdlTest(sdltest::WindowOptions{kWidth, kHeight}),
          road(engine(), [this](engine::Vec2 p) { TapInWindow(p); }) {
        road::UseDataFolder(data_.path());
        road::ResetProgram();
        road::InstallProgram();
    }
    ~WindowRoad() override {
        road.Settle();
        road::ResetProgram();
    }
    void TapInWindow(engine::Vec2 p) {
        PushMouse(SDL_MOUSEBUTTONDOWN, p.x, p.y);
        Frames(1);
        PushMouse(SDL_MOUSEBUTTONUP, p.x, p.y);
        Frames(1);
    }

    Road road;
};

TEST_F(WindowRoad, TheMenuShowsItsTilesAndPlayShowsBothHalvesAndTheFoundMarker) {
    ASSERT_TRUE(opened_);
    ASSERT_TRUE(road.BootToMenu());
    road.RunFor(2);  // the overlays fade off the icons
    const auto menuShot = Capture();
    ASSERT_EQ(menuShot->width(), kWidth);

    // Each tile wholly in the grid's view shows its scene's icon above its text panel, at
    // the place the grid gave it.
    ASSERT_NE(road.Tile(road::kLevelTitle), nullptr);
    auto* grid = engine::FindFirst<engine::ui::ScrollGrid>();
    ASSERT_NE(grid, nullptr);
    const auto view = engine::ui::RectOf(grid->object())->screenRect();
    int checked = 0;
    for (engine::Object* holder : grid->visibleHolders()) {
        auto* tile = holder->GetComponent<MyGridItemViewsHolder>();
        if (!tile || tile->MenuItemType != enumMenuItemType::Game)
            continue;
        const auto cell = engine::ui::RectOf(holder)->screenRect();
        if (cell.y < view.y || cell.y + cell.height > view.y + view.height)
            continue;  // partly scrolled out of the view
        const std::string scene = ZRF::X::SceneCode(tile->LevelCode);
        const auto icon = engine::DecodeImageFile(IconFile(scene));
        ASSERT_TRUE(icon) << scene;
        const engine::ui::Rect upper{cell.x + cell.width * 0.1f, cell.y + cell.height * 0.55f,
                                     cell.width * 0.8f, cell.height * 0.4f};
        EXPECT_TRUE(sdltest::Near(MeanOf(*menuShot, upper), MeanOf(*icon), 40))
            << tile->LevelCode << " at " << cell.x << "," << cell.y;
        ++checked;
    }
    EXPECT_GE(checked, 4) << "the first rows of tiles";

    ASSERT_TRUE(road.OpenLevel(road::kLevelTitle));
    // The iris opens on the level, then the title banner, which stands over the play screen's
    // clock, goes.
    road.RunFor(1);
    ASSERT_NE(ZarvoTitle::instance.get(), nullptr);
    const auto* banner = ZarvoTitle::instance->TitlePanelUIE.get();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isHidden());
    EXPECT_FALSE(banner->object()->activeInHierarchy());
    // The developer's texts (status, frame number, the video file's path) stay empty, in
    // their panel that only developer mode shows.
    EXPECT_FALSE(engine::ui::testing::Find("DevPanel", true)->activeInHierarchy());
    for (const char* devText : {"StatusText", "FrameNumberText", "VideoFileText"}) {
        ASSERT_NE(engine::ui::testing::Find(devText, true), nullptr) << devText;
        EXPECT_EQ(engine::ui::testing::FindComponent<engine::ui::Label>(devText, true)->text, "")
            << devText;
    }
    const auto diffs = road::ReadDifferences(road::LevelFile(road::BuiltContent()));
    ASSERT_FALSE(diffs.empty());
    const road::Difference& first = diffs.front();
    // The capture's frame is drawn after this one's places are computed: both are taken from
    // the same frame number by reading it after the capture too.
    const engine::Vec2 onSecond = road.ScreenOf(first, 1), onFirst = road.ScreenOf(first, 0);
    const auto playShot = Capture();
    const Rgba second =
        sdltest::At(*playShot, static_cast<int>(onSecond.x), static_cast<int>(onSecond.y));
    const Rgba firstHalf =
        sdltest::At(*playShot, static_cast<int>(onFirst.x), static_cast<int>(onFirst.y));
    // The clock is cyan (20FFFF), drawn on the second half only.
    EXPECT_TRUE(sdltest::Near(second, {32, 255, 255, 255}, 70)) << ::testing::PrintToString(second);
    EXPECT_FALSE(sdltest::Near(firstHalf, {32, 255, 255, 255}, 70))
        << ::testing::PrintToString(firstHalf);
    EXPECT_EQ(RedPixelsAround(*playShot, onSecond, 30), 0) << "no marker before the find";

    // Everywhere else the halves show the same picture.
    const engine::Vec2 quiet{1000, 500};  // a track point no difference passes at this time
    road::Difference still;
    still.keys = {{0, quiet.x, quiet.y}};
    const engine::Vec2 a = road.ScreenOf(still, 0), b = road.ScreenOf(still, 1);
    EXPECT_TRUE(sdltest::Near(MeanOf(*playShot, {a.x - 10, a.y - 10, 20, 20}),
                              MeanOf(*playShot, {b.x - 10, b.y - 10, 20, 20}), 30));

    ASSERT_TRUE(road.FindAll({first}));
    road.RunFor(0.5);  // the marker's show animation
    const engine::Vec2 found = road.ScreenOf(first, 1);
    const auto foundShot = Capture();
    EXPECT_GT(RedPixelsAround(*foundShot, found, 30), 20) << "the found marker at the difference";
}

// With both games offered, the video-grid game's gallery in the window: a level's tile plays
// the level, and the in-scene menu's gallery shows the centred level's icon from the store
// at its item's place, with its dimmer reflection below.
TEST_F(WindowRoad, TheVideoGridGamesGalleryShowsTheCentredLevelsIcon) {
    ASSERT_TRUE(opened_);
    KWSetup::CurrentKWGame = KWGames::VARuredi;
    ASSERT_TRUE(road.BootToMenu());
    auto* adapter = engine::FindFirst<BasicGridAdapter>();
    auto* grid = engine::FindFirst<engine::ui::ScrollGrid>();
    ASSERT_TRUE(adapter && grid);
    int index = -1;
    for (std::size_t i = 0; i < adapter->Data.size(); ++i)
        if (adapter->Data[i]->MenuItemType == enumMenuItemType::Moszel && index < 0)
            index = static_cast<int>(i);
    ASSERT_GE(index, 0) << "the video-grid levels have tiles";
    const std::string code = adapter->Data[static_cast<std::size_t>(index)]->LevelCode;
    grid->ScrollTo(index);
    road.RunFor(0.2);
    ASSERT_TRUE(grid->HolderFor(index));
    TapInWindow(Road::CentreOf(*grid->HolderFor(index)->GetComponent<MyGridItemViewsHolder>()));
    ASSERT_TRUE(road.Until([] { return engine::Scenes::IsLoaded(kMoszelSceneName); }));
    auto* game = engine::FindFirst<MoszelMainController>();
    ASSERT_TRUE(game);
    ASSERT_TRUE(road.Until([&] { return game->Initialised == GMProgressStatus::Finished; }));

    TapInWindow(engine::ui::testing::ScreenCenter("GalleryButton"));
    auto* gallery = engine::FindFirst<xq_GalleryManager>();
    ASSERT_TRUE(gallery);
    ASSERT_TRUE(road.Until(
        [&] { return !gallery->cacheGallery.empty() && gallery->cacheGallery[0]->Icon->texture; }));
    road.RunFor(2);  // the item's fade and its centre look
    const xq_GalleryItem& item = *gallery->cacheGallery[0];
    EXPECT_TRUE(item.OnCenter);
    const auto shot = Capture();
    const auto icon = engine::DecodeImageFile(road::BuiltContent() / "MOSZEL" / (code + ".jpg"));
    ASSERT_TRUE(icon) << code;
    auto inner = [](engine::ui::Rect r) {
        return engine::ui::Rect{r.x + r.width * 0.2f, r.y + r.height * 0.2f, r.width * 0.6f,
                                r.height * 0.6f};
    };
    const auto iconAt = inner(engine::ui::RectOf(item.Icon->object())->screenRect());
    EXPECT_TRUE(sdltest::Near(MeanOf(*shot, iconAt), MeanOf(*icon), 40))
        << ::testing::PrintToString(MeanOf(*shot, iconAt));
    const Rgba reflection =
        MeanOf(*shot, inner(engine::ui::RectOf(item.Reflection->object())->screenRect()));
    const Rgba shown = MeanOf(*shot, iconAt);
    EXPECT_LT(reflection[0] + reflection[1] + reflection[2], shown[0] + shown[1] + shown[2])
        << "the reflection is dimmer";
    EXPECT_GT(reflection[0] + reflection[1] + reflection[2], 30) << "but there";
}

// The iris over the menu: closed it hides the whole window, half open it shows the menu
// through a round opening in the middle only, and once open the menu is as it was. Its
// sprite is part of the content, so the window draws it without a warning.
TEST_F(WindowRoad, TheIrisHidesTheWholeWindowClosedAndOpensARoundHoleOnTheMenu) {
    ASSERT_TRUE(opened_);
    engine::testing::LogCapture log;
    ASSERT_TRUE(road.BootToMenu());
    road.RunFor(2);
    const auto menuShot = Capture();
    const engine::ui::Rect whole{0, 0, kWidth, kHeight};
    ASSERT_LT(DarkPixels(*menuShot, whole).first, kWidth * kHeight / 10) << "a bright menu";

    IrisTransition* iris = IrisTransition::instance.get();
    ASSERT_NE(iris, nullptr);
    iris->CloseIrisTransition(false, 0, nullptr);
    road.RunFor(1);
    ASSERT_EQ(iris->CurrStatus, UIEStatus::Closed);
    // Only the rings, which keep a small size, are left in the middle.
    const auto closedShot = Capture();
    const engine::ui::Rect rings{kWidth / 2.0f - 8, kHeight / 2.0f - 8, 16, 16};
    EXPECT_EQ(DarkPixels(*closedShot, whole).first,
              kWidth * kHeight - 16 * 16 + DarkPixels(*closedShot, rings).first);

    iris->OpenRingsTransition(nullptr);
    // On a frame whose opening is well inside the window (its radius from the mask's scale),
    // the window's corners are still covered and its middle shows the menu.
    bool checkedHalfOpen = false;
    for (int i = 0; i < 30 && iris->CurrStatus == UIEStatus::Opening; ++i) {
        const auto shot = Capture();
        const float scale = iris->Iris->transform.localScale.x;  // as the frame drew it
        const float radiusPx = 100 * scale * kHeight / 1080.0f;  // canvas of 1080 units high
        if (radiusPx < 60 || radiusPx > 430)
            continue;
        const engine::ui::Rect middle{kWidth / 2.0f - 20, kHeight / 2.0f - 20, 40, 40};
        const engine::ui::Rect corner{0, 0, 40, 40};
        EXPECT_TRUE(sdltest::Near(MeanOf(*shot, middle), MeanOf(*menuShot, middle), 40))
            << "scale " << scale;
        EXPECT_EQ(DarkPixels(*shot, corner).first, 40 * 40) << "scale " << scale;
        checkedHalfOpen = true;
    }
    EXPECT_TRUE(checkedHalfOpen);
    road.RunFor(1);
    EXPECT_EQ(iris->CurrStatus, UIEStatus::Open);
    EXPECT_TRUE(sdltest::Near(MeanOf(*Capture(), whole), MeanOf(*menuShot, whole), 12));
    EXPECT_FALSE(log.Contains("no sprite")) << log.Text();
}

// Every picture the markers can show is in the built content: without one the window draws
// the marker's colour over its whole rectangle, which for a miss marker zooming in is most
// of the screen.
TEST_F(WindowRoad, TheContentHoldsEveryPictureTheMarkersShow) {
    engine::Object* o = engine::Object::Create("Markers");
    const auto* miss = o->AddComponent<MissSprite>();
    const auto* found = o->AddComponent<SuccessSprite>();
    for (const std::string& name :
         {miss->MaxMissSprite, miss->MinMissSprite, miss->MaxDoTellSprite, miss->MinDoTellSprite,
          found->CheatSprite, found->MaxSuccessSpriteP1, found->MinSuccessSpriteP1,
          found->MaxSuccessSpriteP2, found->MinSuccessSpriteP2}) {
        const auto picture =
            engine::DecodeImageFile(road::BuiltContent() / "sprites" / (name + ".png"));
        ASSERT_TRUE(picture) << name;
        // A shape on a clear ground: the corners are see-through, the middle or a ring is not.
        EXPECT_EQ(picture->Pixel(0, 0)[3], 0) << name;
        int opaque = 0;
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x)
                opaque += picture->Pixel(x, y)[3] > 200;
        EXPECT_GT(opaque, picture->width() * picture->height() / 20) << name;
    }
}

// Where a picture of the window is kept for a person to look at.
void Keep(const engine::Texture& shot, const std::string& name) {
    EXPECT_TRUE(engine::SavePng(shot, road::fs::path(::testing::TempDir()) / name));
}

TEST_F(WindowRoad, TheOlderMenusBarShowsTheSignInPromptOfADevicePlayer) {
    ASSERT_TRUE(opened_);
    ASSERT_TRUE(road.BootToMenu());
    engine::Scenes::Load(kOlderMainMenuSceneName);
    ASSERT_TRUE(road.Until([] {
        auto* manager = engine::FindFirst<MenuManager>();
        return manager && manager->CurrentMenuItem == eMenuList::Levels;
    }));
    road.RunFor(2);  // the prompt's movement ends
    const auto shot = Capture();
    Keep(*shot, "zarvo-older-menu-prompt.png");
    auto* prompt = engine::ui::testing::FindComponent<engine::ui::RectTransform>(
        "MenuControlsPanel/loginrequired");
    ASSERT_NE(prompt, nullptr);
    const auto r = prompt->screenRect();
    // Its colour, away from its caption.
    EXPECT_TRUE(
        sdltest::Near(MeanOf(*shot, {r.x + 2, r.y + 2, 8, r.height - 4}), {179, 64, 13, 255}, 30))
        << ::testing::PrintToString(MeanOf(*shot, {r.x + 2, r.y + 2, 8, r.height - 4}));
    EXPECT_EQ(engine::ui::testing::TextOf("MenuControlsPanel/loginrequired"), "Not signed in");

    // A signed-in player's name takes the prompt's place, at the top of the menu.
    auto login = std::make_shared<UserLogin>(*App::CurrentUserLogin);
    login->LoginType = LoginTypeEnum::Game;
    login->DisplayName = "Pat";
    App::CurrentUserLogin = login;
    engine::FindFirst<MenuManager>()->OpenMenuItem(eMenuList::Levels);
    road.RunFor(0.5);
    const auto named = Capture();
    Keep(*named, "zarvo-older-menu-name.png");
    EXPECT_EQ(engine::ui::testing::Find("MenuControlsPanel/loginrequired"), nullptr);
    EXPECT_EQ(engine::ui::testing::TextOf("MenuCanvas/LoginRequiredName"), "Pat");
}

TEST_F(WindowRoad, TheLargeHintLeavesShowMeAHintInSight) {
    ASSERT_TRUE(opened_);
    ASSERT_TRUE(road.BootToMenu());
    ASSERT_TRUE(road.OpenLevel(road::kLevelTitle));
    // The hints button comes with the score line, once the iris has opened on play.
    ASSERT_TRUE(road.Until([] { return engine::ui::testing::Find("LNHints") != nullptr; }));
    road.RunFor(0.5);
    ASSERT_TRUE(engine::ui::testing::Press("LNHints"));
    auto* dialog = engine::FindFirst<DialogHintsManager>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(road.Until([&] { return dialog->ShowingHints; }));
    road.RunFor(1.5);  // the first hint goes large
    ASSERT_TRUE(dialog->ShowingBigHint);
    const auto shot = Capture();
    Keep(*shot, "zarvo-large-hint.png");
    auto* add = engine::ui::testing::FindComponent<engine::ui::RectTransform>("UIEAddHint");
    ASSERT_NE(add, nullptr);
    const auto r = add->screenRect();
    // The button's own blue at its left end, not the large view over it.
    EXPECT_TRUE(
        sdltest::Near(MeanOf(*shot, {r.x + 2, r.y + 2, 10, r.height - 4}), {64, 115, 204, 255}, 30))
        << ::testing::PrintToString(MeanOf(*shot, {r.x + 2, r.y + 2, 10, r.height - 4}));
    const int left = App::US->HintsLefts;
    ASSERT_TRUE(engine::ui::testing::Press("UIEAddHint")) << "the first press counts";
    EXPECT_EQ(App::US->HintsLefts, left - 1);
}

}  // namespace
