// The scene viewer: the scenes of a merged menu, narrowed by portrait levels and hints, and
// the panels of a chosen scene.
#include "publishing/admin_viewer.h"
#include "core/menu_system/menu_system.h"
#include "engine/core/process.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/event_system.h"
#include "engine/ui/testing.h"
#include "tests/publishing/admin_test_env.h"

namespace publishing_test {
namespace {

// REEF: landscape, with hints; CITY: portrait only through a developer level, no hints;
// PORT: portrait, no hints; DEV: developer levels only.
constexpr const char* kMenu = R"({
 "StartMenuCode": "MAIN", "DevLevels": ["CITY-9", "DEV-1"],
 "MenuList": [
  {"code": "MAIN", "title": "Main", "MenuListItems": [
   {"name": "r1", "title": "Reef one", "LevelCode": "REEF-1"},
   {"name": "c9", "title": "City dev", "LevelCode": "CITY-9", "orientation": "P"},
   {"name": "d1", "title": "Dev", "LevelCode": "DEV-1"},
   {"name": "sub", "SubMenuCode": "X"}]},
  {"code": "X", "title": "More", "MenuListItems": [
   {"name": "c1", "title": "City one", "LevelCode": "CITY-1"},
   {"name": "r2", "title": "Reef two", "LevelCode": "REEF-2"},
   {"name": "p1", "title": "Port one", "LevelCode": "PORT-1", "orientation": "P"}]}]
})";

// Both the hint list and the exported menu have to be on disk, and the fields pointing at them
// set, before LoadMenuSystem runs at the end of SetUp; the tests then find the viewer already
// filled.
class AdminViewerTest : public AdminSceneTest {
  protected:
    void SetUp() override {
        AdminSceneTest::SetUp();
        viewer = engine::FindFirst<AdminViewer>();
        ASSERT_NE(viewer, nullptr);
        overrides = Dir("overrides");
        // A static member, so its value outlives the fixture; each run of SetUp points it at the
        // new overrides folder before the viewer loads.
        ScenesHintsList::SceneOverRidesDir = overrides.generic_string();
        WriteText(overrides / "ScenesHintList.json",
                  R"({"Scenes": [{"Scenecode": "REEF", "VersionNo": 1}]})");
        Set("MenuJSONDir", Dir("menus"));
        WriteText(h.dataDir() / "menus" / "export.json", kMenu);
        Set("ExpMenuJSONFileName", h.dataDir() / "menus" / "export.json");
        viewer->LoadMenuSystem();
    }

    std::vector<std::string> Shown() const { return viewer->LVSelection->items(); }

    AdminViewer* viewer = nullptr;
    fs::path overrides;
};

