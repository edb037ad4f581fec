// The dialog service through its dialogs, pressed by name: the sign-in error's buttons for
// each combination, the error dialogs' exits and retries, stacked dialogs, the text viewer
// and its limits, the developer dialogs and the video-grid options.
#include "core/dialogs/error_report.h"
#include "core/menu_system/menu_system.h"
#include "core/player/user_login.h"
#include "core/services/scene_display.h"
#include "core/services/test_system.h"
#include "core/ui/language.h"
#include "core/zrf/zrf_device.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/clone.h"
#include "engine/ui/input_field.h"
#include "engine/ui/testing.h"
#include "tests/core/dialogs/dialog_test_fixture.h"
#include "tests/support/recording_db_access.h"

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using dialogtest::DialogTest;

// What the App operations behind the buttons were asked to do.
struct AppCalls {
    // One recorded call of the sign-in hook. The login is kept by shared pointer, so a test can
    // check that it is the very object in App::LastUserLoginAttempt and not just an equal one.
    struct ReLogin {
        std::shared_ptr<UserLogin> login;
        LoginMenuType type;
        bool resetAttempts, clearData;
    };
    std::vector<ReLogin> relogins;
    // The pause and the store flag of each exit, in the order of the calls: a plain close gives
    // {0.0f, false}, one that opens the store {0.0f, true}.
    std::vector<std::pair<float, bool>> exits;
    int resetGameTimes = 0;
    int mainMenus = 0;

    // Puts recording functions into the hooks, so that a pressed button leaves a record here and
    // the test program goes on. They capture this: the object must stay where it is for as long as
    // a button can still call them.
    void Install() {
        DialogAppCalls::ReLogin = [this](std::shared_ptr<UserLogin> ul, LoginMenuType t, bool r,
                                         bool c) {
            relogins.push_back({std::move(ul), t, r, c});
        };
        DialogAppCalls::ExitApplication = [this](float pause, bool store) {
            exits.emplace_back(pause, store);
        };
        DialogAppCalls::ResetGameTimes = [this] { ++resetGameTimes; };
        DialogAppCalls::MainMenu = [this] { ++mainMenus; };
    }
};

class DialogDisplayTest : public DialogTest {
  protected:
    // The recorder goes in after the base set-up, so the hooks are this test's own whatever that
    // set-up does to them. The fixture object is new for each test, so the records start empty.
    void SetUp() override {
        DialogTest::SetUp();
        app.Install();
    }
    AppCalls app;
};

// Only the type and the name are set; the other fields keep the defaults of UserLogin.
std::shared_ptr<UserLogin> Login(LoginTypeEnum type, const std::string& name) {
    auto ul = std::make_shared<UserLogin>();
    ul->LoginType = type;
    ul->UserName = name;
    return ul;
}

// Sign-in error -------------------------------------------------------------------------

