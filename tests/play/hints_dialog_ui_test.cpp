// layers: also data (the hint bundles come through the real download queues)
// The hints dialog as the player uses it in a played level: the hints button, the download
// ring, the window with its title, lines, add and close controls, the large view and its
// cover, the back key, the failure message, and the hints button following the level's
// hint version. Everything is pressed through the interface.
#include "core/ui/language.h"
#include "core/zrf/zrf_file_names.h"
#include "data/content/fileloader_queue.h"
#include "data/content/simple_file_downloader.h"
#include "engine/core/input.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/testing.h"
#include "play/dialog_hints_manager.h"
#include "play/game_display.h"
#include "play/hint_image_manager.h"
#include "play/lights_on_off.h"
#include "tests/play/hint_bundle_fixture.h"
#include "tests/play/play_scene_test_env.h"

#include <functional>
#include <optional>
#include <variant>

namespace {

using namespace playscene;
namespace uit = engine::ui::testing;

constexpr int kHintsVersion = 1;
constexpr double kAnimations = 0.5;  // longer than any show or hide of the dialog

class HintsDialogUiTest : public PlaySceneTest {
  protected:
    HintsDialogUiTest() {
        // Trackers 1 and 2 (a bonus) get hints; 3 is unused.
        App::CSI->ShowBonusHintsDifficulty = 0;
    }
    ~HintsDialogUiTest() override {
        SimpleFileDownloader::_Instance.reset();
        FileloaderQueue::_Instance.reset();
    }
    // The scene's bundle in the web store; its path there.
    std::string Publish() {
        const std::string png = hintfixture::Png(h.dataDir() / "scratch" / "hint.png");
        const std::string file = ZRF::X::HintsFileName("BOXES", kHintsVersion);
        hintfixture::WriteZip(
            webRoot / "BOXES" / file,
            {{"Hint-1.png", png},
             {"Hint-2.png", png},
             {"Hint-3.png", png},
             {HintsInfo::FileName("BOXES"), "{\"SceneCode\":\"BOXES\",\"HintOrder\":[1,2,3]}"}});
        return "BOXES/" + file;
    }
    void Play(int hintsLeft, int hintsVersion = kHintsVersion, const std::string& levelJson = {}) {
        PutLevel(webRoot, 1, levelJson);
        StartGame(std::nullopt, hintsVersion);
        ASSERT_TRUE(Playing());
        App::US->HintsLefts = hintsLeft;
    }
    DialogHintsManager* Dialog() { return engine::FindFirst<DialogHintsManager>(); }
    // Pressed the hints button and waited for the dialog or its failure message.
    void PressHints() {
        ASSERT_TRUE(uit::Press("LNHints"));
        ASSERT_TRUE(h.RunUntilWorkDone(
            [&] { return Dialog()->ShowingHints || !Dialog()->Message.empty(); }));
    }
    static bool Visible(std::string_view name) { return uit::Find(name) != nullptr; }
    static std::shared_ptr<engine::Texture> PictureAt(std::string_view path) {
        auto* image = uit::FindComponent<engine::ui::Image>(path);
        return image ? image->texture : nullptr;
    }
    static int Charged() { return App::GL->Hints.UserAddHints; }
};

TEST_F(HintsDialogUiTest, TheHintsButtonOpensTheDialogAndItsControlsWork) {
    const std::string bundle = Publish();
    Play(5);
    auto* display = engine::FindFirst<GameDisplay>();
    ASSERT_TRUE(uit::Press("LNHints"));
    EXPECT_TRUE(Visible("HelpDownloadUIE")) << "the ring turns while the bundle loads";
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return Dialog()->ShowingHints; }));
    h.RunFor(0.8);  // the first hint goes large 0.7 s after the opening
    EXPECT_FALSE(Visible("HelpDownloadUIE"));
    ASSERT_TRUE(Visible("UIEHintDialog"));
    EXPECT_FALSE(display->TrackClickEnabled);

    // The first hint was opened and charged by itself, and is shown large.
    EXPECT_EQ(Charged(), 1);
    EXPECT_EQ(App::US->HintsLefts, 4);
    EXPECT_EQ(uit::TextOf("UIEHintDialog/HintWindow/Title"), "Hints (4 left)");
    ASSERT_TRUE(Visible("UIEHintDialog/HintWindow/UIEAddHint"));
    const auto picture = Dialog()->TrackerHintList[1]->Picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(Visible("UIEBigHint/BigHintRawimageParent/HintImage"));
    EXPECT_EQ(PictureAt("UIEBigHint/BigHintRawimageParent/HintImage"), picture);
    EXPECT_FALSE(Visible("ParentRect/HintLine-1/HintImage")) << "the picture moved, not copied";

    // The cover closes the large view and the picture goes back to its line.
    ASSERT_TRUE(uit::Press("BHButton"));
    h.RunFor(kAnimations);
    EXPECT_FALSE(Visible("UIEBigHint"));
    EXPECT_EQ(PictureAt("ParentRect/HintLine-1/HintImage"), picture);
    // A press on the line shows it large again; the cover closes it again.
    ASSERT_TRUE(uit::Press("ParentRect/HintLine-1"));
    h.RunFor(kAnimations);
    EXPECT_EQ(PictureAt("UIEBigHint/BigHintRawimageParent/HintImage"), picture);
    ASSERT_TRUE(uit::Press("BHButton"));
    h.RunFor(kAnimations);
    EXPECT_FALSE(Visible("UIEBigHint"));

    // One more hint, charged, ends the grid; then none is left to open.
    ASSERT_TRUE(uit::Press("UIEAddHint"));
    h.RunFor(kAnimations);
    EXPECT_EQ(Charged(), 2);
    EXPECT_EQ(App::US->HintsLefts, 3);
    EXPECT_EQ(App::GL->Hints.Hints[2], 1);
    engine::Object* grid = uit::Find("ParentRect");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->children().back()->name(), "HintLine-2");
    EXPECT_TRUE(Visible("ParentRect/HintLine-1"));
    EXPECT_TRUE(Visible("ParentRect/HintLine-2"));
    EXPECT_EQ(uit::TextOf("UIEHintDialog/HintWindow/Title"), Language::Text("NOHINTSLEFT"));
    EXPECT_FALSE(Visible("UIEAddHint"));
    auto* layout = grid->GetComponent<engine::ui::GridLayout>();
    EXPECT_EQ(layout->constraintCount, 5);
    EXPECT_EQ(layout->cellSize.x, 150);

    // Closed by its control: taps on the video come back, the level goes on.
    ASSERT_TRUE(uit::Press("CloseHintDialogButton"));
    h.RunFor(kAnimations);
    EXPECT_FALSE(Visible("UIEHintDialog"));
    EXPECT_TRUE(display->TrackClickEnabled);
    EXPECT_TRUE(controller->GVP->IsPlaying());

    // Opened again at once: no download, no charge, the same lines.
    ASSERT_TRUE(uit::Press("LNHints"));
    EXPECT_TRUE(Dialog()->ShowingHints);
    EXPECT_EQ(App::GL->OpenHintsCount, 2);
    EXPECT_EQ(Charged(), 2);
    EXPECT_EQ(store->RequestCount(bundle), 1);
    h.RunFor(kAnimations);
    EXPECT_TRUE(Visible("ParentRect/HintLine-1"));
    EXPECT_TRUE(Visible("ParentRect/HintLine-2"));
    EXPECT_FALSE(Visible("UIEBigHint")) << "only a first hint is shown large by itself";
}

