// layers: also data app (the scene runs on the content loader and services app/ installs)
// The options panel of "Moszel" on the virtual clock: the size rule, each control read back
// into the stored options and the next puzzle, the video list (choosing a video, several in
// turn, random stretches), clearing the library for good, and the scan for video files.
#include "core/settings/current_settings.h"
#include "data/content/current_game.h"
#include "engine/core/paths.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/list_view.h"
#include "moszel/edge_lines_control.h"
#include "moszel/kw_videoplayer.h"
#include "moszel/local_file_picker.h"
#include "moszel/mz_game_properties.h"
#include "moszel/mz_local_file_list_view.h"
#include "moszel/vd_options_panel.h"
#include "moszel/video_control.h"
#include "tests/moszel/moszel_menu_env.h"

#include <fstream>

namespace moszel_test {
namespace {

namespace fs = std::filesystem;
namespace uit = engine::ui::testing;

// Built from the fixtures folder and not from the library, so it can be used before the scene is
// entered.
fs::path Clip() {
    return fs::path(ZARVO_GENERATED_FIXTURES_DIR) / "clip_320x180_25fps_4s.mp4";
}

// Fixture for the panel that belongs to the scene. Open() is left to the tests instead of SetUp(),
// because stored options and extra videos have to be in place before the scene loads and fills its
// panel.
class OptionsPanel : public MoszelMenuEnv {
  protected:
    // Enters the scene, presses the menu's button as a player would, and gives the panel one frame
    // to appear. The flag checked at the end is the one the service's dialog uses too.
    void Open() {
        Enter();
        options = engine::FindFirst<VDOptionsPanel>();
        ASSERT_TRUE(options);
        ASSERT_TRUE(Press("OptionsButton"));
        h.RunFrames(1);
        ASSERT_TRUE(uit::Find("MZOptionsPanel"));
        EXPECT_TRUE(VDOptionsdialog::ShowingDialog);
    }
    // More videos of the same clip in the library, the last added first.
    void AddVideos(std::initializer_list<const char*> names) {
        for (const char* name : names)
            MZVidList::Current().AddVid(
                std::make_shared<MZVid>(Clip().string(), name, "", MZVidType::Normal));
    }
    // A fresh copy at each call; rows can move after a choice, so an index is good only for the
    // list as it is now.
    std::vector<std::string> Rows() const {
        return options->FilesComboControl->myListView->items();
    }
    // The item's name holds its row and its present text, so the text is looked up at the moment
    // of the press.
    bool PickRow(int row) {
        return Press(("FilesListview/Item " + std::to_string(row) + ": " + Rows().at(row)).c_str());
    }