TEST_F(DialogDisplayTest, SignInErrorOffersTheRecoveriesThatApply) {
    // One sign-in error and the buttons it must show. An empty lastAttempt stands for no recorded
    // attempt. The buttons are compared as a list, so their order counts as well as their names.
    struct Case {
        const char* name;
        bool justClose;
        std::optional<LoginTypeEnum> lastAttempt;
        bool devMode, testDevice;
        std::string details;
        std::vector<std::string> buttons;
    };
    // The rows pin down three rules. justClose puts "Close" in the place of "Close Zarvo" and
    // "Retry" and drops the device login. Otherwise "Login as Device" shows when an attempt is
    // recorded that was not itself a device login. "Details" needs a text and either developer
    // mode or a test device. So a Google attempt on a test device with the text "why" gets all
    // four buttons, and the same error without a text would lose "Details".
    const std::vector<Case> cases{
        {"just close, e-mail attempt: no device login",
         true,
         LoginTypeEnum::Game,
         false,
         false,
         "why",
         {"Close"}},
        {"just close, details allowed",
         true,
         LoginTypeEnum::Game,
         true,
         false,
         "why",
         {"Close", "Details"}},
        {"no attempt recorded", false, std::nullopt, false, false, "", {"Close Zarvo", "Retry"}},
        {"e-mail attempt",
         false,
         LoginTypeEnum::Game,
         false,
         false,
         "",
         {"Close Zarvo", "Retry", "Login as Device"}},
        {"device attempt: no device login",
         false,
         LoginTypeEnum::Device,
         true,
         false,
         "why",
         {"Close Zarvo", "Retry", "Details"}},
        {"test device shows details",
         false,
         LoginTypeEnum::Google,
         false,
         true,
         "why",
         {"Close Zarvo", "Retry", "Details", "Login as Device"}},
        {"details need a text",
         false,
         LoginTypeEnum::Game,
         true,
         true,
         "",
         {"Close Zarvo", "Retry", "Login as Device"}},
        {"details need developer mode or a test device",
         false,
         std::nullopt,
         false,
         false,
         "why",
         {"Close Zarvo", "Retry"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three conditions are set anew on each pass, because they outlive it: a row without
        // an attempt has to clear the login of the row before.
        App::LastUserLoginAttempt = c.lastAttempt ? Login(*c.lastAttempt, "ann") : nullptr;
        App::CSI->DevMode = c.devMode;
        engine::Prefs::SetInt("IsTestDevice", c.testDevice ? 1 : 0);
        dd->ShowLoginErrorDialog("Wrong password", c.details, c.justClose);
        Dialog* d = Top();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(Title(d), Language::Text("LOGINERROR"));
        EXPECT_EQ(Message(d), "Wrong password");
        EXPECT_EQ(Buttons(d), c.buttons);
        // Only the just-close form preselects a button; Selected() gives an empty string when
        // nothing is selected.
        EXPECT_EQ(Selected(), c.justClose ? "Close" : "");
        // Hide() returns the dialog at once, without the animation, so the next row starts with
        // nothing shown.
        d->Hide();
    }
}

// The error must stay usable below its details: once these are closed, the player still has to
// choose a way on from the error itself. Neither opening nor closing the details may sign in or
// exit.
TEST_F(DialogDisplayTest, DetailsOpenASecondDialogAndLeaveTheErrorOpen) {
    App::CSI->DevMode = true;
    dd->ShowLoginErrorDialog("Cannot sign in", "code 17: no such user", false);
    Dialog* error = Top();
    ASSERT_TRUE(SettleAndPress(error, "Details"));
    Dialog* details = Top();
    ASSERT_NE(details, error);
    EXPECT_EQ(Title(details), "Zarvo Login Error");
    EXPECT_EQ(Message(details), "Detailed Error message \ncode 17: no such user");
    EXPECT_EQ(Buttons(details), (std::vector<std::string>{"Close"}));
    ASSERT_TRUE(SettleAndPress(details, "Close"));
    // A dialog counts as open until its hide animation has ended, so the frames have to run before
    // the list can hold the error alone.
    Settle();
    EXPECT_EQ(Open(), (std::vector<Dialog*>{error}));
    EXPECT_TRUE(app.relogins.empty());
    EXPECT_TRUE(app.exits.empty());
}

// Three ways to the same hook. "Retry" without a recorded attempt makes up a device login named
// DEVICE, "Retry" with one passes that attempt on, and "Login as Device" makes a device login
// although ann's attempt is still recorded.
TEST_F(DialogDisplayTest, RetrySignsInAgainWithTheLastAttemptOrAsANewDevice) {
    dd->ShowLoginErrorDialog("offline", "", false);
    ASSERT_TRUE(SettleAndPress(Top(), "Retry"));
    App::LastUserLoginAttempt = Login(LoginTypeEnum::Game, "ann@example.com");
    dd->ShowLoginErrorDialog("offline", "", false);
    ASSERT_TRUE(SettleAndPress(Top(), "Retry"));
    dd->ShowLoginErrorDialog("offline", "", false);
    ASSERT_TRUE(SettleAndPress(Top(), "Login as Device"));

    ASSERT_EQ(app.relogins.size(), 3u);
    EXPECT_EQ(app.relogins[0].login->UserName, "DEVICE");
    EXPECT_EQ(app.relogins[0].login->LoginType, LoginTypeEnum::Device);
    // Compared by pointer: the recorded attempt itself is handed on, with everything it holds, not
    // a copy of its name and type.
    EXPECT_EQ(app.relogins[1].login, App::LastUserLoginAttempt);
    EXPECT_EQ(app.relogins[2].login->LoginType, LoginTypeEnum::Device);
    // Whichever login is carried, the request around it is the same: the attempts are reset and
    // the user's data cleared.
    for (const auto& r : app.relogins) {
        EXPECT_EQ(r.type, LoginMenuType::Login);
        EXPECT_TRUE(r.resetAttempts);
        EXPECT_TRUE(r.clearData);
    }
    Settle();
    EXPECT_TRUE(Open().empty());
}

TEST_F(DialogDisplayTest, ReLoginLeavesTheRequestForTheSignInScene) {
    // The calls go to App again.
    DialogAppCalls::ReLogin = nullptr;
    DialogAppCalls::ExitApplication = nullptr;
    DialogAppCalls::ResetGameTimes = nullptr;
    dd->ShowLoginErrorDialog("offline", "", false);
    ASSERT_TRUE(SettleAndPress(Top(), "Retry"));
    // The request is left as data in App's state. It carries the same four values the recorder
    // gets from a "Retry" without a recorded attempt.
    ASSERT_NE(App::ReLoginDetails, nullptr);
    EXPECT_EQ(App::ReLoginDetails->NewUL->UserName, "DEVICE");
    EXPECT_EQ(App::ReLoginDetails->LoginType, LoginMenuType::Login);
    EXPECT_TRUE(App::ReLoginDetails->ResetLoginAttempts);
    EXPECT_TRUE(App::ReLoginDetails->ClearUserData);
}

// Errors that end the application ---------------------------------------------------------

TEST_F(DialogDisplayTest, CloseZarvoExitsAndTheDialogLeavesWithItsAnimation) {
    dd->ShowLoginErrorDialog("banned", "", false);
    Dialog* d = Top();
    ASSERT_TRUE(SettleAndPress(d, "Close Zarvo"));
    // The exit is asked for during the tap itself, before a single frame of the hide animation has
    // run.
    EXPECT_EQ(app.exits, (std::vector<std::pair<float, bool>>{{0.0f, false}}));
    EXPECT_TRUE(d->UIE->isHiding());  // hidden by the function, not at once by the widget
    Settle();
    // returned() turns true when the animation ends. Settle() runs 0.5 s, ten frames of 0.05 s,
    // which outlasts it.
    EXPECT_TRUE(d->returned());
}

// The one error dialog: what failed, the cause on its own line, one button that leads on.
// While it shows, the program's end reports it; quitting from it keeps it reported.
TEST_F(DialogDisplayTest, TheErrorDialogNamesTheCauseAndLeadsToTheMenuOrOut) {
    // The last argument picks the one button: MainMenu gives "Main Menu", Quit gives "Close
    // Zarvo".
    dd->ShowErrorDialog("Zarvo", "The level could not be loaded.", "level-A-1.json: cut",
                        ErrorWayOn::MainMenu);
    Dialog* d = Top();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Message(d), "The level could not be loaded.\nlevel-A-1.json: cut");
    EXPECT_EQ(Buttons(d), (std::vector<std::string>{"Main Menu"}));
    // The same three parts joined another way: the dialog puts the cause on a second line, the
    // report makes one line of title, text and cause, with ": " and " / " between them.
    EXPECT_EQ(ErrorReport::AtEnd(), "Zarvo: The level could not be loaded. / level-A-1.json: cut");
    ASSERT_TRUE(SettleAndPress(d, "Main Menu"));
    Settle();
    EXPECT_EQ(app.mainMenus, 1);
    EXPECT_TRUE(app.exits.empty());
    // Going on to the menu withdraws the report, so that a normal end later on does not blame an
    // error the player has already left behind.
    EXPECT_EQ(ErrorReport::AtEnd(), "") << "the way on was taken";

    dd->ShowErrorDialog("Zarvo", "The game's data cannot be opened.", "cloud.sqlite: read-only",
                        ErrorWayOn::Quit);
    d = Top();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Buttons(d), (std::vector<std::string>{"Close Zarvo"}));
    ASSERT_TRUE(SettleAndPress(d, "Close Zarvo"));
    Settle();
    EXPECT_EQ(app.exits.size(), 1u);
    EXPECT_EQ(ErrorReport::AtEnd(),
              "Zarvo: The game's data cannot be opened. / cloud.sqlite: read-only")
        << "the program quits on it";
}