// The allowance stored in the player's "UserSettings" by the last save of "HintsLefts".
std::optional<float> StoredHintsLeft(const RecordingDbAccess& db) {
    std::optional<float> out;
    for (const auto& w : db.WritesTo("UserSettings"))
        if (w.Op == "SaveGS" && w.AttribName == "HintsLefts")
            if (const float* v = std::get_if<float>(&w.AttribValue))
                out = *v;
    return out;
}

TEST_F(HintsDialogUiTest, EachChargeIsTakenOnceAndSavedAndNoPressIsLost) {
    Publish();
    Play(50);
    const std::string none = Language::Text("NOHINTSLEFT");
    struct Step {
        const char* name;
        std::function<void()> act;
        int left;           // the allowance after the step, in the player's settings and the store
        int charged;        // hints charged in this level
        bool big;           // a picture is shown large
        std::string title;  // while the dialog shows
    };
    const Step steps[] = {
        // The first opening with no hint open opens one by itself, charged, and shows it
        // large 0.7 s later.
        {"Opened", [&] { PressHints(); }, 49, 1, false, "Hints (49 left)"},
        {"FirstHintLarge", [&] { h.RunFor(0.8); }, 49, 1, true, "Hints (49 left)"},
        // "Show me a hint" is within reach over the large view: the first press counts. It
        // opens the level's last hint that has a picture.
        {"ShowMeAHint", [&] { ASSERT_TRUE(uit::Press("UIEAddHint")); }, 48, 2, false, none},
        {"Closed", [&] { ASSERT_TRUE(uit::Press("CloseHintDialogButton")); }, 48, 2, false, ""},
        // Opened again with hints open: nothing is charged by itself.
        {"OpenedAgain", [&] { PressHints(); }, 48, 2, false, none},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        h.RunFor(kAnimations);
        EXPECT_EQ(App::US->HintsLefts, s.left);
        EXPECT_EQ(StoredHintsLeft(db), std::optional<float>(static_cast<float>(s.left)))
            << "every charge is saved at once";
        EXPECT_EQ(Charged(), s.charged);
        EXPECT_EQ(Visible("UIEBigHint"), s.big);
        EXPECT_EQ(Dialog()->ShowingHints, !s.title.empty());
        if (!s.title.empty())
            EXPECT_EQ(uit::TextOf("UIEHintDialog/HintWindow/Title"), s.title);
    }
    EXPECT_TRUE(Visible("ParentRect/HintLine-1"));
    EXPECT_TRUE(Visible("ParentRect/HintLine-2"));
}