    VDOptionsPanel* options = nullptr;
    engine::testing::LogCapture log;
};

// Needs no scene, since the rule is a static function of two numbers.
TEST(OptionsSizeRule, TheOtherSideKeepsTheTileCountWithin6To200) {
    struct Case {
        // current is the side just moved, which stays; other is the opposite side, and expected is
        // what it becomes.
        int current, other, expected;
    };
    // Over 200 tiles the other side shrinks: 10 x 30 is 300, so 200 / 10 = 20. Below 6 it grows: 2
    // x 2 is 4, so 6 / 2 = 3. A count within the limits, such as 4 x 4, or 3 x 2 with exactly 6,
    // leaves it alone.
    for (const Case& c : {Case{10, 30, 20}, Case{2, 2, 3}, Case{1, 5, 6}, Case{5, 1, 1},
                          Case{4, 4, 4}, Case{20, 20, 10}, Case{3, 2, 2}, Case{1, 1, 6}}) {
        SCOPED_TRACE(std::to_string(c.current) + " x " + std::to_string(c.other));
        EXPECT_EQ(VDOptionsPanel::ReturnAltGridSize(c.current, c.other), c.expected);
    }
}

// The same rule through the real sliders, where moving one has to change the other one's value and
// its text.
TEST_F(OptionsPanel, TheSlidersApplyTheSizeRuleToEachOther) {
    Open();
    ASSERT_TRUE(uit::MoveSlider("YSizeSLDR", 2));
    ASSERT_TRUE(uit::MoveSlider("XSizeSLDR", 2));
    EXPECT_EQ(options->YSizeSLDR->value(), 3) << "2 x 2 is too few tiles";
    EXPECT_EQ(uit::TextOf("YValueTxt"), "3");
    // Y is 3 from the step before, and 1 x 3 is too few tiles, so Y rises to 6.
    ASSERT_TRUE(uit::MoveSlider("XSizeSLDR", 1));
    EXPECT_EQ(options->YSizeSLDR->value(), 6);
    // With X at 1 this is 20 tiles and allowed. The next move makes it 15 x 20 = 300, and Y is cut
    // to the whole part of 200 / 15, which gives 195 tiles.
    ASSERT_TRUE(uit::MoveSlider("YSizeSLDR", 20));
    ASSERT_TRUE(uit::MoveSlider("XSizeSLDR", 15));
    EXPECT_EQ(options->YSizeSLDR->value(), 13) << "200 / 15";
    EXPECT_EQ(uit::TextOf("XValueTxt"), "15");
}

// A full round trip: store to controls, controls back to options, then changed controls into a new
// puzzle and the store.
TEST_F(OptionsPanel, StoredOptionsFillTheControlsAndTheControlsMakeTheNextPuzzle) {
    MZGameProperties stored;
    stored.GameType = 0;
    stored.Pattern = true;
    stored.XSize = 4;
    stored.YSize = 5;
    stored.Borders = true;
    stored.FillScreen = true;
    stored.iYouTubeVidQual = 3;
    // Saved before Open(), because the scene's panel takes its values when the scene is entered.
    MZGamePropertiesStore::Save(stored);
    Open();
    EXPECT_EQ(options->XSizeSLDR->value(), 4);
    EXPECT_EQ(options->YSizeSLDR->value(), 5);
    EXPECT_EQ(uit::TextOf("XValueTxt"), "4");
    EXPECT_EQ(options->GameTypeComboControl->GetSelectedIndex(), 4) << "the pattern jigsaw";
    EXPECT_TRUE(options->BordersTog->isOn());
    EXPECT_FALSE(options->CornersTog->isOn());
    EXPECT_TRUE(options->FillScreenTog->isOn());
    EXPECT_EQ(uit::TextOf("YTQTxt"), "UHD1440");
    EXPECT_EQ(options->GameTypeComboControl->myListView->items(), GameTypeTexts());
    EXPECT_FALSE(uit::Find("CamTog0")) << "no camera outside a camera game";
    const MZGameProperties read = options->GetGameProperties();
    // Row 4 is no game type of its own: it must read back as type 0 with Pattern set.
    EXPECT_EQ(read.GameType, 0);
    EXPECT_TRUE(read.Pattern);

    // Each control changes what the next puzzle is made of, and some act at once.
    ASSERT_TRUE(uit::MoveSlider("XSizeSLDR", 6));
    ASSERT_TRUE(uit::MoveSlider("YSizeSLDR", 3));
    ASSERT_TRUE(Press("GameTypeListview/Item 2: 3) Traditional"));
    ASSERT_TRUE(uit::SetToggle("BordersTog", false));
    ASSERT_TRUE(uit::SetToggle("CornersTog", true));
    // Checked before New Game is pressed, so these effects come from the toggles alone.
    EXPECT_TRUE(menu->ELC->pCorners) << "the corner lines follow the toggle at once";
    EXPECT_FALSE(menu->ELC->pBorders);
    ASSERT_TRUE(uit::SetToggle("FillScreenTog", false));
    EXPECT_FALSE(menu->VC->CurrentVC()->fillScreen()) << "the player's fill mode at once";
    ASSERT_TRUE(uit::MoveSlider("YTQSLDR", 1));
    EXPECT_EQ(uit::TextOf("YTQTxt"), "HD");
    // Beyond the label, the slider's value must reach the video control, which holds the quality
    // in use.
    EXPECT_EQ(menu->VC->CurrentYTQ, 1);

    ASSERT_TRUE(Press("OptionsNewGameButton"));
    EXPECT_FALSE(uit::Find("MZOptionsPanel"));
    // The panel is gone at once, but the puzzle opens only after some frames, so the clock runs
    // until it has.
    ASSERT_TRUE(h.RunUntil([&] { return menu->GameOpen; }, 5));
    EXPECT_FALSE(VDOptionsdialog::ShowingDialog);
    EXPECT_EQ(grid->TileCount(), 18);
    EXPECT_EQ(grid->MZGP.GameType, 2);
    EXPECT_EQ(grid->ActiveInput, MZGridProperties::GridInput::TradEasy);
    // The values checked below differ from those saved at the start (4 x 5 became 6 x 3, quality 3
    // became 1), so an option that was not saved again shows up.
    const MZGameProperties last = MZGamePropertiesStore::GetLastGameSettings();
    EXPECT_EQ(last.XSize, 6);
    EXPECT_EQ(last.YSize, 3);
    EXPECT_EQ(last.GameType, 2);
    EXPECT_FALSE(last.Pattern);
    EXPECT_FALSE(last.Borders);
    EXPECT_TRUE(last.Corners);
    EXPECT_FALSE(last.FillScreen);
    EXPECT_EQ(last.iYouTubeVidQual, 1);
}

TEST_F(OptionsPanel, ChoosingAVideoMovesItFirstAndPlaysIt) {
    AddVideos({"beach", "city"});
    Open();
    // The two videos added before the scene was entered follow its own clip, the later one ahead
    // of the earlier.
    ASSERT_EQ(Rows(), (std::vector<std::string>{"clip", "city", "beach"}));
    // The raw stored text, kept to prove that choosing the first row writes nothing: it is in
    // front already, so there is no new order to save.
    const std::string before = engine::Prefs::GetString(MZVidList::kSettingKey, "");

    // The first row: played, nothing stored.
    ASSERT_TRUE(PickRow(0));
    EXPECT_EQ(engine::Prefs::GetString(MZVidList::kSettingKey, ""), before);
    EXPECT_FALSE(uit::Find("MZOptionsPanel")) << "the panel makes way for the video";
    ASSERT_TRUE(
        h.RunUntil([&] { return controller->Initialised == GMProgressStatus::Finished; }, 10));
    EXPECT_EQ(controller->CurrentMZVid->Name, "clip");

    // The third row: first in the library, which is stored, and in the list.
    ASSERT_TRUE(Press("OptionsButton"));
    h.RunFrames(1);
    ASSERT_TRUE(PickRow(2));
    // Only the chosen row moves; clip and city keep their order behind it.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"beach", "clip", "city"}));
    EXPECT_EQ(MZVidList::GetLastVidFileListSettings()->VidList.front()->Name, "beach");
    EXPECT_EQ(uit::TextOf("PlayRandomButton/Text"), "> 1");
    ASSERT_TRUE(
        h.RunUntil([&] { return controller->Initialised == GMProgressStatus::Finished; }, 10));
    EXPECT_EQ(controller->CurrentMZVid->Name, "beach");
    // The current game must point at the very same video object, not at a copy with the same name.
    EXPECT_EQ(App::CG->MV, controller->CurrentMZVid);

    // A new puzzle takes the chosen video's id.
    EXPECT_EQ(options->GetGameProperties().LevelCode,
              std::to_string(MZVidList::Current().VidList.front()->ID));
}

TEST_F(OptionsPanel, NewIconTakesThePlayingVideosPictureNow) {
    Open();
    auto video = MZVidList::Current().VidList.front();
    // The first icon has to be finished before the button is pressed, or its late arrival could
    // pass for the new one.
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return video->HasIcon; }, 5)) << "the first icon";
    // Lets the video play on, so that the new picture is taken at another time than the first; the
    // changed IconSnapTime is how the test recognises it.
    h.RunFor(1.3);
    const float first = video->IconSnapTime;
    ASSERT_TRUE(Press("NewThumbnailButton"));
    ASSERT_TRUE(h.RunUntilWorkDone([&] { return video->IconSnapTime != first; }, 5));
    EXPECT_TRUE(VidDownLoadManager::InList(video->IconCode() + ".jpg"));
    // Read from the store and not from memory, to show that the icon's state was saved.
    EXPECT_TRUE(MZVidList::GetLastVidFileListSettings()->VidList.front()->HasIcon);
}