// Both passes write to the same record, so the exits have to come out in the order of the loop,
// with only the store flag different.
TEST_F(DialogDisplayTest, ForcedCloseExitsOpeningTheStoreWhenAsked) {
    for (bool store : {false, true}) {
        dd->ErrorCloseZarvoDialog("Please update", store);
        Dialog* d = Top();
        EXPECT_EQ(Title(d), "Zarvo");
        EXPECT_EQ(Buttons(d), (std::vector<std::string>{"Close"}));
        ASSERT_TRUE(SettleAndPress(d, "Close"));
        // Checked straight after the tap: this "Close" returns the dialog at once, whereas "Close
        // Zarvo" on the sign-in error is still animating at that point.
        EXPECT_TRUE(d->returned());
    }
    EXPECT_EQ(app.exits, (std::vector<std::pair<float, bool>>{{0.0f, false}, {0.0f, true}}));
}

// "Retry" belongs to the caller and must not exit; "Close" exits and must not call the caller's
// handler.
TEST_F(DialogDisplayTest, ConnectionErrorRetriesThroughTheCallersHandler) {
    int retries = 0;
    dd->ErrorGSConnectionDialog("No connection", [&] { ++retries; });
    Dialog* d = Top();
    EXPECT_EQ(Buttons(d), (std::vector<std::string>{"Close", "Retry"}));
    EXPECT_EQ(Selected(), "Retry");
    ASSERT_TRUE(SettleAndPress(d, "Retry"));
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(app.exits.empty());
    EXPECT_TRUE(d->returned());

    dd->ErrorGSConnectionDialog("No connection", {});  // no handler: just closes
    ASSERT_TRUE(SettleAndPress(Top(), "Retry"));
    dd->ErrorGSConnectionDialog("No connection", [&] { ++retries; });
    ASSERT_TRUE(SettleAndPress(Top(), "Close"));
    // Still 1 after two more dialogs: the empty handler had nothing to run, and "Close" passes its
    // handler by. The single exit comes from that last "Close".
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(app.exits.size(), 1u);
}