TEST_F(HintsDialogUiTest, TheLargeViewLeavesTheTitleAndControlsUncovered) {
    Publish();
    Play(5);
    PressHints();
    h.RunFor(0.8 + kAnimations);
    ASSERT_TRUE(Visible("UIEBigHint"));
    const auto big = uit::FindComponent<engine::ui::RectTransform>("UIEBigHint")->screenRect();
    for (const char* control :
         {"HintWindow/UIEAddHint", "HintWindow/CloseHintDialogButton", "HintWindow/Title"}) {
        auto* rect = uit::FindComponent<engine::ui::RectTransform>(control);
        ASSERT_NE(rect, nullptr) << control;
        const auto r = rect->screenRect();
        const auto both = big.Intersect(r);
        EXPECT_EQ(both.width * both.height, 0) << control;
    }
    // A press on the picture still closes it.
    ASSERT_TRUE(uit::Press("BHButton"));
    h.RunFor(kAnimations);
    EXPECT_FALSE(Visible("UIEBigHint"));
    EXPECT_EQ(Charged(), 1);
}

TEST_F(HintsDialogUiTest, TheBackKeyClosesTheLargeViewThenTheDialog) {
    Publish();
    Play(5);
    PressHints();
    h.RunFor(0.8);
    ASSERT_TRUE(Visible("UIEBigHint"));
    engine::Input::PressKey(engine::Key::Escape);
    h.RunFor(kAnimations);
    EXPECT_FALSE(Visible("UIEBigHint"));
    EXPECT_TRUE(Visible("UIEHintDialog"));
    engine::Input::PressKey(engine::Key::Escape);
    h.RunFor(kAnimations);
    EXPECT_FALSE(Visible("UIEHintDialog"));
    EXPECT_FALSE(Dialog()->ShowingHints);
    EXPECT_EQ(controller->Initialised, GMProgressStatus::Finished) << "the level is not left";
    EXPECT_NE(uit::Find("ParentRect/HintLine-1/HintImage", true), nullptr)
        << "the picture is back in its line";
}

TEST_F(HintsDialogUiTest, TheLastHintOfTheAllowanceScramblesInTheComeBackMessage) {
    Publish();
    Play(1);
    PressHints();
    EXPECT_EQ(App::US->HintsLefts, 0);
    EXPECT_EQ(Charged(), 1);
    h.RunFor(1.1);
    EXPECT_EQ(uit::TextOf("UIEHintDialog/HintWindow/Title"), Language::Text("HINTSCOMEBACK"));
    EXPECT_FALSE(Visible("UIEAddHint"));
}

TEST_F(HintsDialogUiTest, WithInfiniteHintsTheTitleIsHiddenWhileHintsRemain) {
    Publish();
    App::CSI->InfinHintsQualityTogOptions.AllowOption = true;
    Play(0);
    App::US->UC.InfinHints = true;
    PressHints();
    h.RunFor(kAnimations);
    EXPECT_EQ(Charged(), 1);
    EXPECT_FALSE(Visible("UIEHintDialog/HintWindow/Title"));
    ASSERT_TRUE(uit::Press("UIEAddHint"));
    h.RunFor(kAnimations);
    EXPECT_EQ(Charged(), 2);
    EXPECT_EQ(uit::TextOf("UIEHintDialog/HintWindow/Title"), Language::Text("NOHINTSLEFT"));
}

TEST_F(HintsDialogUiTest, AFailedLoadIsShownForAWhileAndTheNextPressTriesAgain) {
    const std::string bundle = Publish();
    store->SetStatus(404, bundle);
    Play(5);
    PressHints();
    EXPECT_FALSE(Dialog()->ShowingHints);
    EXPECT_FALSE(Visible("UIEHintDialog"));
    ASSERT_TRUE(Visible("HintsMessage"));
    EXPECT_TRUE(uit::TextOf("HintsMessage")
                    .starts_with(std::string(DialogHintsManager::kHintsNotLoadedText) + "\n"))
        << uit::TextOf("HintsMessage");
    h.RunFor(DialogHintsManager::kMessageSeconds + kAnimations);
    EXPECT_FALSE(Visible("HintsMessage"));
    EXPECT_FALSE(Visible("HelpDownloadUIE"));
    EXPECT_EQ(Charged(), 0);

    store->SetStatus(0, bundle);
    PressHints();
    EXPECT_TRUE(Dialog()->ShowingHints) << Dialog()->Message;
    EXPECT_FALSE(Visible("HintsMessage"));
    EXPECT_EQ(store->RequestCount(bundle), 2);
}

