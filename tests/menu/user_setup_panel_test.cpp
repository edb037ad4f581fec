#include "menu/user_setup_panel.h"
#include "core/app/event_manager.h"
#include "core/player/user_settings.h"
#include "core/screen/kw_screen_orientation.h"
#include "core/screen/screen_resolution_chged.h"
#include "core/zrf/zrf_screen.h"
#include "data/cloud_client/local_access.h"
#include "data/content/async_file_functions.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/async_file.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/builders.h"
#include "engine/ui/canvas_scaler.h"
#include "menu/menu_panels_builder.h"
#include "menu_test_env.h"
#include "tests/support/recording_db_access.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

namespace {

using namespace menu_test;
namespace fs = std::filesystem;

constexpr const char* kScene = "Setup Panel";

// The settings panel in a scene of its own, with the event bus and the screen notices.
class SetupPanelTest : public ::testing::Test {
  protected:
    // Registers the scene without building it. The panel comes into being at LoadScene in Open(),
    // which leaves a test room to prepare settings and the database before the controls read them.
    SetupPanelTest() {
        ResetMenuState();
        AsyncFileFunctions::AsyncFileSaveQueue::ResetClassState();
        // Comes after ResetMenuState, so that the reset of the class-wide fields cannot undo it.
        VidDownLoadManager::Initialise();
        engine::Scenes::ClearRegistrations();
        h.Register(kScene, [](engine::Scene&) {
            engine::Object::Create("EventManager")->AddComponent<EventManager>();
            engine::Object::Create("ScreenHandling")->AddComponent<ScreenResolutionChged>();
            auto* canvas = engine::ui::CreateCanvas("UserSetupCanvas", 1, {1920, 1080});
            auto* element = engine::ui::CreateElement("UserSetupPanel", canvas->object());
            BuildUserSetupPanel(element->object(), nullptr);
            // An empty object on which Open() puts the owner of its subscriptions.
            engine::Object::Create("Listener");
        });
    }
    ~SetupPanelTest() override {
        // File work is finished first and its main-thread callbacks are run next, before the state
        // is reset. In another order a late completion could run against the state of the
        // following test.
        engine::AsyncFile::Flush();
        engine::MainThread::Drain();
        engine::Scenes::ClearRegistrations();
        AsyncFileFunctions::AsyncFileSaveQueue::ResetClassState();
        ResetMenuState();
    }

    // Opens the scene, counting the grid redraws and video-resolution notices, and loads the
    // controls from the player's choices.
    void Open() {
        h.LoadScene(kScene);
        h.RunFrames(1);
        panel = engine::FindFirst<UserSetupPanel>();
        ASSERT_NE(panel, nullptr);
        engine::Object* listener = engine::Object::Find("Listener");
        // A bare component that serves as the owner under which both counters are subscribed.
        auto* owner = listener->AddComponent<engine::Behaviour>();
        EventManager::StartListening(EventManager::REDRAWGRID, {owner, "count"},
                                     [this] { ++redraws; });
        ScreenResolutionChged::AddVRCEvent(owner, [this] { ++resolutionNotices; });
        // Loading happens after the counters are attached, so a notice raised by loading would be
        // counted too. The cases that expect zero therefore also cover the load.
        panel->LoadControls();
    }