// Messages and the menu --------------------------------------------------------------------

class RecordingSceneDisplay : public SceneDisplay {
  public:
    // The pointers are kept in call order and not owned. They are there to be compared with the
    // dialog the test has found itself.
    void OpenedDialogPanel(Dialog* DLG) override { opened.push_back(DLG); }
    void ChangeScreen(SDScreenList SDS, float WaitSecs) override {
        screens.emplace_back(SDS, WaitSecs);
    }
    std::vector<Dialog*> opened;
    std::vector<std::pair<SDScreenList, float>> screens;
};

TEST_F(DialogDisplayTest, TwoRequestsStackAndCloseTopFirst) {
    dd->ShowInformationDialog("First", "one", SDScreenList::AsIs);
    dd->ShowInformationDialog("Second", "two", SDScreenList::AsIs);
    auto open = Open();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(Title(open[0]), "First");
    EXPECT_EQ(Title(open[1]), "Second");
    // Later siblings lie above earlier ones and take the tap first, so the newer request needs the
    // higher index.
    EXPECT_GT(open[1]->object()->SiblingIndex(), open[0]->object()->SiblingIndex());

    // Both "Close" buttons lie at the same place: the tap reaches the top one.
    ASSERT_TRUE(SettleAndPress(open[1], "Close"));
    EXPECT_FALSE(Press(open[0], "Close"));  // still covered while the top one hides
    Settle();
    EXPECT_EQ(Open(), (std::vector<Dialog*>{open[0]}));
    // No pause is needed before this tap: the first dialog was fully shown long ago and nothing
    // covers it any more.
    ASSERT_TRUE(Press(open[0], "Close"));
    Settle();
    EXPECT_TRUE(Open().empty());
}

TEST_F(DialogDisplayTest, TheMenuHearsOfEachDialogAndShowsTheScreenThatFollows) {
    // The dialog service was built in SetUp, before this component existed, so it cannot have got
    // hold of it then; it has to reach the menu at the time of the request.
    auto* sd = engine::Object::Create("Menu")->AddComponent<RecordingSceneDisplay>();
    dd->ShowInformationDialog("Saved", "Your settings are saved", SDScreenList::Setup);
    Dialog* d = Top();
    EXPECT_EQ(sd->opened, (std::vector<Dialog*>{d}));
    ASSERT_TRUE(SettleAndPress(d, "Close"));
    // The screen named in the request follows when the dialog is closed, with a wait of 0.5. AsIs,
    // used below, asks for no change: the screens stay at one entry while the opened dialogs go up
    // to two.
    EXPECT_EQ(sd->screens,
              (std::vector<std::pair<SDScreenList, float>>{{SDScreenList::Setup, 0.5f}}));
    dd->ShowInformationDialog("Note", "stay here", SDScreenList::AsIs);
    ASSERT_TRUE(SettleAndPress(Top(), "Close"));
    EXPECT_EQ(sd->screens.size(), 1u);
    EXPECT_EQ(sd->opened.size(), 2u);
}

// The stored settings found damaged at start-up: the player is told once, in a dialog.
TEST_F(DialogDisplayTest, DamagedSettingsAreToldOnce) {
    const auto file = h.dataDir() / "damaged-prefs.sqlite";
    // 8192 times the letter x has no SQLite header, so the file cannot be read as a database. The
    // stream is a temporary and closes at the end of the statement, which puts the bytes on disk
    // before Open() reads them.
    std::ofstream(file, std::ios::binary) << std::string(8192, 'x');
    // Opening succeeds in spite of the damage. The player hears of it from the dialog that comes
    // up in the next frame, not from a failed start.
    ASSERT_TRUE(engine::Prefs::Open(file));
    h.RunFrames(1);
    Dialog* d = Top();
    ASSERT_TRUE(d);
    EXPECT_EQ(Title(d), "Settings");
    EXPECT_NE(Message(d).find("damaged"), std::string::npos) << Message(d);
    ASSERT_TRUE(SettleAndPress(d, "Close"));
    Settle();
    EXPECT_TRUE(Open().empty()) << "and not again";
    // The preferences are shared by the whole program, so they must not stay on this test's file.
    engine::Prefs::Close();
}

