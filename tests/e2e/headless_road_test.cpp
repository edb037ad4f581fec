// layers: also tests/engine (a data folder of the test's own, from the window tests' fixture)
// The program's whole road, headless on the virtual clock, on a fresh data folder and the
// built-in content store: boot, the sign-in that creates the device account on the embedded
// cloud, the main menu with the store's tiles, a tap on a tile, every difference found, the
// level's end and back in the menu with the new score on the title. The next start on the
// same folder signs in with the stored login and shows the level completed. The hints that a
// player takes in a level stay taken at the next start, in the cloud too.
#include "app/game_services.h"
#include "app/testing/program_road.h"
#include "core/app/app.h"
#include "core/player/level_states.h"
#include "core/player/user_login.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "engine/cloud/document_store.h"
#include "engine/testing/harness.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/testing.h"
#include "menu/my_grid_item_views_holder.h"
#include "play/dialog_hints_manager.h"
#include "tests/engine/backend/sdl/sdl_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using road::HeadlessStart;
using road::Road;
namespace uit = engine::ui::testing;

class HeadlessRoad : public ::testing::Test {
  protected:
    sdltest::TempDir data;
};

TEST_F(HeadlessRoad, FromAFreshStartThroughALevelAndBackThenTheNextStartResumes) {
    const auto diffs = road::ReadDifferences(road::LevelFile(road::BuiltContent()));
    ASSERT_EQ(diffs.size(), 3u) << "the level file's differences in use";
    std::string userId;
    int score = 0;
    {
        engine::testing::LogCapture log;
        HeadlessStart start(data.path());
        Road& r = start.road;
        ASSERT_TRUE(r.BootToMenu());
        EXPECT_EQ(r.ScenesSeen(),
                  (std::vector<std::string>{"Bootup", "Initial Login", "Zarvo Main Menu"}));
        ASSERT_NE(App::CurrentUserLogin, nullptr);
        EXPECT_EQ(App::CurrentUserLogin->LoginType, LoginTypeEnum::Device);
        EXPECT_TRUE(log.Contains("Google User Email Creation completed"))
            << "a fresh folder creates the device account";
        userId = GoogleCloudAuthentication::UserId();
        EXPECT_FALSE(userId.empty());
        // Every level of the store has its tile.
        auto codes = r.TileCodes();
        std::sort(codes.begin(), codes.end());
        EXPECT_EQ(codes, (std::vector<std::string>{"CITY-1", "CITY-2", "CITY-3", "CITY-4", "REEF-1",
                                                   "REEF-2", "REEF-3", "REEF-4"}));
        ASSERT_NE(r.Tile(road::kLevelTitle), nullptr);
        EXPECT_EQ(r.Tile(road::kLevelTitle)->LevelScore->text, "0/3");

        ASSERT_TRUE(r.OpenLevel(road::kLevelTitle)) << "the tap on the tile plays the level";
        EXPECT_EQ(App::CurrentLevelCode, road::kLevel);
        ASSERT_TRUE(r.FindAll(diffs)) << "every tap where the level file says is a find";
        ASSERT_TRUE(r.Until([&r] { return r.LevelFinished(); }, 10));
        ASSERT_TRUE(r.BackToMenu());
        EXPECT_EQ(r.ScenesSeen().back(), "Main Game");

        ASSERT_TRUE(App::UserLevelScores);
        score = App::UserLevelScores->CalcScore();
        EXPECT_EQ(score, 3);
        EXPECT_TRUE(r.Until([&] { return r.TitleLetters() == "00003"; }, 60))
            << "the title shows the new score; it shows " << r.TitleLetters();
        ASSERT_NE(r.Tile(road::kLevelTitle), nullptr);
        EXPECT_EQ(r.Tile(road::kLevelTitle)->LevelScore->text, "3/3");
    }
    {
        engine::testing::LogCapture log;
        HeadlessStart start(data.path());
        Road& r = start.road;
        ASSERT_TRUE(r.BootToMenu());
        EXPECT_FALSE(log.Contains("User Email Creation")) << "no new account";
        ASSERT_NE(App::CurrentUserLogin, nullptr);
        EXPECT_EQ(App::CurrentUserLogin->LoginType, LoginTypeEnum::Device);
        EXPECT_EQ(GoogleCloudAuthentication::UserId(), userId) << "the stored login";
        ASSERT_TRUE(App::UserLevelScores);
        EXPECT_EQ(App::UserLevelScores->CalcScore(), score) << "the player's scores came back";
        // The completed level is shown with its full score, behind the uncompleted ones.
        ASSERT_NE(r.Tile(road::kLevelTitle), nullptr);
        EXPECT_EQ(r.Tile(road::kLevelTitle)->LevelScore->text, "3/3");
        const auto codes = r.TileCodes();
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(codes.back(), road::kLevel);
    }
}

// The player's "UserSettings" document in the cloud.
nlohmann::json StoredUserSettings() {
    nlohmann::json out;
    auto backend = zarvo::GameCloudBackend();
    if (!backend)
        return out;
    backend->Inspect([&](engine::cloud::DocumentStore& docs, auto&, auto&) {
        for (const auto& d : docs.List("UserSettings"))
            if (d.body.contains("HintsLefts"))
                out = d.body;
    });
    return out;
}

TEST_F(HeadlessRoad, TheHintsAllowanceTakenInALevelSurvivesTheNextStartAndIsInTheCloud) {
    int start = 0;
    {
        HeadlessStart first(data.path());
        Road& r = first.road;
        ASSERT_TRUE(r.BootToMenu());
        start = App::US->HintsLefts;
        ASSERT_GT(start, 2);
        ASSERT_TRUE(r.OpenLevel(road::kLevelTitle));
        // The hints button opens the dialog, which opens and charges the first hint itself;
        // "Show me a hint" the second.
        // The hints button comes with the score line, once the iris has opened on play.
        ASSERT_TRUE(r.Until([] { return uit::Find("LNHints") != nullptr; }));
        r.RunFor(0.5);
        ASSERT_TRUE(uit::Press("LNHints"));
        auto* dialog = engine::FindFirst<DialogHintsManager>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(r.Until([&] { return dialog->ShowingHints; }));
        r.RunFor(1);
        EXPECT_EQ(App::US->HintsLefts, start - 1);
        ASSERT_TRUE(uit::Press("UIEAddHint"));
        r.RunFor(0.5);
        EXPECT_EQ(App::US->HintsLefts, start - 2);
        ASSERT_TRUE(uit::Press("CloseHintDialogButton"));
        r.RunFor(0.5);
        // The program ends in the level: the level's own save never runs.
        r.Settle();
        EXPECT_EQ(StoredUserSettings().value("HintsLefts", -1.0), start - 2);
    }
    HeadlessStart next(data.path());
    ASSERT_TRUE(next.road.BootToMenu());
    EXPECT_EQ(App::US->HintsLefts, start - 2) << "the allowance came back from the cloud";
    EXPECT_EQ(StoredUserSettings().value("HintsLefts", -1.0), start - 2);
}

}  // namespace