TEST_F(OptionsPanel, SeveralChosenVideosPlayInTurnInTheOrderChosen) {
    AddVideos({"beach", "city", "lake"});
    Open();
    ASSERT_TRUE(uit::SetToggle("MultiVidSelect", true));
    // Picked as 3, 0, 2 on purpose: a player that followed the list's order instead of the choice
    // would fail.
    ASSERT_TRUE(PickRow(3));
    ASSERT_TRUE(PickRow(0));
    ASSERT_TRUE(PickRow(2));
    EXPECT_EQ(uit::TextOf("PlayRandomButton/Text"), "> 3");
    EXPECT_TRUE(uit::Find("MZOptionsPanel")) << "choosing several plays nothing yet";
    // Choosing several leaves the rows where they are, so the same indexes still name the chosen
    // videos.
    const std::vector<std::string> chosen{Rows()[3], Rows()[0], Rows()[2]};

    ASSERT_TRUE(Press("PlaySelectedButton"));
    ASSERT_TRUE(controller->CurrentMZVCL);
    std::vector<std::string> played;
    for (const MZVid& v : controller->CurrentMZVCL->VidClipList)
        played.push_back(v.Name);
    // Names are compared in sequence, so both the selection and its order are checked.
    EXPECT_EQ(played, chosen);
    EXPECT_FALSE(controller->CurrentMZVCL->Random);

    // Random stretches: the typed length, or the default for text that is not a number.
    struct Case {
        const char* typed;
        float seconds;
    };
    // A number is taken as typed, 2.5 giving 2.5; "abc" and the empty text both fall back to the
    // default length.
    for (const Case& c : {Case{"2.5", 2.5f}, Case{"abc", VDOptionsPanel::kDefaultRandLengthSecs},
                          Case{"", VDOptionsPanel::kDefaultRandLengthSecs}}) {
        SCOPED_TRACE(c.typed);
        // Playing closes the panel, so it is opened again for each text. The three videos chosen
        // earlier stay chosen, as the clip count below shows.
        ASSERT_TRUE(Press("OptionsButton"));
        h.RunFrames(1);
        options->RandLengthSecs->SetText(c.typed);
        ASSERT_TRUE(Press("PlayRandomButton"));
        ASSERT_TRUE(controller->CurrentMZVCL->Random);
        EXPECT_FLOAT_EQ(controller->CurrentMZVCL->ClipLength, c.seconds);
        EXPECT_EQ(controller->CurrentMZVCL->VidClipList.size(), 3u);
    }
    ASSERT_TRUE(
        h.RunUntil([&] { return controller->Initialised == GMProgressStatus::Finished; }, 10));

    // Codes the library no longer holds are skipped; none left plays nothing.
    const std::string held = std::to_string(MZVidList::Current().VidList[0]->ID);
    // Of the empty code, an id the library does not hold and a real one, only the last finds a
    // video.
    EXPECT_EQ(options->GetMZVidFromCodes(std::vector<std::string>{"", "999", held}).size(), 1u);
    EXPECT_TRUE(options->GetMZVidFromCodes(std::nullopt).empty());
}

