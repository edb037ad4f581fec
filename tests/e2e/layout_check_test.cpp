// layers: also account devtools menu play publishing (screens of every scene)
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
#include "core/dialogs/dialog_display.h"
#include "devtools/data_explorer_scene_builder.h"
#include "engine/core/device.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/testing/cases.h"
#include "engine/ui/testing.h"
#include "menu/menu_scene_display.h"
#include "menu/my_grid_item_views_holder.h"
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
    if (!s.Press(path))
        return AssertionFailure() << "cannot press " << path;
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

AssertionResult Playing(Start& s) {
    auto r = Menu(s);
    if (!r)
        return r;
    if (!s.road.OpenLevel(road::kLevelTitle))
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
    {"play", [](Start& s) { return Playing(s); }},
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
         return Pressed(s, "MagCanvas/LightsOn/LNHints");
     }},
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