// The text viewer -------------------------------------------------------------------------

TEST(DialogFormatJson, BreaksAfterEveryCommaAndClosingBraceAndNothingElse) {
    struct Case {
        std::string in, out;
    };
    // The formatter goes by single characters and does not look at quotes: the comma inside "x,y"
    // gets a break like the one between two fields. In "}," both characters count, which puts the
    // comma on a line of its own. An empty text stays empty.
    const std::vector<Case> cases{
        {"plain text [with] \"quotes\"", "plain text [with] \"quotes\""},
        {"", ""},
        {"{\"a\":1,\"b\":\"x,y\"}", "{\"a\":1,\n\"b\":\"x,\ny\"}\n"},
        {"},", "}\n,\n"},
        {"{}{}", "{}\n{}\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialogDisplay::FormatJson(c.in), c.out) << c.in;
}

class TextViewerTest : public DialogDisplayTest {
  protected:
    // The viewer holds its text twice: this label has all of it, while contentText may have a
    // shortened one. Use it only on dialogs that have a DisplayField.
    std::string DisplayField(const Dialog* d) const {
        return d->object()->FindDescendant("DisplayField")->GetComponent<engine::ui::Label>()->text;
    }
};

TEST_F(TextViewerTest, LongTextsAreShortenedInTheMessageOnly) {
    struct Case {
        const char* name;
        std::string msg, message, display;
    };
    // One short of the limit, to show which step comes first. With ",b" added the text has 20001
    // characters; the cut drops the b, and the comma, now last, still gets its break. Were the
    // breaks put in first, the cut would fall right after the comma and the message would end
    // without one.
    const std::string a19999(19999, 'a');
    // 20001 characters make 40002 bytes here. Cutting at 20000 characters leaves 40000 bytes;
    // counting bytes instead would leave only 10000 characters.
    std::string e20001;
    for (int i = 0; i < 20001; ++i)
        e20001 += "\xC3\xA9";  // é, two bytes
    const std::vector<Case> cases{
        {"exactly the limit", std::string(20000, 'a'), std::string(20000, 'a'),
         std::string(20000, 'a')},
        {"one over", std::string(20001, 'a'), std::string(20000, 'a'), std::string(20001, 'a')},
        {"formatted after shortening", a19999 + ",b", a19999 + ",\n", a19999 + ",\nb"},
        {"characters, not bytes", e20001, e20001.substr(0, 40000), e20001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dd->ShowInfoDialog("Zarvo - Test Data", c.msg);
        Dialog* d = Top();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->object()->name(), "InfoDialog");
        EXPECT_EQ(Message(d), c.message);
        // The display field has to hold the whole text, so that nothing is lost to a reader when
        // the message is cut. It is formatted all the same.
        EXPECT_EQ(DisplayField(d), c.display);
        d->Hide();
    }
}

TEST_F(TextViewerTest, ViewersShowTheirRecords) {
    App::UserLevelScores = std::make_shared<LevelStates>();
    dd->ShowScoresDialog();
    EXPECT_EQ(Title(Top()), "Zarvo - Scores");
    // The expected text is built from the record with the same functions, so the test holds the
    // viewer to its record without fixing the JSON's wording.
    EXPECT_EQ(DisplayField(Top()),
              DialogDisplay::FormatJson(App::UserLevelScores->ReturnJSON("\n", true)));
    Top()->Hide();

    App::CurrUserData = std::make_shared<UserData>();
    App::CurrUserData->LastMenuScore = 4321;
    dd->ShowUserRecordDialog();
    EXPECT_EQ(Title(Top()), "Zarvo - Settings");
    EXPECT_EQ(DisplayField(Top()),
              DialogDisplay::FormatJson(engine::json::ToJson(*App::CurrUserData, true)));
    // Comparing with ToJson alone would also pass if the score were missing on both sides; looking
    // for the number shows that a value really gets to the screen.
    EXPECT_NE(DisplayField(Top()).find("4321"), std::string::npos);
    Top()->Hide();

    dd->ShowTestDataDialog("{\"run\":1}");
    EXPECT_EQ(Title(Top()), "Zarvo - Test Data");
    // Given texts are formatted too: the closing brace brings a line break at the very end.
    EXPECT_EQ(Message(Top()), "{\"run\":1}\n");
}

TEST_F(TextViewerTest, AccessCodesAreNeitherShownNorLogged) {
    App::CSI->ShowDevDiscountCode = "OPEN-SESAME-7";
    App::CSI->IsTestDevDiscountCode = "TESTER-42";
    // Started before the first viewer opens, so that whatever is logged while the texts are put
    // together is caught as well.
    engine::testing::LogCapture log;

    dd->ShowSettingsDialog();
    Dialog* d = Top();
    EXPECT_EQ(Title(d), "Zarvo - Settings");
    // The setting's name still shows. Without this the checks below would also pass for a viewer
    // that showed no settings at all.
    EXPECT_NE(DisplayField(d).find("ShowDevDiscountCode"), std::string::npos);
    // Handing over the settings object must hide the codes just as ShowSettingsDialog() does. The
    // next call gives a code as plain text: that is shown, but the log must still not repeat it.
    dd->ShowInfoDialog("Settings", *App::CSI);
    dd->ShowInfoDialog("Note", "the code is TESTER-42");
    log.Stop();
    const std::vector<std::string> lines = log.Lines();

    for (Dialog* shown : Open()) {
        if (Title(shown) == "Note")
            continue;  // a text given by its caller is shown as given
        EXPECT_EQ(DisplayField(shown).find("OPEN-SESAME-7"), std::string::npos);
        EXPECT_EQ(DisplayField(shown).find("TESTER-42"), std::string::npos);
    }
    // With no lines captured the loop below would pass without having checked anything.
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("OPEN-SESAME-7"), std::string::npos) << line;
        EXPECT_EQ(line.find("TESTER-42"), std::string::npos) << line;
    }
}

