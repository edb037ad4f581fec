// layers: also data app tests/data (the scene signed in to the embedded cloud: client and
// server, through the cloud client tests' device sign-in)
// Puzzles of the scene "Moszel" restarted, solved and abandoned while signed in to the
// embedded cloud: each is recorded once, and the records read back field by field.
#include "data/content/current_game.h"
#include "moszel/mz_game_properties.h"
#include "tests/data/cloud_client/device_on_cloud.h"
#include "tests/moszel/moszel_menu_env.h"

namespace moszel_test {
namespace {

using nlohmann::json;
constexpr const char* kToken = "MoszelTestToken";

class SavedGames : public MoszelMenuEnv, protected cloud_client_test::DeviceOnCloud {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SignInOnCloud(h, "dev-moszel-1", kToken));
        App::CSI->FastFade = true;  // the sign-in brought the cloud's settings
    }
    void TearDown() override {
        Settle();
        LeaveCloud();
    }
    void Settle() {
        ASSERT_TRUE(h.RunUntil([] { return GoogleCloudFunctions::PendingCalls() == 0; }, 3600));
    }
    std::vector<json> Docs() {
        std::vector<json> bodies;
        cloud->backend().Inspect([&](engine::cloud::DocumentStore& docs, engine::cloud::Accounts&,
                                     engine::cloud::AnalyticsLog&) {
            for (const auto& d : docs.ListOwned(uid, "MoszelSaveGame"))
                bodies.push_back(d.body);
        });
        return bodies;
    }
    static std::vector<int> Ints(const json& a) { return a.get<std::vector<int>>(); }
};

TEST_F(SavedGames, RestartedSolvedAndAbandonedPuzzlesReadBackFromTheCloud) {
    MZGameProperties last;
    last.XSize = 4;
    last.YSize = 3;
    last.Borders = true;
    MZGamePropertiesStore::Save(last);
    Enter();

    // Restarted: two swaps, then a new game while it is open.
    NewGame();
    const std::vector<int> start1 = grid->GridListCopyOrig;
    grid->SwitchPanels(0, 1);
    grid->SwitchPanels(2, 3);
    const std::vector<int> left1 = grid->GridList;
    ASSERT_FALSE(grid->Finished());
    h.RunFor(3);
    ASSERT_TRUE(Press("GameBackButton"));
    h.RunFor(1);
    NewGame();

    // Solved, back to the menu, then replaced by a new game from the menu.
    const std::vector<int> start2 = grid->GridListCopyOrig;
    Solve();
    ASSERT_TRUE(Press("GameBackButton"));
    h.RunFor(1);  // the close
    NewGame();

    // Abandoned: one swap, then out of the scene from the open puzzle.
    grid->SwitchPanels(0, 5);
    const std::vector<int> left3 = grid->GridList;
    ASSERT_TRUE(Press("GameBackButton"));
    h.RunFor(1);
    EXPECT_FALSE(engine::Scenes::IsLoaded(kMenuScene)) << "back from a puzzle only closes it";
    ASSERT_TRUE(Press("MainMenuButton"));
    ASSERT_TRUE(InMenuScene());
    Settle();

    const auto docs = Docs();
    ASSERT_EQ(docs.size(), 3u);
    const json& restarted = docs[0];
    EXPECT_EQ(restarted["Completed"], false);
    EXPECT_EQ(restarted["MoveCount"], 2);
    EXPECT_EQ(Ints(restarted["startGrid"]), start1);
    EXPECT_EQ(Ints(restarted["GiveUpGrid"]), left1);
    EXPECT_GE(restarted["SecondsPlayed"].get<double>(), 3.0);
    EXPECT_EQ(restarted["MZGP"]["XSize"], 4);
    EXPECT_EQ(restarted["MZGP"]["YSize"], 3);
    EXPECT_EQ(restarted["MZGP"]["Borders"], true);
    EXPECT_EQ(restarted["MZGP"]["LevelCode"], App::CG->LevelCode);
    EXPECT_EQ(restarted["UID"], uid);

    const json& solved = docs[1];
    EXPECT_EQ(solved["Completed"], true) << "solved, then left from the menu";
    EXPECT_EQ(Ints(solved["startGrid"]), start2);
    EXPECT_TRUE(solved["GiveUpGrid"].empty());
    EXPECT_GT(solved["MoveCount"].get<int>(), 0);

    const json& abandoned = docs[2];
    EXPECT_EQ(abandoned["Completed"], false);
    EXPECT_EQ(abandoned["MoveCount"], 1);
    EXPECT_EQ(Ints(abandoned["GiveUpGrid"]), left3);
}

}  // namespace
}  // namespace moszel_test