    engine::testing::Harness h;
    UserSetupPanel* panel = nullptr;
    int redraws = 0;
    int resolutionNotices = 0;
};

// SaveControls ---------------------------------------------------------------------------------

struct SaveCase {
    const char* name;
    std::function<void(UserSetupPanel&)> change;
    std::function<void(UserChoices&)> expected;  // the choices after the save
    // Sound settings and choices are saved as separate writes, "SS" and "UC", and are expected
    // separately. The defaults from here on stand for nothing written and no notice raised, so a
    // case lists just what differs.
    bool soundSaved = false;
    bool choicesSaved = false;
    int redraws = 0;
    int resolutionNotices = 0;
};
void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

// Works relative to the loaded state: a case that expects true after one flip relies on the option
// starting off.
void Flip(const engine::Ref<SetupToggle>& stg) {
    stg->TG->SetIsOn(!stg->TG->isOn());
}

// All cases start from the values set in the test body: high quality only (slider value 3), sound
// volume 50, music volume 20 and cache size 3. A case has to move away from these to count as a
// change.
const SaveCase kSaves[] = {
    {"nothing changed", [](UserSetupPanel&) {}, [](UserChoices&) {}},
    {"only the volumes: the sound settings alone",
     [](UserSetupPanel& p) {
         p.SoundsVolumeSLD->SetValue(80);
         p.MusicVolumeSLD->SetValue(30);
     },
     [](UserChoices&) {}, true},
    {"music switched off: the sound settings alone",
     [](UserSetupPanel& p) { p.PlayMusicTOG->SetIsOn(false); }, [](UserChoices&) {}, true},
    {"a volume moved and put back",
     [](UserSetupPanel& p) {
         // 50 is the volume the test loaded, so the slider ends where it began and no write is
         // expected, although it moved twice.
         p.SoundsVolumeSLD->SetValue(80);
         p.SoundsVolumeSLD->SetValue(50);
     },
     [](UserChoices&) {}},
    {"quality: low-res only", [](UserSetupPanel& p) { p.MovieQualitySLD->SetValue(0); },
     [](UserChoices& c) {
         // Slider value 0 stands for low-res alone, so both flags turn over from the starting
         // value 3. The last number of this case is the one video-resolution notice that goes with
         // it.
         c.HQVideos = false;
         c.LowResVideos = true;
     },
     false, true, 0, 1},
    {"stream", [](UserSetupPanel& p) { p.StreamSTG->TG->SetIsOn(true); },
     [](UserChoices& c) { c.StreamVideos = true; }, false, true},
    {"infinite hints", [](UserSetupPanel& p) { Flip(p.InfinHintsSTG); },
     [](UserChoices& c) { c.InfinHints = true; }, false, true},
    {"no multi-tap penalty", [](UserSetupPanel& p) { Flip(p.DisablePenaltySTG); },
     [](UserChoices& c) { c.DisableMultiTapPen = true; }, false, true},
    {"power saving", [](UserSetupPanel& p) { Flip(p.PowerSaveSTG); },
     [](UserChoices& c) { c.PowerSave = true; }, false, true},
    {"magnifying glass", [](UserSetupPanel& p) { Flip(p.UseMagGlassSTG); },
     [](UserChoices& c) { c.UseMagGlass = true; }, false, true},
    {"cache size", [](UserSetupPanel& p) { p.CacheSizeSLD->SetValue(4); },
     [](UserChoices& c) { c.UserCacheSize = 4; }, false, true, 0, 1},
    {"difficulty toggle: the harder choice, and the grid redraws",
     [](UserSetupPanel& p) { p.DifficultyTOG->SetIsOn(true); },
     [](UserChoices& c) { c.GameDifficulty = 2; }, false, true, 1, 0},
    {"a toggle flipped and flipped back",
     [](UserSetupPanel& p) {
         // Two flips cancel out. What counts is the final state against the loaded one, not
         // whether the toggle was touched.
         Flip(p.PowerSaveSTG);
         Flip(p.PowerSaveSTG);
     },
     [](UserChoices&) {}},
    {"several at once, with the volumes",
     [](UserSetupPanel& p) {
         p.MusicVolumeSLD->SetValue(70);
         // Quality and cache size each raise a resolution notice when changed alone; changed
         // together in one save they still raise one.
         p.MovieQualitySLD->SetValue(2);
         Flip(p.InfinHintsSTG);
         p.CacheSizeSLD->SetValue(5);
     },
     [](UserChoices& c) {
         // Quality value 2 is the pair with both flags off.
         c.HQVideos = false;
         c.LowResVideos = false;
         c.InfinHints = true;
         c.UserCacheSize = 5;
     },
     true, true, 0, 1},
};

// Adds the parameter to the plain fixture by a second base, so SetupPanelTest itself stays usable
// for the unparameterised tests below.
class SaveControlsTable : public SetupPanelTest, public ::testing::WithParamInterface<SaveCase> {};

// Makes one change on the loaded panel, saves, and compares three things: the choices in memory,
// the recorded database writes and the notices raised.
TEST_P(SaveControlsTable, WritesOnlyWhatChanged) {
    const SaveCase& c = GetParam();
    RecordingDbAccess db;
    db.Register();
    // High quality without low-res is slider value 3. These values must be in place before Open(),
    // which loads the controls from them.
    App::US->UC.HQVideos = true;
    App::US->UC.LowResVideos = false;
    App::US->SS.SoundsVolume = 50;
    App::US->SS.MusicVolume = 20;
    App::US->UC.UserCacheSize = 3;
    Open();
    // Taken after loading and before the change: it is the base for the expected choices and must
    // also turn up as "Orig" in the audit record.
    const UserChoices before = App::US->UC;
    c.change(*panel);
    panel->SaveControls();

    UserChoices expected = before;
    c.expected(expected);
    // Compared as JSON text, so a serialised field that the case did not mean to change fails the
    // test as well.
    EXPECT_EQ(engine::json::ToJson(App::US->UC), engine::json::ToJson(expected));

    std::vector<DbCall> choices, sound;
    // Anything that is not under "UC" lands in the sound list, where the path is then checked to
    // be "SS". A write to an unexpected path therefore shows up as a wrong count or a wrong path.
    for (const DbCall& w : db.WritesTo("UserSettings"))
        (w.PathRoot == "UC" ? choices : sound).push_back(w);
    EXPECT_EQ(sound.size(), c.soundSaved ? 1u : 0u);
    if (c.soundSaved) {
        EXPECT_EQ(sound[0].PathRoot, "SS");
        EXPECT_EQ(sound[0].Object["PlayMusic"], App::US->SS.PlayMusic);
        EXPECT_EQ(sound[0].Object["SoundsVolume"], App::US->SS.SoundsVolume);
        EXPECT_EQ(sound[0].Object["MusicVolume"], App::US->SS.MusicVolume);
    }
    // A fatal check, as the first element is read further down and an empty list would be indexed
    // out of range.
    ASSERT_EQ(choices.size(), c.choicesSaved ? 1u : 0u);
    const auto audits = db.WritesTo("UserChoices_audit");
    ASSERT_EQ(audits.size(), c.choicesSaved ? 1u : 0u);
    // The commit belongs to the choices and their audit record: a save of the sound settings alone
    // makes no SaveCommit call.
    EXPECT_EQ(db.CallsTo("SaveCommit").size(), c.choicesSaved ? 1u : 0u);
    if (c.choicesSaved) {
        // The choices are merged into the player's existing document, while the audit record below
        // is inserted as a new one.
        EXPECT_TRUE(choices[0].MergeDoc);
        // The expected text is parsed into an ordered_json first, which keeps the key order, so
        // both dumps have the same spacing and the order of the fields is compared as well.
        EXPECT_EQ(choices[0].Object.dump(),
                  nlohmann::ordered_json::parse(engine::json::ToJson(expected)).dump());
        EXPECT_TRUE(audits[0].InsertNewDoc);
        EXPECT_EQ(audits[0].Object["Orig"].dump(),
                  nlohmann::ordered_json::parse(engine::json::ToJson(before)).dump());
        EXPECT_EQ(audits[0].Object["New"].dump(), choices[0].Object.dump());
    }
    EXPECT_EQ(redraws, c.redraws);
    EXPECT_EQ(resolutionNotices, c.resolutionNotices);
}

INSTANTIATE_TEST_SUITE_P(Changes, SaveControlsTable, ::testing::ValuesIn(kSaves));

TEST_F(SetupPanelTest, ChoicesSavedThroughTheLocalDatabaseSurviveARestart) {
    engine::Object* dbObject = engine::Object::Create("LocalAccess");
    // Open() loads a scene, which would otherwise destroy the database object along with the old
    // one.
    engine::DontDestroyOnLoad(dbObject);
    auto* local = dbObject->AddComponent<LocalAccess>();
    App::RegisterDbAccess(local);
    // Starts away from the default, so that moving the slider to 2 below is a real change and gets
    // written.
    App::US->UC.UserCacheSize = 4;
    Open();
    panel->MovieQualitySLD->SetValue(0);
    panel->StreamSTG->TG->SetIsOn(true);
    panel->CacheSizeSLD->SetValue(2);  // the default: stored as -1
    panel->DifficultyTOG->SetIsOn(true);
    panel->SaveControls();

    engine::Prefs::Close();  // the program's stored settings, read again from the file
    // Fresh settings replace those in memory, so the values checked below can come only from what
    // was stored.
    App::US = std::make_shared<UserSettings>();
    local->LoadUserSettingsChoices();
    const UserChoices& uc = App::US->UC;
    EXPECT_FALSE(uc.HQVideos);
    EXPECT_TRUE(uc.LowResVideos);
    EXPECT_TRUE(uc.StreamVideos);
    EXPECT_EQ(uc.UserCacheSize, -1);
    EXPECT_EQ(uc.GameDifficulty, 2);
    // Deregistered before the object is destroyed, so App is not left pointing at a dead
    // component. The object outlives scene loads, so the test has to destroy it itself.
    App::RegisterDbAccess(nullptr);
    engine::Destroy(dbObject);
}

// Loading ---------------------------------------------------------------------------------------

TEST_F(SetupPanelTest, QualitySliderOnADeviceWhoseBestIsOne) {
    App::CSI->ScrMinResMQ.clear();  // fewer thresholds: the lowest quality only
    // Confirms the set-up: with a best quality above 1 the rest of the test would not reach the
    // capped case.
    ASSERT_EQ(App::DeviceMaxMovieQuality(), 1);
    App::US->UC.HQVideos = true;
    App::US->UC.LowResVideos = false;  // HQ only would be 3
    RecordingDbAccess db;
    db.Register();
    Open();
    EXPECT_EQ(panel->MovieQualitySLD->maxValue(), 1);
    // The stored flags read as 3, but the slider ends at 1, so the loaded value is held to the
    // device's best.
    EXPECT_EQ(panel->MovieQualitySLD->value(), 1);
    // Saving the untouched panel writes nothing, although the stored choices read as 3.
    panel->SaveControls();
    EXPECT_TRUE(db.WritesTo("UserSettings").empty());
    EXPECT_TRUE(db.WritesTo("UserChoices_audit").empty());
    // Slider value 1 stands for both flags on, so a save that took the capped value for a change
    // would have switched LowResVideos on.
    EXPECT_TRUE(App::US->UC.HQVideos);
    EXPECT_FALSE(App::US->UC.LowResVideos);
}

// The four rows are all the pairs two flags can form. Each is checked in both directions, so
// QualityChoices and QualityValue must stay inverses of one another.
TEST_F(SetupPanelTest, QualityValuesAndChoicesAgree) {
    struct Row {
        int value;
        bool hq, lowRes;
    };
    for (Row r :
         {Row{3, true, false}, Row{2, false, false}, Row{1, true, true}, Row{0, false, true}}) {
        bool hq = false, lowRes = false;
        UserSetupPanel::QualityChoices(r.value, hq, lowRes);
        EXPECT_EQ(hq, r.hq) << r.value;
        EXPECT_EQ(lowRes, r.lowRes) << r.value;
        EXPECT_EQ(UserSetupPanel::QualityValue(r.hq, r.lowRes), r.value);
    }
}

TEST_F(SetupPanelTest, DifficultyAsToggleOrSlider) {
    Open();
    // Without DevMode the panel offers difficulty as a toggle, and exactly one of the two
    // difficulty panels is shown.
    EXPECT_TRUE(panel->UseDiffTog);
    EXPECT_TRUE(panel->DifficultyTogPanel->object()->activeSelf());
    EXPECT_FALSE(panel->DifficultyPanel->object()->activeSelf());

    App::CSI->DevMode = true;  // 0, 2, 10, 11
    App::US->UC.GameDifficulty = 10;
    panel->LoadControls();
    EXPECT_FALSE(panel->UseDiffTog);
    EXPECT_TRUE(panel->DifficultyPanel->object()->activeSelf());
    EXPECT_FALSE(panel->DifficultyTogPanel->object()->activeSelf());
    // The slider holds a position in the list of difficulties, not the difficulty itself. With 0,
    // 2, 10 and 11 the last position is 3, and the stored 10 sits at position 2; moving to 3
    // therefore saves 11.
    EXPECT_EQ(panel->DifficultySLD->maxValue(), 3);
    EXPECT_EQ(panel->DifficultySLD->value(), 2);
    panel->DifficultySLD->SetValue(3);
    panel->SaveControls();
    EXPECT_EQ(App::US->UC.GameDifficulty, 11);

    App::CSI->DifficultyOptionAvailable = false;
    panel->LoadControls();
    EXPECT_FALSE(panel->DifficultyPanel->object()->activeSelf());
    EXPECT_FALSE(panel->DifficultyTogPanel->object()->activeSelf());
    // With the option withdrawn neither control is shown, and the difficulty must not be reported
    // as changed.
    EXPECT_FALSE(panel->DifficultyChanged());
}

TEST_F(SetupPanelTest, WithheldOptionsAreHiddenAndKeepTheirChoices) {
    App::CSI->StreamTogOptions.AllowOption = false;
    App::CSI->UseMagGlassTogOptions.AllowOption = false;
    App::CSI->VidCacheClearButtonOptionAvailable = false;
    App::CSI->ShowDiscountCodePanel = false;
    // Both withheld options are stored as on, the opposite of what their hidden toggles read. That
    // makes a wrongly saved toggle visible.
    App::US->UC.UseMagGlass = true;
    App::US->UC.StreamVideos = true;
    Open();
    EXPECT_FALSE(panel->StreamPanel->object()->activeSelf());
    EXPECT_FALSE(panel->UseMagGlassSTG->object()->activeSelf());
    EXPECT_FALSE(panel->UseMagGlassSTG->IsOn());  // a withheld option reads as off
    EXPECT_FALSE(panel->StreamSTG->IsOn());
    EXPECT_FALSE(panel->ClearCacheButton->object()->activeSelf());
    // Withholding the clear button leaves the cache-size slider available.
    EXPECT_TRUE(panel->CacheSizePanel->object()->activeSelf());
    EXPECT_FALSE(panel->CodePanel->object()->activeSelf());
    panel->SaveControls();
    // The toggles read as off here, so a save that copied them blindly would have turned both
    // choices off.
    EXPECT_TRUE(App::US->UC.UseMagGlass);
    EXPECT_TRUE(App::US->UC.StreamVideos);
}

// Layout by orientation -------------------------------------------------------------------------

TEST_F(SetupPanelTest, SmallPortraitScreensMatchTheWidthAndGiveTheWindowRoom) {
    struct Row {
        const char* what;
        KWScreenOrientation orientation;
        // Compared with the screen's diameter: 9999 lets any screen count as small, while 0.5
        // pushes this one over the limit, and portrait then gets the landscape layout.
        float maxInches;  // the portrait layout's largest screen
        float match, bottom, top;
    };
    Open();
    ASSERT_GT(ZRF::X::ScreenDiameterInches(), 0.f);
    auto* scaler =
        engine::Object::Find("UserSetupCanvas")->GetComponent<engine::ui::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    engine::ui::RectTransform* window = engine::ui::RectOf(panel->object());
    // Taken before the first orientation change, as the reference for the horizontal offsets,
    // which no row may alter.
    const float left = window->offsetMin().x;
    const float right = window->offsetMax().x;
    // Portrait comes twice with landscape in between: offsets that were added up instead of set
    // outright would differ the second time.
    for (Row r :
         {Row{"small portrait", KWScreenOrientation::Portrait, 9999, 0, 210, -210},
          Row{"landscape", KWScreenOrientation::Landscape, 9999, 1, -11, 11},
          Row{"small portrait again", KWScreenOrientation::Portrait, 9999, 0, 210, -210},
          Row{"portrait above the size limit", KWScreenOrientation::Portrait, 0.5f, 1, -11, 11}}) {
        SCOPED_TRACE(r.what);
        // Orientation and size limit are both set before the event is triggered, as the panel lays
        // itself out in response to it.
        KWScreenOrientationManager::CurrentScreenOrientation = r.orientation;
        App::CSI->UserSetupDialogPortraitMaxSizeInches = r.maxInches;
        EventManager::TriggerEvent(EventManager::ORIENTCHANGE);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, r.match);
        EXPECT_FLOAT_EQ(window->offsetMin().y, r.bottom);
        EXPECT_FLOAT_EQ(window->offsetMax().y, r.top);
        EXPECT_FLOAT_EQ(window->offsetMin().x, left) << "the horizontal offsets stay";
        EXPECT_FLOAT_EQ(window->offsetMax().x, right);
    }
}