// Developer dialogs -----------------------------------------------------------------------

class RecordingTestSystem : public TestSystem {
  public:
    // The runs and cancels are only counted, so the buttons can be pressed without starting a real
    // batch.
    void RunTestMode() override { ++runs; }
    void ReturnFromTest() override {}
    void CancelTestBatch() override { ++cancels; }
    int runs = 0;
    int cancels = 0;
};

TEST_F(DialogDisplayTest, DeveloperOptionsRunTheTestBatchFromAModalDialog) {
    auto* ts = engine::Object::Create("Tests")->AddComponent<RecordingTestSystem>();
    dd->ShowDevInfoOptionsDialog();
    Dialog* d = Top();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Title(d), "Zarvo");
    EXPECT_EQ(Buttons(d), (std::vector<std::string>{"Close", "Run Test", "Cancel Test"}));
    ASSERT_TRUE(d->ModalKey.has_value());
    EXPECT_TRUE(engine::ui::Modal::IsOpen(*d->ModalKey));
    // Copied before the press, because a hidden dialog gives up its ModalKey and the backdrop can
    // then be asked about only by number.
    const int key = *d->ModalKey;
    ASSERT_TRUE(SettleAndPress(d, "Run Test"));
    EXPECT_EQ(ts->runs, 1);
    EXPECT_TRUE(d->returned());
    EXPECT_FALSE(engine::ui::Modal::IsOpen(key));
    dd->ShowDevInfoOptionsDialog();
    ASSERT_TRUE(SettleAndPress(Top(), "Cancel Test"));
    EXPECT_EQ(ts->cancels, 1);
    // Cancelling must not start anything: the one run is still that of the first dialog.
    EXPECT_EQ(ts->runs, 1);

    dd->InfoDevdialog.reset();  // a scene without the template shows nothing
    dd->ShowDevInfoOptionsDialog();
    EXPECT_TRUE(Open().empty());
}

TEST_F(DialogDisplayTest, DeveloperOptionsToolsOpenTheViewers) {
    dd->ShowDevInfoOptionsDialog();
    Settle();
    // Pressed by its path, since the fixture's Press() looks only under "Buttons" and the tools
    // lie in the dialog's body.
    ASSERT_TRUE(engine::ui::testing::Press("DevOptionsDialog/Body/Tools/Scores"));
    EXPECT_EQ(Title(Top()), "Zarvo - Scores");
}

class DevMsgTest : public DialogDisplayTest {
  protected:
    // Writes go to a recording database that can be asked by table name, and both log keys get
    // known values that a stored message has to carry.
    void SetUp() override {
        DialogDisplayTest::SetUp();
        db.Register();
        App::GameLogKey = "G123456";
        App::LevelLogKey = "L1234";
    }
    engine::ui::InputField* Field(const Dialog* d) const {
        return d->object()->FindDescendant("DevMsg")->GetComponent<engine::ui::InputField>();
    }
    RecordingDbAccess db;
};

