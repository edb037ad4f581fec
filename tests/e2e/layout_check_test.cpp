// layers: also account devtools menu moszel play publishing (screens of every scene)
// Every screen of the program, as a player meets it on the built-in content store, passes the
// layout check (engine/ui/testing/layout_check.h) at three screen shapes: the 1280 x 720
// desktop window, the phone profile and the tablet profile. Each case starts the program,
// goes to one screen state the way a player does (taps on its controls) and checks what is
// drawn then.
#include "engine/ui/testing/layout_check.h"
#include "account/ads/ads_test_scene_builder.h"
#include "account/login_scene_builder.h"
#include "app/scenes.h"
#include "app/testing/program_road.h"
#include "core/app/app.h"
#include "core/app/kw_games.h"
#include "core/dialogs/dialog_display.h"
#include "core/settings/current_settings.h"
#include "devtools/data_explorer_scene_builder.h"
#include "engine/core/device.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/testing/cases.h"
#include "engine/ui/scroll_grid.h"
#include "engine/ui/testing.h"
#include "menu/basic_grid_adapter.h"
#include "menu/menu_scene_display.h"
#include "menu/my_grid_item_model.h"
#include "menu/my_grid_item_views_holder.h"
#include "moszel/moszel_scene_builder.h"
#include "play/magn_glass_control.h"
#include "play/main_game_scene.h"
#include "program_start.h"
#include "publishing/admin_scene_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using e2e::Shape;
using e2e::Start;
using ::engine::testing::PrintTo;
namespace uit = engine::ui::testing;

struct ScreenState {
    const char* name;
    // Goes from the program's start to the state; false (with a message) when it cannot.
    std::function<::testing::AssertionResult(Start&)> reach;
    // Set while the screen's own mends are another issue's: the case is skipped with it.
    const char* disabled = nullptr;
    uit::LayoutOptions options{};
};

using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

AssertionResult Menu(Start& s) {
    if (!s.road.BootToMenu())
        return AssertionFailure() << "the menu did not open";
    s.road.RunFor(2);
    return AssertionSuccess();
}

AssertionResult Pressed(Start& s, const std::string& path) {
    if (!s.Press(path)) {
        engine::Object* o = uit::Find(path, true);
        return AssertionFailure() << "cannot press " << path
                                  << (o ? o->activeInHierarchy() ? " (covered or inert)"
                                                                 : " (hidden)"
                                        : " (missing)");
    }
    return AssertionSuccess();
}

// The menu, then a press.
AssertionResult MenuThen(Start& s, const std::string& path) {
    auto r = Menu(s);
    return r ? Pressed(s, path) : r;
}

// The menu, then an operation of its screen, as its buttons run it.
AssertionResult MenuThenCall(Start& s, const std::function<void(MenuSceneDisplay&)>& call) {
    auto r = Menu(s);
    if (!r)
        return r;
    auto* sd = engine::FindFirst<MenuSceneDisplay>();
    if (!sd)
        return AssertionFailure() << "no menu screen";
    call(*sd);
    s.road.RunFor(1.5);
    return AssertionSuccess();
}

// A dialog of the dialog service over the menu.
AssertionResult MenuDialog(Start& s, const std::function<void(DialogDisplay&)>& show) {
    auto r = Menu(s);
    if (!r)
        return r;
    auto* dd = engine::FindFirst<DialogDisplay>();
    if (!dd)
        return AssertionFailure() << "no dialog service";
    show(*dd);
    s.road.RunFor(1.5);
    return AssertionSuccess();
}

// A level playing: by default the road's level, whose halves lie one above the other.
AssertionResult Playing(Start& s, const std::string& title = road::kLevelTitle) {
    auto r = Menu(s);
    if (!r)
        return r;
    // Every play control offered: the lights switch too.
    App::CSI->ShowLightsOnOff = true;
    if (!s.road.OpenLevel(title))
        return AssertionFailure() << "the level did not start";
    s.road.RunFor(1);
    return AssertionSuccess();
}