TEST_F(HintsDialogUiTest, TheHintsButtonFollowsTheLevelsHintVersionAndTheHintsSwitch) {
    struct Case {
        const char* name;
        int hintsVersion;
        bool hintsSystemOff;
        bool shown;
    };
    for (const Case& c : {Case{"a level without hints", 0, false, false},
                          Case{"hints switched off", kHintsVersion, true, false},
                          Case{"a level with hints", kHintsVersion, false, true}}) {
        SCOPED_TRACE(c.name);
        App::CSI->DisableHintsSystem = c.hintsSystemOff;
        Play(5, c.hintsVersion);
        EXPECT_EQ(Visible("LNHints"), c.shown);
        // The lights-off panel's button follows too, while its panel waits hidden.
        engine::Object* off = uit::Find("LOHints", true);
        ASSERT_NE(off, nullptr);
        EXPECT_EQ(off->activeSelf(), c.shown);
    }
}

TEST_F(HintsDialogUiTest, EachLightsPanelHasItsOwnHintsButton) {
    Publish();
    Play(5);
    auto* display = engine::FindFirst<GameDisplay>();
    EXPECT_EQ(display->LNHints->parent(), display->LightsOn->object());
    EXPECT_EQ(display->LOHints->parent(), display->LightsOff->object());
    EXPECT_TRUE(Visible("LNHints"));
    EXPECT_FALSE(Visible("LOHints"));
    engine::FindFirst<LightsOnOff>()->SwitchLights(false);
    h.RunFor(1);
    EXPECT_FALSE(Visible("LNHints")) << "it went with the lights-on panel";
    ASSERT_TRUE(uit::Press("LOHints"));
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return Dialog()->ShowingHints; }));
}

TEST_F(HintsDialogUiTest, APortraitLevelLaysTheHintsCanvasOutUpright) {
    struct Case {
        const char* orientation;
        engine::Vec2 reference;
        float match;
        int columns, cell;
    };
    for (const Case& c : {Case{"P", {900, 600}, 0, 3, 300}, Case{"", {800, 800}, 0.7f, 5, 150}}) {
        SCOPED_TRACE(c.orientation);
        Publish();
        std::string json = ReadAll(fs::path(ZARVO_FIXTURES_DIR) / "levels/level-BOXES-1-1.json");
        const std::string landscape = "\"orientation\": \"\"";
        ASSERT_NE(json.find(landscape), std::string::npos);
        json.replace(json.find(landscape), landscape.size(),
                     std::string("\"orientation\": \"") + c.orientation + "\"");
        Play(5, kHintsVersion, json);
        auto* scaler = uit::FindComponent<engine::ui::CanvasScaler>("HintsCanvas");
        ASSERT_NE(scaler, nullptr);
        EXPECT_EQ(scaler->referenceResolution.x, c.reference.x);
        EXPECT_EQ(scaler->referenceResolution.y, c.reference.y);
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
        PressHints();
        auto* layout = uit::FindComponent<engine::ui::GridLayout>("ParentRect");
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->constraintCount, c.columns);
        EXPECT_EQ(layout->cellSize.x, c.cell);
    }
}

TEST_F(HintsDialogUiTest, TheLayoutCheckShowsFiveLinesUntilTheDialogOpensOnALevel) {
    Publish();
    Play(5);
    Dialog()->SetUpHints();
    h.RunFrames(1);
    for (int n = 1; n <= 5; ++n) {
        const std::string line = "ParentRect/HintLine-" + std::to_string(n);
        engine::Object* o = uit::Find(line, true);  // in the closed window
        ASSERT_NE(o, nullptr) << n;
        EXPECT_TRUE(o->activeSelf()) << n;
        EXPECT_EQ(uit::TextOf(line + "/Name"), std::string(1, static_cast<char>('a' + n - 1)));
    }
    EXPECT_FALSE(uit::Find("HintLineTemplate", true)->activeSelf());
    PressHints();
    h.RunFrames(1);
    EXPECT_TRUE(Visible("ParentRect/HintLine-1"));
    EXPECT_EQ(uit::TextOf("ParentRect/HintLine-1/Name"), scr::level->Trackers()[1].TrackerName())
        << "the level's own line, not the check's";
    EXPECT_EQ(uit::Find("ParentRect/HintLine-5", true), nullptr);
}

}  // namespace