TEST_F(OptionsPanel, ClearingTheListEmptiesTheLibraryForGood) {
    AddVideos({"beach", "city"});
    Open();
    // Remembered before clearing, to compare with the id handed out afterwards.
    const int lastId = MZVidList::Current().LastID;
    ASSERT_EQ(Rows().size(), 3u);
    ASSERT_TRUE(Press("ClearVideosButton"));
    EXPECT_TRUE(Rows().empty());
    // The list must be emptied in the shared object itself; a holder left with the old entries
    // would write them back at its next save.
    EXPECT_TRUE(App::MVL->VidList.empty()) << "the library every holder shares";
    EXPECT_TRUE(MZVidList::GetLastVidFileListSettings()->VidList.empty());

    // A later save from anywhere (here the library's own, as the clip players do) and a new
    // video: the old entries never come back, and ids are not handed out twice.
    App::MVL->Save();
    EXPECT_TRUE(MZVidList::GetLastVidFileListSettings()->VidList.empty());
    auto added = std::make_shared<MZVid>(Clip().string(), "new", "", MZVidType::Normal);
    options->AddVidClip(added);
    const auto stored = MZVidList::GetLastVidFileListSettings();
    ASSERT_EQ(stored->VidList.size(), 1u);
    EXPECT_EQ(stored->VidList.front()->Name, "new");
    // The id counter survives the clearing. Starting again from the beginning could give a new
    // video the id that an older stored game refers to.
    EXPECT_GT(added->ID, lastId);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"new"}));
}