// A scene started alone, as the developer tools start it.
AssertionResult Scene(Start& s, const std::string& name, double settle = 2) {
    engine::Scenes::Load(name);
    if (!s.road.Until([&] { return engine::Scenes::IsLoaded(name); }))
        return AssertionFailure() << name << " did not load";
    s.road.RunFor(settle);
    return AssertionSuccess();
}

// The menu with both games on (as --game both starts it).
AssertionResult BothMenu(Start& s) {
    KWSetup::CurrentKWGame = KWGames::VARuredi;
    return Menu(s);
}

// The video-grid game, opened from its tile on the menu with both games on.
AssertionResult Moszel(Start& s) {
    auto r = BothMenu(s);
    if (!r)
        return r;
    auto* adapter = engine::FindFirst<BasicGridAdapter>();
    auto* grid = engine::FindFirst<engine::ui::ScrollGrid>();
    if (!adapter || !grid)
        return AssertionFailure() << "no grid";
    for (std::size_t i = 0; i < adapter->Data.size(); ++i) {
        if (adapter->Data[i]->MenuItemType != enumMenuItemType::Moszel)
            continue;
        grid->ScrollTo(static_cast<int>(i));
        s.road.RunFor(0.1);
        engine::Object* holder = grid->HolderFor(static_cast<int>(i));
        if (!holder)
            return AssertionFailure() << "no tile of the video-grid game";
        s.road.Tap(road::Road::CentreOf(*holder->GetComponent<MyGridItemViewsHolder>()));
        if (!s.road.Until([] { return engine::Scenes::IsLoaded(kMoszelSceneName); }))
            return AssertionFailure() << "the video-grid game did not open";
        s.road.RunFor(2);
        return AssertionSuccess();
    }
    return AssertionFailure() << "no tile of the video-grid game";
}

AssertionResult MoszelThen(Start& s, const std::string& path) {
    auto r = Moszel(s);
    return r ? Pressed(s, path) : r;
}

const Shape kShapes[] = {{"desktop", "desktop"}, {"phone", "phone"}, {"tablet", "tablet"}};

