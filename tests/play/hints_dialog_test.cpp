// layers: also data (the hint bundles come through the real download queues)
// The hints dialog: opened in a played level with the scene's hint bundle from the web
// store and then the cache, the first hint opened and charged by itself, the back key,
// a failed load told to the player and retried, the lines of a chain of levels, the grid.
#include "play/dialog_hints_manager.h"

#include "core/ui/language.h"
#include "core/zrf/zrf_file_names.h"
#include "data/content/fileloader_queue.h"
#include "data/content/simple_file_downloader.h"
#include "engine/core/time.h"
#include "play/game_display.h"
#include "play/hint_image_manager.h"
#include "tests/play/hint_bundle_fixture.h"
#include "tests/play/play_scene_test_env.h"
#include "tests/play/play_test_level.h"

namespace {

using namespace playscene;

// Plays the fixture scene BOXES. Its helpers publish the hint bundle in the test's web store, find
// the dialog of the running scene and wait for the outcome of a load.
class HintsDialogTest : public PlaySceneTest {
  protected:
    // The download queues are static instances that outlive a test, so they are dropped here for
    // the next test to start with none. This body runs before the base class is destroyed, so the
    // harness and the store still exist when the queues go.
    ~HintsDialogTest() override {
        SimpleFileDownloader::_Instance.reset();
        FileloaderQueue::_Instance.reset();
    }
    // The string is packed below as the content of a zip entry, beside the JSON text, so it holds
    // the picture itself and not its path.
    std::string Png() { return hintfixture::Png(h.dataDir() / "scratch" / "hint.png"); }
    // The scene's bundle of version 0 (the fixture game's hint version) in the web store.
    std::string PublishBoxes(const std::string& order = "1,2,3") {
        const std::string png = Png();
        const std::string file = ZRF::X::HintsFileName("BOXES", 0);
        // The order goes between the JSON brackets as it stands, so it must be a comma-separated
        // list of numbers: "1,2,3" becomes "HintOrder":[1,2,3].
        hintfixture::WriteZip(webRoot / "BOXES" / file,
                              {{"Hint-1.png", png},
                               {"Hint-2.png", png},
                               {"Hint-3.png", png},
                               {HintsInfo::FileName("BOXES"),
                                "{\"SceneCode\":\"BOXES\",\"HintOrder\":[" + order + "]}"}});
        // The path is relative to the web root, the form in which the store counts requests and
        // sets a status for one file.
        return "BOXES/" + file;
    }
    DialogHintsManager* Dialog() { return engine::FindFirst<DialogHintsManager>(); }
    // Ends on either outcome, the open dialog or a message, so a caller must still check
    // ShowingHints. A message left from an earlier failure would end the wait at once; it relies
    // on ShowHints clearing it.
    bool DialogSettled() {
        return h.RunUntilWorkDone(
            [&] { return Dialog()->ShowingHints || !Dialog()->Message.empty(); });
    }
};

TEST_F(HintsDialogTest, OpenedInAPlayedLevelAddsAChargedHintAndShowsItLarge) {
    const std::string bundle = PublishBoxes();
    PutLevel(webRoot, 1);
    StartGame();
    ASSERT_TRUE(Playing());
    App::US->HintsLefts = 5;
    DialogHintsManager* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    auto* display = engine::FindFirst<GameDisplay>();
    ASSERT_TRUE(display->TrackClickEnabled);

    controller->ShowHints();
    EXPECT_TRUE(dialog->WaitingForDownload);
    ASSERT_TRUE(DialogSettled());
    ASSERT_TRUE(dialog->ShowingHints) << dialog->Message;
    EXPECT_FALSE(dialog->WaitingForDownload);
    EXPECT_FALSE(display->TrackClickEnabled);
    // This counts openings of the dialog, not hints: it rises to 2 at the second opening below
    // while the allowance stays at 4.
    EXPECT_EQ(App::GL->OpenHintsCount, 1);
    // Tracker 1 is the only one eligible (2 is a bonus below difficulty 2, 3 is unused).
    EXPECT_EQ(App::GL->Hints.Hints[1], 1);
    EXPECT_EQ(App::GL->Hints.UserAddHints, 1);
    EXPECT_EQ(App::US->HintsLefts, 4);
    ASSERT_TRUE(dialog->TrackerHintList.count(1));
    EXPECT_TRUE(dialog->TrackerHintList[1]->Active());
    EXPECT_NE(dialog->TrackerHintList[1]->Picture(), nullptr);
    EXPECT_EQ(dialog->ShownHintsCount, 1);
    // The title says that no hint is left although the allowance is still 4, because the one
    // eligible tracker already has its hint open.
    EXPECT_EQ(dialog->TitleText, Language::Text("NOHINTSLEFT"));
    EXPECT_FALSE(dialog->AddHintVisible);
    EXPECT_FALSE(dialog->ShowingBigHint);
    // The large view follows the opening after a short delay, so it is still absent just above and
    // present once 0.8 s have run.
    h.RunFor(0.8);
    ASSERT_TRUE(dialog->ShowingBigHint);
    EXPECT_EQ(dialog->BigHintLine->HintNumber, 1);

    // The back key goes back one step: the large view, then the dialog.
    controller->HandleBackButton();
    EXPECT_FALSE(dialog->ShowingBigHint);
    EXPECT_TRUE(dialog->ShowingHints);
    controller->HandleBackButton();
    EXPECT_FALSE(dialog->ShowingHints);
    EXPECT_TRUE(display->TrackClickEnabled);
    EXPECT_EQ(controller->Initialised, GMProgressStatus::Finished) << "the level is not left";

    // A second opening neither downloads nor charges again.
    controller->ShowHints();
    EXPECT_TRUE(dialog->ShowingHints);
    EXPECT_EQ(App::GL->OpenHintsCount, 2);
    EXPECT_EQ(App::US->HintsLefts, 4);
    EXPECT_EQ(store->RequestCount(bundle), 1);
    // The bundle went into the cache once it proved good.
    ASSERT_TRUE(h.RunUntilWorkDone([] {
        return std::filesystem::exists(
            VidDownLoadManager::GetFullName(ZRF::X::HintsFileName("BOXES", 0)));
    }));
    EXPECT_TRUE(VidDownLoadManager::VideoCached(ZRF::X::HintsFileName("BOXES", 0), 0, false));
    // The hint bundle did not take the playing clip away.
    EXPECT_TRUE(controller->GVP->IsPlaying());
}

TEST_F(HintsDialogTest, TheNextPlaySceneReadsTheBundleFromTheCache) {
    const std::string bundle = PublishBoxes();
    PutLevel(webRoot, 1);
    StartGame();
    ASSERT_TRUE(Playing());
    controller->ShowHints();
    ASSERT_TRUE(DialogSettled());
    ASSERT_TRUE(h.RunUntilWorkDone([] {
        return std::filesystem::exists(
            VidDownLoadManager::GetFullName(ZRF::X::HintsFileName("BOXES", 0)));
    }));
    // The cache file is waited for first, because it is written some time after the dialog opens;
    // removing the web copy earlier could leave the bundle nowhere.
    std::filesystem::remove(webRoot / bundle);  // only the cache has it now

    StartGame();
    ASSERT_TRUE(Playing());
    controller->ShowHints();
    ASSERT_TRUE(DialogSettled());
    EXPECT_TRUE(Dialog()->ShowingHints) << Dialog()->Message;
    // The one request is that of the first scene, so the second scene asked the store for nothing.
    EXPECT_EQ(store->RequestCount(bundle), 1);
}

TEST_F(HintsDialogTest, AFailedLoadIsToldAndTheNextPressTriesAgain) {
    const std::string bundle = PublishBoxes();
    store->SetStatus(404, bundle);
    PutLevel(webRoot, 1);
    StartGame();
    ASSERT_TRUE(Playing());
    DialogHintsManager* dialog = Dialog();
    const double pressed = engine::Time::time();
    controller->ShowHints();
    ASSERT_TRUE(DialogSettled());
    EXPECT_FALSE(dialog->ShowingHints);
    EXPECT_TRUE(dialog->Message.starts_with(std::string(DialogHintsManager::kHintsNotLoadedText) +
                                            "\nThe hint bundle of "))
        << "the cause on its own line: " << dialog->Message;
    EXPECT_LT(engine::Time::time() - pressed, 5) << "told at once, not after the time-out";
    EXPECT_FALSE(dialog->WaitingForDownload);
    // This test sets no allowance of its own, so the default of a fresh UserSettings is the value
    // to compare with.
    EXPECT_EQ(App::US->HintsLefts, UserSettings{}.HintsLefts) << "nothing charged";

    // Status 0 takes the 404 back, and the store serves the file again.
    store->SetStatus(0, bundle);
    controller->ShowHints();
    // Checked before the wait, since the old message would otherwise pass for the outcome of the
    // new try.
    EXPECT_TRUE(dialog->Message.empty());
    ASSERT_TRUE(DialogSettled());
    EXPECT_TRUE(dialog->ShowingHints) << dialog->Message;
    EXPECT_EQ(store->RequestCount(bundle), 2);
}

TEST_F(HintsDialogTest, AHangingStoreEndsTheWaitAtTheTimeOut) {
    PublishBoxes();
    PutLevel(webRoot, 1);
    StartGame();
    ASSERT_TRUE(Playing());
    // The time-out of 3 s falls inside the 4 s run below. The hang starts only once the level is
    // playing, as the level comes from the same store.
    App::CSI->HintDownloadTimeout = 3;
    store->SetHang(true);
    controller->ShowHints();
    EXPECT_TRUE(h.RunFor(4));
    EXPECT_FALSE(Dialog()->ShowingHints);
    EXPECT_FALSE(Dialog()->WaitingForDownload);
    EXPECT_TRUE(Dialog()->Message.starts_with(std::string(DialogHintsManager::kHintsNotLoadedText) +
                                              "\nThe hint bundle of "))
        << Dialog()->Message;
    store->ResetSwitches();
}

// The dialog on a level of its own (no play scene): a chain of levels of one scene.
class HintsDialogChainTest : public PlaySceneTest {
  public:  // the table cases' set-up functions reach in
    HintsDialogChainTest() {
        h.LoadScene(kMenuScene);
        engine::Object* o = engine::Object::Create("Hints");
        him = o->AddComponent<HintImageManager>();
        dialog = o->AddComponent<DialogHintsManager>();
        dialog->HIM = him;
        App::GL = std::make_shared<GameLog>();
        App::US->HintsLefts = 10;
        // The hook returns the address of the member, so each level assigned in Play is seen
        // without setting the hook again.
        LevelHints::PlayLevel = [this] { return &level; };
    }
    // The hook holds a pointer to this fixture, so it is cleared before the fixture goes.
    ~HintsDialogChainTest() override {
        LevelHints::PlayLevel = nullptr;
        SimpleFileDownloader::_Instance.reset();
        FileloaderQueue::_Instance.reset();
    }
    // The order and the number of pictures are independent: "1" with 4 gives four pictures of
    // which the order names only the first.
    void Publish(const std::string& order, int pictures) {
        const std::string png = hintfixture::Png(h.dataDir() / "scratch" / "hint.png");
        hintfixture::Entries e;
        for (int i = 1; i <= pictures; ++i)
            e.push_back({HintImageManager::HintImage(i), png});
        e.push_back(
            {HintsInfo::FileName("SC"), "{\"SceneCode\":\"SC\",\"HintOrder\":[" + order + "]}"});
        hintfixture::WriteZip(webRoot / "SC" / ZRF::X::HintsFileName("SC", 1), e);
    }
    // Makes a level of n trackers, numbered from 1, the played one. The level is complete before
    // the hints are set up and the bundle is chosen. The dialog's lines are not cleared here,
    // which lets a test carry them from one level to the next.
    void Play(int n, const std::string& code) {
        std::vector<trackerobj> ts;
        for (int i = 1; i <= n; ++i)
            ts.push_back(playtest::Still(i, 100, 100, 50));
        level = playtest::HLevel(50, ts);
        level.scenecode = "SC";
        level.levelcode = code;
        level.numtracks = n;
        level.trackers = level.TrackObjs;
        App::GL->Hints.SetupGameHints();
        dialog->SetHintsBundle(level, 1);
    }
    // Closes first, so that a dialog still open from the level before cannot satisfy the wait.
    void Open() {
        dialog->CloseHintDialog();
        dialog->ShowHints();
        ASSERT_TRUE(
            h.RunUntilWorkDone([&] { return dialog->ShowingHints || !dialog->Message.empty(); }));
        ASSERT_TRUE(dialog->ShowingHints) << dialog->Message;
    }
    trackerobj& T(int id) { return level.Trackers()[id]; }

