// The developer setup panel: a save as a table of field changes, a bad field that refuses
// the whole save, setup access that can only be given up, and a reset that saves nothing.
#include "devtools/setup_panel.h"
#include "core/app/app.h"
#include "core/player/user_settings.h"
#include "core/settings/current_settings.h"
#include "devtools/setup_panel_builder.h"
#include "engine/testing/harness.h"
#include "engine/ui/testing.h"
#include "tests/support/recording_db_access.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Opens the panel for every test, with a new user and a new recorder of writes. The user and the
// recorder are in place before the panel is built, and LoadSetupButton then fills the fields, so a
// test can start by changing them.
class SetupPanelTest : public ::testing::Test {
  protected:
    SetupPanelTest() {
        App::US = std::make_shared<UserSettings>();
        App::US->AllowSetupAccess = true;
        db.Register();
        panel = BuildSetupPanel();
        h.RunFrames(1);
        panel->LoadSetupButton();
    }
    // Saves of the settings record (not the removals a reset sends).
    std::size_t Saves() const {
        std::size_t n = 0;
        for (const auto& w : db.WritesTo("UserSettings"))
            n += w.Slot == 24 ? 1 : 0;
        return n;
    }

    engine::testing::Harness h;
    RecordingDbAccess db;
    SetupPanel* panel = nullptr;
};

TEST_F(SetupPanelTest, OpeningShowsTheSettingsAndCancellingChangesNothing) {
    EXPECT_TRUE(panel->SetupPanelVisible);
    EXPECT_TRUE(panel->SetupCanvas->activeSelf());
    EXPECT_EQ(panel->LocalDirIF->text(), "E:/DevLevels/Menu Exp Live.json");
    EXPECT_EQ(panel->TapPenCountIF->text(), "5");
    EXPECT_EQ(App::CSI->MovieQuality, "0");  // a quality is set: it stays
    panel->CancelSetupButton();
    EXPECT_FALSE(panel->SetupPanelVisible);
    EXPECT_EQ(Saves(), 0u);
    EXPECT_FALSE(App::ExitingApplication);
}

TEST_F(SetupPanelTest, ASaveWritesEveryFieldAndABadOneRefusesTheWhole) {
    // One row per setting: set fills in the control, and applied looks at the program's own state,
    // not at the panel. A row with a bad text needs setBad as well, and its name must occur in the
    // error message.
    struct Change {
        const char* name;
        std::function<void(SetupPanel&)> set;
        std::function<bool()> applied;
        const char* bad = nullptr;  // a text that makes this field refuse the save
        std::function<void(SetupPanel&, const char*)> setBad = {};
    };
    // Turns a pointer to one of the panel's input fields into a setter. The pointer is captured by
    // value, so the setter stays valid after this lambda has returned.
    auto text = [](engine::Ref<engine::ui::InputField> SetupPanel::*f) {
        return [f](SetupPanel& p, const char* t) { (p.*f)->SetText(t); };
    };
    // Each new value must differ from the one in force before, or applied would already be true
    // and the check after a refused save would fail. 1.5 and 2.5 are exact in binary, so comparing
    // floats with == works here. The drop-downs are set by position: position 5 of the quality
    // list stands for the code 13.
    const std::vector<Change> changes{
        {"FrameRate", [](SetupPanel& p) { p.FrameRateIF->SetText("45"); },
         [] { return App::CSI->TargetFrameRate == 45; }, "4.5", text(&SetupPanel::FrameRateIF)},
        {"Cheat", [](SetupPanel& p) { p.CheatTOG->SetIsOn(true); }, [] { return App::CSI->Cheat; }},
        {"GameTypeVal", [](SetupPanel& p) { p.GameTypeValIF->SetText("90"); },
         [] { return App::CSI->DefaultPlaySettings.GameTypeVal == 90; }, "ninety",
         text(&SetupPanel::GameTypeValIF)},
        {"TapPenSecs", [](SetupPanel& p) { p.TapPenSecsIF->SetText("2.5"); },
         [] { return App::CSI->DefaultPlaySettings.TapPenSecs == 2.5f; }, "",
         text(&SetupPanel::TapPenSecsIF)},
        {"TapPenWait", [](SetupPanel& p) { p.TapPenWaitIF->SetText("4"); },
         [] { return App::CSI->DefaultPlaySettings.TapPenWait == 4; }, "4 s",
         text(&SetupPanel::TapPenWaitIF)},
        {"Speed", [](SetupPanel& p) { p.VidSpeedSLD->SetValue(150); },
         [] { return App::CSI->VidPlaybackSpeed == 1.5f; }},
        {"Quality", [](SetupPanel& p) { p.MovQualDD->SetValue(5); },
         [] { return App::CSI->MovieQuality == "13"; }},
        {"Connection", [](SetupPanel& p) { p.VidConnectionDD->SetValue(2); },
         [] { return App::OverrideVidConnectType == enumVidConnectType::Online; }},
        {"WebAddr", [](SetupPanel& p) { p.WebAddrIF->SetText("https://example.test/m"); },
         [] { return App::US->WebAddr == "https://example.test/m"; }},
    };
    // One bad field at a time: nothing changes and nothing is saved.
    for (const auto& bad : changes) {
        // Toggles, the slider and the drop-downs have no text to get wrong, so those rows take
        // part only as good changes.
        if (!bad.bad)
            continue;
        SCOPED_TRACE(bad.name);
        // Loads the fields afresh, so that the bad text of the round before does not also refuse
        // this one.
        panel->LoadSetup();
        for (const auto& c : changes)
            c.set(*panel);
        // Has to follow the loop, which gives this field its good value too. With all the other
        // changes waiting, the checks below would catch a save that applied some fields before it
        // met the bad one.
        bad.setBad(*panel, bad.bad);
        EXPECT_FALSE(panel->SaveSetup());
        EXPECT_NE(panel->lastError.find(bad.name), std::string::npos) << panel->lastError;
        for (const auto& c : changes)
            EXPECT_FALSE(c.applied()) << c.name << " was applied";
        EXPECT_EQ(Saves(), 0u);
        // Save and close keeps the panel open on a refused save.
        panel->ExitSetupButton();
        EXPECT_TRUE(panel->SetupPanelVisible);
    }
    panel->LoadSetup();
    for (const auto& c : changes)
        c.set(*panel);
    EXPECT_TRUE(panel->SaveSetup());
    EXPECT_EQ(panel->lastError, "");
    for (const auto& c : changes)
        EXPECT_TRUE(c.applied()) << c.name;
    // Nine changes make one write of the record. The count was still 0 after the refused saves, so
    // this write comes from the good one.
    EXPECT_EQ(Saves(), 1u);
    // A speed of 1.5 loads back as 150.
    panel->LoadSetup();
    EXPECT_EQ(panel->VidSpeedSLD->value(), 150);
    // Lets a frame pass before the label is read from the screen; the slider's value above needs
    // none.
    h.RunFrames(1);
    EXPECT_EQ(engine::ui::testing::TextOf("VidPlaybackSpeedTXT"), "Vid Playback 150%");
}