const ScreenState kStates[] = {
    {"boot",
     [](Start& s) {
         engine::Scenes::Load(zarvo::FirstScene());
         s.road.RunFor(0.5);
         return AssertionSuccess();
     }},
    {"sign in",
     [](Start& s) {
         engine::Scenes::Load(zarvo::FirstScene());
         if (!s.road.Until([] { return engine::Scenes::IsLoaded(kLoginSceneName); }))
             return AssertionFailure() << "no sign-in scene";
         return AssertionSuccess();
     }},
    {"main menu", [](Start& s) { return Menu(s); }},
    {"settings", [](Start& s) { return MenuThen(s, "MenuControlsPanel/SetupButton"); }},
    {"information", [](Start& s) { return MenuThen(s, "InfoButton"); }},
    {"sign-in panel",
     [](Start& s) { return MenuThenCall(s, [](MenuSceneDisplay& sd) { sd.LoadLoginButton(); }); }},
    {"login drop-down",
     [](Start& s) {
         return MenuThenCall(s, [](MenuSceneDisplay& sd) {
             MenuSceneDisplay::SetShowLoginDropDownOverride(true);
             sd.SetLoginSecretButtons();
             uit::Press("MenuControlsPanel/LoginButton");
         });
     }},
    {"leaderboard",
     [](Start& s) { return MenuThenCall(s, [](MenuSceneDisplay& sd) { sd.ShowLeaderboard(); }); }},
    {"developer panel",
     [](Start& s) {
         return MenuThenCall(s, [](MenuSceneDisplay& sd) {
             MenuSceneDisplay::SetShowSecretButtonOverride(true);
             sd.SetLoginSecretButtons();
             uit::Press("MenuControlsPanel/SecretSetupButton");
         });
     }},
    {"message dialog",
     [](Start& s) {
         return MenuDialog(s, [](DialogDisplay& dd) {
             dd.ShowInfoDialog("Zarvo", "Sign in with Google to keep your progress.");
         });
     }},
    {"error dialog",
     [](Start& s) {
         return MenuDialog(s, [](DialogDisplay& dd) {
             dd.ErrorGSConnectionDialog("Cannot reach the game's server.", [] {});
         });
     }},
    {"play vertical level", [](Start& s) { return Playing(s); }},
    // "Crossroads" has its halves side by side.
    {"play horizontal level", [](Start& s) { return Playing(s, "Crossroads"); }},
    {"play magnifier",
     [](Start& s) {
         auto r = Playing(s);
         if (!r)
             return r;
         // Its button shows when the player chose the glass; the glass is the same.
         auto* glass = engine::FindFirst<MagnGlassControl>();
         if (!glass)
             return AssertionFailure() << "no magnifying glass";
         glass->SwitchMagnifyGlass();
         s.road.RunFor(1.5);
         return AssertionSuccess();
     }},
    {"play zoomed",
     [](Start& s) {
         auto r = Playing(s);
         return r ? Pressed(s, "LightsOn/SngClickMag") : r;
     }},
    {"play lights off",
     [](Start& s) {
         auto r = Playing(s);
         return r ? Pressed(s, "LightsOn/LTLightSwitch") : r;
     }},
    {"play loading",
     [](Start& s) {
         auto r = Menu(s);
         if (!r)
             return r;
         MyGridItemViewsHolder* tile = s.road.Tile(road::kLevelTitle);
         if (!tile)
             return AssertionFailure() << "no tile";
         s.road.Tap(road::Road::CentreOf(*tile));
         if (!s.road.Until([] { return engine::Scenes::IsLoaded(kMainGameSceneName); }))
             return AssertionFailure() << "the play scene did not load";
         s.road.RunFor(0.1);
         return AssertionSuccess();
     }},
    {"level end",
     [](Start& s) {
         auto r = Playing(s);
         if (!r)
             return r;
         if (!s.road.FindAll(road::ReadDifferences(road::LevelFile(road::BuiltContent()))))
             return AssertionFailure() << "the differences were not found";
         if (!s.road.Until([&] { return s.road.LevelFinished(); }))
             return AssertionFailure() << "the level did not end";
         s.road.RunFor(1);
         return AssertionSuccess();
     }},
    {"hints dialog",
     [](Start& s) {
         auto r = Playing(s);
         if (!r)
             return r;
         return Pressed(s, "LightsOn/LNHints");
     }},
    {"both games menu", [](Start& s) { return BothMenu(s); }},
    {"moszel", [](Start& s) { return Moszel(s); }},
    {"moszel gallery", [](Start& s) { return MoszelThen(s, "GalleryButton"); }},
    {"moszel options", [](Start& s) { return MoszelThen(s, "OptionsButton"); }},
    {"data explorer", [](Start& s) { return Scene(s, kDataExplorerSceneName); }},
    {"admin", [](Start& s) { return Scene(s, kAdminSceneName); }},
    {"adverts", [](Start& s) { return Scene(s, kAdsTestSceneName); }},
};

struct StateAtShape {
    std::string name;
    const ScreenState* state;
    const Shape* shape;
};

class LayoutCheck : public ::testing::TestWithParam<StateAtShape> {};

TEST_P(LayoutCheck, EveryTextReadableAndEveryControlLive) {
    const auto& p = GetParam();
    if (p.state->disabled)
        GTEST_SKIP() << p.state->disabled;
    Start s(*p.shape);
    ASSERT_TRUE(p.state->reach(s));
    const auto found = uit::CheckLayout(nullptr, p.state->options);
    EXPECT_TRUE(found.empty()) << p.name << " at " << engine::Screen::width() << "x"
                               << engine::Screen::height() << ":\n"
                               << uit::Describe(found);
}

std::vector<StateAtShape> Cases() {
    std::vector<StateAtShape> out;
    for (const auto& state : kStates)
        for (const auto& shape : kShapes)
            out.push_back({std::string(state.name) + " " + shape.name, &state, &shape});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutCheck, ::testing::ValuesIn(Cases()),
                         engine::testing::CaseName());

}  // namespace