TEST_F(AdminViewerTest, TheListNarrowsToScenesWithoutPortraitLevelsOrWithoutHints) {
    // Scenelist keeps the order of the menu while the list on screen is sorted. DEV is in neither,
    // since its one level, DEV-1, is a developer level.
    EXPECT_EQ(viewer->Scenelist, (std::vector<std::string>{"REEF", "CITY", "PORT"}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CITY", "PORT", "REEF"}));
    viewer->ShowNOPortrait();
    // PORT goes because PORT-1 has orientation P. CITY stays: its one portrait level, CITY-9, is
    // listed in DevLevels and does not count.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CITY", "REEF"}));
    viewer->ShowNOHints();
    // Each filter starts from all scenes and not from the list as last narrowed: PORT is back
    // here, and REEF goes because the hint list names it.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CITY", "PORT"}));
    viewer->ShowAllScenes();
    EXPECT_EQ(Shown().size(), 3u);
    // The game reads the shown menu system meanwhile (the screen puts its own back).
    ASSERT_TRUE(App::MS);
    EXPECT_EQ(App::MS.get(), viewer->MS.get());
}

TEST_F(AdminViewerTest, ChoosingASceneShowsItsFirstTitlesItsLevelsAndItsHintFiles) {
    WriteText(overrides / "REEF" / "REEF-Hintinfo.json", "the hint order");
    const std::vector<std::string> shown = Shown();
    // The position is looked up because the list is sorted: REEF comes first in the menu but last,
    // at index 2, on screen.
    const auto reef = std::find(shown.begin(), shown.end(), "REEF") - shown.begin();
    viewer->LVSelection->Select(static_cast<int>(reef));
    EXPECT_EQ(viewer->CurrSceneCode, "REEF");
    // The titles are those of the menu and entry where the scene first occurs, so "More" and "Reef
    // two" are not shown, while the level codes are gathered from both menus.
    EXPECT_EQ(viewer->SceneInfo->text, "REEF\nMain\nReef one\nREEF-1\nREEF-2\n");
    EXPECT_EQ(viewer->HintOrderInfo->text, "the hint order");
    // SetUp and this test write no hint detail file, so the panel names the path it looked for,
    // which also pins down what HintsDetailDoc returns.
    EXPECT_EQ(viewer->HintDetailInfo->text, "Can not find " + viewer->HintsDetailDoc());
    EXPECT_EQ(viewer->AELevelsDoc(), (overrides / "REEF" / "REEF-LOR.json").generic_string());
}

TEST_F(AdminViewerTest, AnOverviewPictureIsShownAndOneThatDoesNotReadKeepsTheOld) {
    screen->SourceTempDir = Dir("render").generic_string();
    fs::create_directories(h.dataDir() / "render" / "REEF");
    bool made = false;
    // The process ends while the harness runs, so the callback sets a flag and the test waits for
    // it; going on earlier could ask the viewer for a picture that is not written yet.
    ASSERT_TRUE(
        engine::StartProcess({"ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi",
                              "-i", "testsrc=size=64x48", "-frames:v", "1",
                              (h.dataDir() / "render" / "REEF" / "AllHints.png").string()},
                             [&](const engine::ProcessResult& r) { made = r.exitCode == 0; }));
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return made; }));
    viewer->CurrSceneCode = "REEF";
    EXPECT_FALSE(viewer->UIEImage->object()->activeSelf());
    viewer->ShowAllHints();
    EXPECT_TRUE(viewer->UIEImage->object()->activeSelf());
    // The panel opens at once and the texture follows when the file has been read, so visibility
    // is checked directly and the texture waited for.
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return viewer->DLGRawImg->texture != nullptr; }));
    EXPECT_EQ(viewer->DLGRawImg->texture->width(), 64);
    // Held so that the comparison below is by identity: the failed read must leave this same
    // texture in place, not an equal one.
    const auto shown = viewer->DLGRawImg->texture;
    WriteText(h.dataDir() / "render" / "REEF" / "AllDifferences.png", "not a picture");
    engine::testing::LogCapture log;
    viewer->ShowAllDifferences();
    // Waiting for the message makes the next check mean something: before the read has failed, the
    // old texture would be there in any case.
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return log.Contains("Not a picture"); }));
    EXPECT_EQ(viewer->DLGRawImg->texture, shown);

    // The picture covers the screen until a tap on it or its close control.
    ASSERT_TRUE(engine::ui::testing::Press("UIEImage/CloseImageButton"));
    EXPECT_FALSE(viewer->UIEImage->object()->activeSelf());
    // Opened a second time, to try the other way of closing it.
    ASSERT_TRUE(engine::ui::testing::Press("ShowAllHintsButton"));
    EXPECT_TRUE(viewer->UIEImage->object()->activeSelf());
    // A tap anywhere on it, over a button too, closes it and presses nothing below.
    EXPECT_EQ(engine::ui::EventSystem::Tap(engine::ui::testing::ScreenCenter("ShowNOHintsButton")),
              viewer->UIEImage->object());
    EXPECT_FALSE(viewer->UIEImage->object()->activeSelf());
    // With the picture closed, the buttons under it can be pressed again.
    EXPECT_TRUE(engine::ui::testing::Press("ShowAllDifferencesButton"));
}

}  // namespace
}  // namespace publishing_test