    levelobj level;
    HintImageManager* him = nullptr;
    DialogHintsManager* dialog = nullptr;
};

TEST_F(HintsDialogChainTest, AChargedHintAlwaysHasItsLine) {
    struct Case {
        const char* name;
        std::string order;
        std::function<void(HintsDialogChainTest&)> firstLevel;  // before the lines are built
    };
    const std::vector<Case> cases = {
        {"trackers found when the lines were built", "1,2,3,4",
         [](HintsDialogChainTest& t) {
             for (int id = 1; id <= 4; ++id)
                 t.T(id).Success = 100;
         }},
        {"trackers the hint order leaves out", "1", [](HintsDialogChainTest&) {}},
        {"no usable hint order", "0", [](HintsDialogChainTest&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without lines and with the dialog not yet initialised, so its first
        // level builds them anew instead of taking over those of the case before.
        dialog->TrackerHintList.clear();
        dialog->GameHintsDialogInit = false;
        Publish(c.order, 4);
        Play(4, "SC-1");
        him->Setup(level, 1, true, true);
        c.firstLevel(*this);
        Open();
        // The next level of the chain: nothing found yet, lines kept from the first.
        Play(4, "SC-2");
        Open();
        for (int n = 0; n < 4; ++n) {
            const int before = App::GL->Hints.UserAddHints;
            auto line = dialog->AddNewHint();
            // AddNewHint may find nothing to open. An unchanged count of charged hints shows this,
            // and then no line is demanded.
            if (App::GL->Hints.UserAddHints == before)
                continue;  // nothing left to open
            ASSERT_TRUE(line) << "a charged hint without its line";
            EXPECT_TRUE(line->Active());
            EXPECT_EQ(App::GL->Hints.Hints[line->HintNumber], 1);
        }
        // This pass also covers a hint that Open charged by itself, which the loop above does not
        // see.
        for (int id = 1; id <= 4; ++id)
            if (App::GL->Hints.Hints[id] == 1) {
                ASSERT_TRUE(dialog->TrackerHintList.count(id)) << id;
                EXPECT_TRUE(dialog->TrackerHintList[id]->Active()) << id;
            }
    }
}

TEST_F(HintsDialogChainTest, ALevelOfAnotherSceneGetsItsOwnPictures) {
    Publish("1,2", 2);
    Play(2, "SC-1");
    Open();
    ASSERT_EQ(dialog->TrackerHintList.count(1), 1u);
    const auto scPicture = dialog->TrackerHintList[1]->Picture();

    // The 8 by 8 size marks the other scene's picture, so the width checked below tells which
    // bundle it came from.
    const std::string png = hintfixture::Png(h.dataDir() / "scratch" / "other.png", 8, 8);
    hintfixture::WriteZip(
        webRoot / "OT" / ZRF::X::HintsFileName("OT", 1),
        {{"Hint-1.png", png},
         {HintsInfo::FileName("OT"), "{\"SceneCode\":\"OT\",\"HintOrder\":[1]}"}});
    Play(2, "OT-1");
    // Play has just set the level up for scene SC, so the hints and the bundle are set again after
    // the scene code changes.
    level.scenecode = "OT";
    App::GL->Hints.SetupGameHints();
    dialog->SetHintsBundle(level, 1);
    Open();
    EXPECT_EQ(him->Scenecode, "OT");
    ASSERT_EQ(dialog->TrackerHintList.count(1), 1u);
    EXPECT_NE(dialog->TrackerHintList[1]->Picture(), scPicture);
    EXPECT_EQ(dialog->TrackerHintList[1]->Picture()->width(), 8);
    EXPECT_EQ(dialog->TrackerHintList.count(2), 0u) << "no picture of the old scene";
}

TEST_F(HintsDialogChainTest, TheGridFollowsTheOrientationAndTheLines) {
    struct Case {
        const char* orientation;
        int lines, columns, cell;
    };
    // The upright cases sit on both sides of each step: 9 lines fit 3 columns of 300, 10 and 16
    // take 4 of 200, and 17 takes 5 of 175. Otherwise 10 lines give 5 columns of 150 and 11 give 8
    // of 90.
    for (const Case& c : {Case{"P", 9, 3, 300}, Case{"P", 10, 4, 200}, Case{"P", 16, 4, 200},
                          Case{"P", 17, 5, 175}, Case{"", 10, 5, 150}, Case{"L", 11, 8, 90}}) {
        dialog->TrackerHintList.clear();
        // Two lines more than the case counts are made. With 9 active there are 11 in the list,
        // and counting them all would give 4 columns instead of 3.
        for (int id = 1; id <= c.lines + 2; ++id) {
            auto* line = engine::Object::Create("Line")->AddComponent<HintLinePanel>();
            line->SetActive(id <= c.lines);  // inactive lines take no place
            dialog->TrackerHintList[id] = line;
        }
        dialog->orientation = c.orientation;
        dialog->SetGridProperties();
        EXPECT_EQ(dialog->GridColumns, c.columns) << c.orientation << c.lines;
        EXPECT_EQ(dialog->GridCellSize, c.cell) << c.orientation << c.lines;
    }
}

}  // namespace