TEST_F(SetupPanelTest, SetupAccessCanBeGivenUpButNotGranted) {
    panel->AllowSetupTOG->SetIsOn(false);
    ASSERT_TRUE(panel->SaveSetup());
    EXPECT_FALSE(App::US->AllowSetupAccess);
    panel->AllowSetupTOG->SetIsOn(true);
    // The second save succeeds although it asks for access back: the request is ignored, not
    // refused, so the return value does not show it.
    ASSERT_TRUE(panel->SaveSetup());
    EXPECT_FALSE(App::US->AllowSetupAccess);
}

TEST_F(SetupPanelTest, ResettingAllDataAppliesNothingElseAndSavesNothing) {
    panel->CheatTOG->SetIsOn(true);
    panel->FrameRateIF->SetText("20");
    panel->ResetEventLogTOG->SetIsOn(true);
    // A reset also returns true, so true does not mean that the settings record was written.
    ASSERT_TRUE(panel->SaveSetup());
    // Shows the order within a save: the cheat flag is applied ahead of the reset, the frame rate
    // is not.
    EXPECT_TRUE(App::CSI->Cheat);  // written before the reset
    EXPECT_NE(App::CSI->TargetFrameRate, 20);
    EXPECT_EQ(Saves(), 0u);
}

TEST_F(SetupPanelTest, TheDropDownLookUps) {
    EXPECT_EQ(SetupPanel::FindDDValue("13", panel->MovQualDD.get()), 5);
    EXPECT_EQ(SetupPanel::FindDDValue("1", panel->MovQualDD.get()), 0);
    // An unknown code gives position 0, the same as the code 1 above, so the result cannot tell a
    // first entry from a missing one.
    EXPECT_EQ(SetupPanel::FindDDValue("nothing", panel->MovQualDD.get()), 0);
    EXPECT_EQ(SetupPanel::ReturnDDCode(panel->GameTypeDD.get(), 1), "Timed");
    EXPECT_EQ(SetupPanel::ReturnDDCode(panel->GameTypeDD.get(), 9), "");
    const std::string info = SetupPanel::RetSysInfoStr();
    // The leading line break makes the match count only at the start of a line.
    EXPECT_NE(info.find("\ndeviceType "), std::string::npos);
    EXPECT_EQ(info.back(), '\n');
}

}  // namespace