TEST_F(DevMsgTest, ABlankMessageKeepsTheDialogOpenAndStoresNothing) {
    dd->SendDevMsg();
    Dialog* d = Top();
    EXPECT_EQ(Title(d), "Zarvo " + ZRF::X::BuildIdentifier());
    EXPECT_FALSE(Message(d).empty());
    EXPECT_EQ(Buttons(d), (std::vector<std::string>{"Close", "Send Message"}));
    Settle();
    // Spaces only: the text is not empty, yet has to count as blank.
    ASSERT_TRUE(engine::ui::testing::SetInputText("DevMsg", "   "));
    ASSERT_TRUE(Press(d, "Send Message"));
    // Gives a hide animation time to finish, had the press wrongly started one; it would then show
    // up as returned().
    Settle();
    EXPECT_FALSE(d->returned());
    // The focus goes back to the field, so that the player can type the message straight away.
    EXPECT_TRUE(Field(d)->isFocused());
    EXPECT_TRUE(db.WritesTo("DevMsgLog").empty());
}

TEST_F(DevMsgTest, AMessageIsStoredWithTheLogKeysAndTheNextDialogStartsEmpty) {
    dd->SendDevMsg();
    Dialog* d = Top();
    Settle();
    ASSERT_TRUE(engine::ui::testing::SetInputText("DevMsg", "the video froze"));
    ASSERT_TRUE(Press(d, "Send Message"));
    // The dialog has returned and the message is stored within the tap; no frame runs in between.
    EXPECT_TRUE(d->returned());
    const auto w = db.WritesTo("DevMsgLog");
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].Object["GameLogKey"], "G123456");
    EXPECT_EQ(w[0].Object["LevelLogKey"], "L1234");
    EXPECT_EQ(w[0].Object["Message"], "the video froze");

    dd->SendDevMsg();
    // The returned copy is handed out again, and its field last held the sent message. Left there,
    // it could be sent a second time.
    EXPECT_EQ(Top(), d);  // the same copy, emptied
    EXPECT_EQ(Field(d)->text(), "");
}

// Leaderboard -----------------------------------------------------------------------------

class RecordingRows : public LeaderBoardDLGManager {
  public:
    void SetUpInitLBDEntriesLines(const LeaderBoardData& LBD, bool ShowPoints) override {
        calls.emplace_back(LBD.LBData.size(), ShowPoints);
    }
    // Static because the rows that get the calls sit on a copy of the template, which the test
    // never holds. The list outlives a test, so it has to be cleared before use.
    static inline std::vector<std::pair<std::size_t, bool>> calls;
};

TEST_F(DialogDisplayTest, LeaderBoardShowsPointsOnlyForAListWithoutSceneCode) {
    // A copied template leaves out components whose type has no cloner, so this type needs one
    // before the dialog is shown. The cloner just adds a fresh component, as the rows have no
    // fields of their own to carry over.
    engine::ui::RegisterCloner<RecordingRows>(
        [](const RecordingRows&, engine::Object* o) { return o->AddComponent<RecordingRows>(); });
    dd->LeaderBoarddialog->object()->FindDescendant("Rows")->AddComponent<RecordingRows>();
    RecordingRows::calls.clear();

    // The menu system shares this very object, so the scene code set further down is seen by the
    // service without another Init().
    auto list = std::make_shared<MenuList>();
    list->code = "MAIN";
    App::MS = std::make_shared<MenuSystem>();
    App::MS->MenuList = std::vector<std::shared_ptr<MenuList>>{list};
    App::MS->Init();
    LeaderBoardData data;
    data.LBData = {{"ANN", 1, 90, 9, 0}, {"DEVICE", 2, 80, 8, 1}};

    dd->DisplayLeaderBoardDialog(data);
    Dialog* d = Top();
    EXPECT_EQ(Title(d), "Leader Board");
    EXPECT_EQ(Buttons(d), (std::vector<std::string>{"Close"}));
    EXPECT_TRUE(d->ModalKey.has_value());
    ASSERT_TRUE(SettleAndPress(d, "Close"));
    // The same two entries are shown again, now with a scene code on the list: the row count stays
    // at 2 and the points go.
    list->SceneCode = "SCN";
    dd->DisplayLeaderBoardDialog(data);
    EXPECT_EQ(RecordingRows::calls,
              (std::vector<std::pair<std::size_t, bool>>{{2u, true}, {2u, false}}));
}

// Video-grid options ----------------------------------------------------------------------

struct MoszelLog {
    // One list for all the fakes, because the order across them matters: a new game reads the
    // options before it clears the text and sets up the grid.
    std::vector<std::string> calls;
    MZGameProperties grid;
};
// At namespace scope, as the cloner makes some of the fakes and could not hand them a log. SetUp
// empties it for each test.
MoszelLog moszel;