TEST_F(OptionsPanel, FindVideosScansTheVideoFolderAndTheUsualFoldersOfHome) {
    const fs::path home = h.dataDir() / "home";
    // Points the scan at a folder inside the test's data, so the result does not depend on the
    // machine's real home.
    LocalFilePicker::Home = home;
    // Makes the missing folders and a file of a single character; the scan has only the name to go
    // by, as there is no video inside.
    auto put = [](const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    };
    put(home / "top.mp4");
    put(home / "Videos" / "b.mov");
    put(home / "Videos" / "a.mp4");
    // The upper-case extension must count as a video too. The three files after it must not be
    // found: a text file, a folder that is not searched, and a subfolder of one that is.
    put(home / "Downloads" / "c.MP4");
    put(home / "Documents" / "notes.txt");
    put(home / "Music" / "elsewhere.mp4");
    put(home / "Videos" / "deeper" / "d.mp4");
    Open();
    const fs::path own = engine::Paths::DataDir() / "MoszelVids";
    EXPECT_TRUE(fs::is_directory(own)) << "the panel's own folder is made at its first frame";
    // Written after Open(), which is when the panel has made this folder.
    put(own / "mine.mp4");

    ASSERT_TRUE(Press("ImportButton"));
    std::vector<std::string> names;
    const auto stored = MZVidList::GetLastVidFileListSettings();
    for (const auto& v : stored->VidList)
        names.push_back(v->Name);
    // New videos go behind the existing clip: the panel's own folder first, then home itself,
    // Downloads and Videos. Within Videos they are sorted by name, as b.mov was written before
    // a.mp4.
    EXPECT_EQ(names,
              (std::vector<std::string>{"clip", "mine.mp4", "top.mp4", "c.MP4", "a.mp4", "b.mov"}));
    EXPECT_EQ(Rows().size(), names.size()) << "the list is refilled";
    EXPECT_EQ(MZVidList::Current().VidList.back()->FullFilePath,
              (home / "Videos" / "b.mov").string());

    // A second scan adds nothing; a home that is not there is skipped.
    ASSERT_TRUE(Press("ImportButton"));
    // Files already in the library are recognised, so the count stays at six.
    EXPECT_EQ(MZVidList::Current().VidList.size(), names.size());
    LocalFilePicker::Home = h.dataDir() / "nobody";
    // Called directly this time; a missing home must neither throw nor remove what was found
    // before.
    options->ImportMovies();
    EXPECT_EQ(MZVidList::Current().VidList.size(), names.size());
}

}  // namespace
}  // namespace moszel_test