// The cache panel ------------------------------------------------------------------------------

TEST(SetupPanelCacheFill, UsageAndFill) {
    struct Row {
        std::int64_t bytes;
        int slider;
        int shownMb;
        float fill;
    };
    for (Row r : {Row{250'000'000, 2, 200, 0.25f}, Row{0, 2, 0, 0}, Row{999'999, 5, 0, 0},
                  Row{900'000'000, 5, 500, 1}, Row{350'000'000, 5, 350, 0.5f}}) {
        // Usage is cut to whole megabytes and capped at the slider's hundreds: 250,000,000 bytes
        // at slider 2 show 200, and 999,999 bytes show 0. The fill then runs from 1 to 5 hundreds:
        // 200 gives (2 - 1) / (5 - 1) = 0.25. The expected 0.5 for 350 fits whole hundreds, (3 -
        // 1) / 4, and 0 stays at an empty bar instead of going negative.
        const int shown = UserSetupPanel::ShownUsageMb(r.bytes, r.slider);
        EXPECT_EQ(shown, r.shownMb) << r.bytes;
        EXPECT_FLOAT_EQ(UserSetupPanel::UsageFill(shown, 1, 5), r.fill) << r.bytes;
    }
}

TEST_F(SetupPanelTest, CachePanelAgainstTheDownloadCache) {
    RecordingDbAccess db;
    db.Register();
    // Two deletable videos and a kept icon, as files in the cache folder.
    const fs::path dir = VidDownLoadManager::CacheDirectory();
    fs::create_directories(dir);
    for (const char* name : {"A-1.mp4", "B-1.mp4", "A.jpg"})
        std::ofstream(dir / name) << "bytes";
    // The files hold just a few bytes; the panel's figures follow the sizes recorded here, 150 and
    // 100 million for the videos. The icon differs from them in its first flag and survives the
    // clearing below.
    VidDownLoadManager::AddVideo("A-1.mp4", 1, 150'000'000, false, true);
    VidDownLoadManager::AddVideo("B-1.mp4", 1, 100'000'000, false, true);
    VidDownLoadManager::AddVideo("A.jpg", 0, 5'000, true, true);
    App::US->UC.UserCacheSize = -1;  // the default, 2
    Open();
    EXPECT_EQ(panel->CacheSizeSLD->value(), 2);
    EXPECT_EQ(panel->CurrentDiskCacheSizeText->text, "200Mb");
    // 250 MB are recorded, but the text is capped at the 200 MB the slider allows. Raising the
    // slider to 5 lifts the cap and brings out the full 250, without a save.
    EXPECT_EQ(panel->CurrentDiskUsageText->text, "Current Usage - 200Mb");
    EXPECT_FLOAT_EQ(panel->CurrentDiskUsageTextImg->fillAmount, 0.25f);
    panel->CacheSizeSLD->SetValue(5);
    EXPECT_EQ(panel->CurrentDiskCacheSizeText->text, "500Mb");
    EXPECT_EQ(panel->CurrentDiskUsageText->text, "Current Usage - 250Mb");

    panel->ClearCacheButton->onClick.Raise();
    // Deleting goes through the file queue, so the work is finished first and its callbacks are
    // run next; the text is checked after both.
    engine::AsyncFile::Flush();
    engine::MainThread::Drain();
    EXPECT_EQ(panel->CurrentDiskUsageText->text, "Current Usage - 0Mb");
    EXPECT_FALSE(fs::exists(dir / "A-1.mp4"));
    EXPECT_FALSE(fs::exists(dir / "B-1.mp4"));
    EXPECT_TRUE(fs::exists(dir / "A.jpg"));
    const auto audits = db.WritesTo("ClearCacheAudit");
    ASSERT_EQ(audits.size(), 1u);
    // The audit holds the two deleted videos alone: 150,000,000 + 100,000,000 bytes and a count of
    // 2, without the icon's 5,000.
    EXPECT_EQ(audits[0].Object["ActualCacheSize"], 250'000'000);
    EXPECT_EQ(audits[0].Object["ActualCacheCount"], 2);
    // The stored choice is recorded as it stands, -1, neither the 2 it is shown as nor the unsaved
    // 5 on the slider.
    EXPECT_EQ(audits[0].Object["UserCacheSize"], -1);
    EXPECT_EQ(resolutionNotices, 1);
}

// Access codes -----------------------------------------------------------------------------------

TEST_F(SetupPanelTest, AccessCodesSwitchAndAreNeverLogged) {
    App::CSI->ShowDevDiscountCode = "OPEN-SESAME-42";
    App::CSI->IsTestDevDiscountCode = "TESTER-99";
    App::CSI->NotTestDevDiscountCode = "UNTEST-7";
    std::string log;
    // Added before Open(), so messages from loading the panel are searched too. It writes to a
    // local string by reference and must be removed before the test ends.
    const int sink = engine::Log::AddSink(
        [&](engine::LogLevel, std::string_view text) { log.append(text).append("\n"); });
    Open();
    EXPECT_EQ(panel->CodeField->contentType, engine::ui::InputField::ContentType::Password);
    panel->CodeField->SetText("OPEN-SESAME-42");
    panel->CodeEntered(panel->CodeField->text());
    EXPECT_EQ(engine::Prefs::GetInt("ShowSecretButton", 0), 1);
    // The field is emptied once a code has been taken, so the code does not stay in the panel.
    EXPECT_EQ(panel->CodeField->text(), "");
    panel->CodeEntered("TESTER-99");
    // The fallback passed to GetInt is the opposite of the expected value, here and for the next
    // code, so a setting that was never written fails the check.
    EXPECT_EQ(engine::Prefs::GetInt("IsTestDevice", 0), 1);
    panel->CodeEntered("UNTEST-7");
    EXPECT_EQ(engine::Prefs::GetInt("IsTestDevice", 1), 0);
    panel->CodeEntered("");  // an empty entry matches no empty code
    // 5 is merely the fallback: getting it back shows that the setting was not written.
    EXPECT_EQ(engine::Prefs::GetInt("ShowLoginDropDown", 5), 5);
    // An entry that matches none of the codes must stay out of the log as well.
    panel->CodeEntered("guess");
    engine::Log::RemoveSink(sink);
    for (const char* secret : {"OPEN-SESAME-42", "TESTER-99", "UNTEST-7", "guess"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

}  // namespace