class FakeOptions : public VDOptionsdialog {
  public:
    // Fixed answers to be recognised further on: the size turns up as 5x4 in the log, the level
    // code as 17 in the saved grid.
    MZGameProperties GetGameProperties() override {
        moszel.calls.push_back("GetGameProperties");
        MZGameProperties p;
        p.XSize = 5;
        p.YSize = 4;
        p.LevelCode = "17";
        return p;
    }
};
class FakeGrid : public GridProperties {
  public:
    bool InitGrid(const MZGameProperties& MZP) override {
        moszel.calls.push_back("InitGrid " + std::to_string(MZP.XSize) + "x" +
                               std::to_string(MZGP.YSize));
        moszel.grid = MZGP;
        return true;
    }
    void SwitchGridEffect(bool On) override {
        moszel.calls.push_back(std::string("SwitchGridEffect ") + (On ? "on" : "off"));
    }
};
class FakeMain : public MoszelMain {
  public:
    void ClearText() override { moszel.calls.push_back("ClearText"); }
    // Recorded only, so that the test goes on after "Main Menu".
    void ExitApp() override { moszel.calls.push_back("ExitApp"); }
};
class FakePicker : public TestFileDialog {
  public:
    void ShowFolderPicker() override { moszel.calls.push_back("ShowFolderPicker"); }
};

class MoszelDialogTest : public DialogDisplayTest {
  protected:
    void SetUp() override {
        DialogDisplayTest::SetUp();
        engine::ui::RegisterCloner<FakeOptions>(
            [](const FakeOptions&, engine::Object* o) { return o->AddComponent<FakeOptions>(); });
        // The options sit inside the dialog, so the fake goes on the template and reaches the
        // shown copy through its cloner. The other three belong to the scene and are used where
        // they stand.
        dd->Moszeldialog->object()->FindDescendant("Options")->AddComponent<FakeOptions>();
        auto* scene = engine::Object::Create("MoszelScene");
        scene->AddComponent<FakeGrid>();
        scene->AddComponent<FakeMain>();
        scene->AddComponent<FakePicker>();
        // Emptied last, so that nothing called during the set-up counts.
        moszel = {};
    }
};

TEST_F(MoszelDialogTest, OpensOnceAndReusesItsCopyAfterAnyButton) {
    dd->DisplayMoszelDialog();
    // Asked for while it is open, the dialog must not come up twice.
    dd->DisplayMoszelDialog();
    ASSERT_EQ(Open().size(), 1u);
    Dialog* d = Top();
    EXPECT_EQ(d, dd->MoszeldialogClone.get());
    EXPECT_TRUE(VDOptionsdialog::ShowingDialog);
    EXPECT_EQ(Title(d), "Game Options");
    EXPECT_EQ(Buttons(d),
              (std::vector<std::string>{"Close", "Start New Game", "Change Video", "Main Menu"}));
    EXPECT_TRUE(d->ModalKey.has_value());

    struct Case {
        const char* button;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases{
        {"Close", {"SwitchGridEffect on"}},
        {"Start New Game",
         {"GetGameProperties", "ClearText", "InitGrid 5x4", "SwitchGridEffect on"}},
        {"Change Video", {"ShowFolderPicker"}},
        {"Main Menu", {"ExitApp"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        moszel.calls.clear();
        // Open already on the first pass only. Each button closes the dialog, so the later passes
        // have to ask for it again and must get the same copy.
        if (!VDOptionsdialog::ShowingDialog)
            dd->DisplayMoszelDialog();
        EXPECT_EQ(Top(), d);
        ASSERT_TRUE(SettleAndPress(d, c.button));
        EXPECT_EQ(moszel.calls, c.calls);
        EXPECT_FALSE(VDOptionsdialog::ShowingDialog);
        // There is no pause after the tap: all four buttons take the dialog away at once.
        EXPECT_TRUE(Open().empty());
    }
    EXPECT_EQ(moszel.grid.LevelCode, "17");
    EXPECT_EQ(app.resetGameTimes, 1);
    // Counts kept copies as well as shown ones. There were five requests, two at the start and one
    // before each of the last three buttons, and they share one copy.
    EXPECT_EQ(ClonesNamed("MoszelDialog"), 1);
}

TEST_F(DialogDisplayTest, NoMoszelTemplateShowsNothing) {
    dd->Moszeldialog.reset();
    dd->DisplayMoszelDialog();
    EXPECT_TRUE(Open().empty());
    // The flag has to stay down when nothing is shown; otherwise later requests would be taken for
    // a dialog that is already open.
    EXPECT_FALSE(VDOptionsdialog::ShowingDialog);
}

}  // namespace
