/*
 * Checks a text table that is filled on the first lookup from built-in entries plus a settings
 * list, and the buttons that show its texts in a dialog. The table, the settings and the buttons'
 * dialog service are static state, so the fixtures clear them before and after each test. A test
 * that wants its own entries must set them before its first lookup or button. A click goes from
 * the button's code through the table to a recording dialog service, whose stored calls the tests
 * compare.
 */
#include "core/ui/language.h"

#include "core/app/app.h"
#include "core/dialogs/dialog_display.h"
#include "core/ui/information_button.h"
#include "engine/core/object.h"
#include "engine/testing/harness.h"
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LanguageTest : public ::testing::Test {
  protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    // Runs on both sides of a test, so neither leftovers from before nor its own changes carry
    // over. It also puts the table back to unbuilt, which the test of the first lookup relies on.
    static void Clean() {
        App::ResetClassState();
        Language::ResetClassState();
    }
};

TEST_F(LanguageTest, LooksUpBuiltInKeysExactly) {
    const std::pair<const char*, const char*> cases[] = {
        {"LOGINERROR", "Login Error"},
        {"loginerror", "Not Found"},
        {"LoginError", "Not Found"},
        {"NEWEMAILADDR", "Enter New Email Address"},
        {"HINTSCOMEBACK", "Come back tomorrow for more hints."},
        {"MOVQUALINFOTITLE", "Videos Quality"},
        {"MAGGLASSINFOTITLE", "Not Found"},  // the one text without a title
        {"ZARVO", "Zarvo"},
        {"TEST", "TEST ENTRY"},  // the settings' built-in addition
        {"", "Not Found"},
    };
    for (const auto& [key, text] : cases)
        EXPECT_EQ(Language::Text(key), text) << key;
    EXPECT_EQ(Language::GetText("LOGINERROR"), "Login Error");
    // Every built-in entry is in the table, and only the settings' one besides.
    EXPECT_EQ(Language::InbuiltDict.size(), Language::Inbuilt.size() + 1);
}

TEST_F(LanguageTest, SettingsEntriesReplaceBuiltInTextsAndBadEntriesAreSkipped) {
    // The assignment drops the default list and with it the TEST entry. A text is cut at its first
    // dash, so ZARVO keeps the later dash in its value, and of two entries with the same key the
    // last one wins.
    App::CSI->AddToLangDict = {
        "ZARVO-Zarvo - spot the change", "", "NODASH", "-LEADING", "EXTRA-first", "EXTRA-second"};
    EXPECT_EQ(Language::Text("ZARVO"), "Zarvo - spot the change");
    EXPECT_EQ(Language::Text("EXTRA"), "second");
    EXPECT_EQ(Language::Text("NODASH"), "Not Found");
    EXPECT_EQ(Language::Text("TEST"), "Not Found");  // the downloaded list replaced it
    // ZARVO overwrites a built-in key, the two EXTRA entries make one new key and the three
    // malformed ones add none, so the table grows by exactly one.
    EXPECT_EQ(Language::InbuiltDict.size(), Language::Inbuilt.size() + 1);
    EXPECT_EQ(Language::InbuiltDict.count(""), 0u);
}

TEST_F(LanguageTest, TheTableIsBuiltByTheFirstLookupOnly) {
    EXPECT_FALSE(Language::Init);
    EXPECT_EQ(Language::Text("LATE"), "Not Found");
    EXPECT_TRUE(Language::Init);
    // Settings that arrive after the first lookup do not take effect during the run...
    App::CSI = std::make_shared<CurrentSettings>();
    App::CSI->AddToLangDict = {"LATE-arrived late"};
    EXPECT_EQ(Language::Text("LATE"), "Not Found");
    // ...unless the table is rebuilt.
    Language::Initialise();
    EXPECT_EQ(Language::Text("LATE"), "arrived late");
}

// A dialog service that keeps what it was asked to show.
class RecordingDialogDisplay : public DialogDisplay {
  public:
    struct Shown {
        std::string title, msg;
        SDScreenList SDS;
    };
    void ShowInformationDialog(const std::string& title, const std::string& msg,
                               SDScreenList SDS) override {
        shown.push_back({title, msg, SDS});
    }
    std::vector<Shown> shown;
};

class InformationButtonTest : public LanguageTest {
  protected:
    void SetUp() override {
        LanguageTest::SetUp();
        // DD is static and could still refer to the service of an earlier test.
        InformationButton::DD.reset();
        dialogs = engine::Object::Create("Dialogs")->AddComponent<RecordingDialogDisplay>();
    }
    void TearDown() override {
        InformationButton::DD.reset();
        LanguageTest::TearDown();
    }
    // The code is set before the frame runs, so Start already finds it in place.
    engine::ui::Button* MakeButton(const std::string& code) {
        auto* o = engine::Object::Create("Info" + code);
        auto* button = o->AddComponent<engine::ui::Button>();
        o->AddComponent<InformationButton>()->Code = code;
        h.RunFrames(1);  // Start
        return button;
    }

    engine::testing::Harness h;
    RecordingDialogDisplay* dialogs = nullptr;
};

// The title key is the code in upper case plus TITLE. For magGlassInfo that entry is missing, yet
// the dialog still opens, with "Not Found" as its title.
TEST_F(InformationButtonTest, ShowsTheTitleAndTextOfItsCodeInAnyCase) {
    MakeButton("magGlassInfo")->Click();
    MakeButton("STREAMINFO")->Click();
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[0].title, "Not Found");
    EXPECT_EQ(dialogs->shown[0].msg, "Use Magnifying Glass.");
    EXPECT_EQ(dialogs->shown[0].SDS, SDScreenList::AsIs);
    EXPECT_EQ(dialogs->shown[1].title, "Stream Videos.");
    EXPECT_EQ(dialogs->shown[1].msg,
              "Streamed video starts faster but do require a fast internet connection.");
}

TEST_F(InformationButtonTest, SettingsMayAddTheMissingTitle) {
    App::CSI->AddToLangDict = {"MAGGLASSINFOTITLE-Magnifier."};
    MakeButton("MAGGLASSINFO")->Click();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].title, "Magnifier.");
}

TEST_F(InformationButtonTest, AnEmptyCodeDoesNothing) {
    MakeButton("")->Click();
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(InformationButtonTest, ADestroyedDialogServiceIsLookedUpAgain) {
    MakeButton("HINTSINFO");
    ASSERT_EQ(InformationButton::DD.get(), dialogs);
    engine::Destroy(dialogs->object());
    auto* next = engine::Object::Create("Dialogs2")->AddComponent<RecordingDialogDisplay>();
    // Lets the destruction take effect before the second button needs a service.
    h.RunFrames(1);
    MakeButton("HINTSINFO")->Click();
    EXPECT_EQ(InformationButton::DD.get(), next);
    ASSERT_EQ(next->shown.size(), 1u);
    EXPECT_EQ(next->shown[0].title, "Hints.");
}

}  // namespace
