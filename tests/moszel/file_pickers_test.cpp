// The local pickers: the folder browser dialog walked through its rows (a picked file, a
// cancel, a folder that cannot be read, a folder choice), where browsing starts, the picker
// check's answers through a scripted picker, and the gallery that only gives videos.
#include "engine/testing/harness.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/testing.h"
#include "moszel/device_gallery_picker.h"
#include "moszel/folder_browser.h"
#include "moszel/local_file_picker.h"
#include "moszel/test_file_dialog.h"
#include "tests/moszel/scripted_file_picker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace moszel_test {
namespace {

namespace fs = std::filesystem;
namespace uit = engine::ui::testing;

// Fixture with a home folder of its own in the harness's data folder. Its Videos folder holds one
// entry for each rule of the listing: two video endings, one in capitals, another ending, a hidden
// file and a subfolder. The files are not real videos, as the tests judge them by name.
class FilePickers : public ::testing::Test {
  protected:
    FilePickers() {
        // Home is static and decides where browsing starts, so it is pointed at the test's folder
        // before a picker opens.
        LocalFilePicker::Home = home;
        Put(home / "Videos" / "clip.mp4");
        Put(home / "Videos" / "Beach.MOV");
        Put(home / "Videos" / "notes.txt");
        Put(home / "Videos" / ".hidden.mp4");
        Put(home / "Videos" / "Holiday" / "day_one.mp4");
        h.RunFrames(1);
    }
    static void Put(const fs::path& file) {
        // Creates the parents too, since an output stream makes the file but no folder.
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }
    // Opens the browser through the installed picker and keeps what it answers.
    FolderBrowserDialog* Browse(bool folders, std::vector<std::string> endings = {}) {
        // The empty middle field is the start folder. Leaving it out makes the browser choose one
        // itself, here Videos.
        FilePickRequest request{"Select a video", {}, std::move(endings)};
        // The answer may come many frames later, so it is kept in the fixture. The flag is needed
        // next to it, because a cancel also leaves the answer empty.
        auto done = [this](std::optional<std::string> path) {
            answered = true;
            answer = std::move(path);
        };
        if (folders)
            LocalFilePicker::Current().PickFolder(request, done);
        else
            LocalFilePicker::Current().PickFile(request, done);
        h.RunFrames(1);
        return engine::FindFirst<FolderBrowserDialog>();
    }
    // Needs an open dialog, as the result of the search is used unchecked.
    std::vector<std::string> Rows() const {
        return engine::FindFirst<FolderBrowserDialog>()->Entries->items();
    }
    // Taps the row, a frame after the list was last filled, as a player would.
    bool Row(const std::string& text) {
        // A tap on a folder refills the list, and the new rows can be pressed only after a frame.
        // A row's name holds its number and text, such as "Item 2: clip.mp4", so the number is
        // looked up first.
        h.RunFrames(1);
        const auto rows = Rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == text)
                return uit::Press("FolderBrowser/Entries/Item " + std::to_string(i) + ": " + text);
        return false;
    }
    bool Closed() {
        // The canvas is looked for a frame later, when the closing has taken effect.
        h.RunFrames(1);
        return !uit::Find(FolderBrowserDialog::kCanvasName);
    }

    engine::testing::Harness h;
    // Uses h, so it must stay declared after it: members are built in the order of their
    // declaration.
    fs::path home = h.dataDir() / "home";
    bool answered = false;
    std::optional<std::string> answer;
    engine::testing::LogCapture log;
};

TEST_F(FilePickers, TheBrowserStartsInTheVideosFolderAndHandsBackAPickedFile) {
    FolderBrowserDialog* dialog = Browse(false, VideoFileEndings());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Folder(), home / "Videos");
    EXPECT_EQ(uit::TextOf("FolderBrowser/TitleText"), "Select a video");
    // Beach.MOV is listed although its ending is in capitals, so the browser compares endings
    // without regard to case.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"[Holiday]", "Beach.MOV", "clip.mp4"}))
        << "folders first; other endings and hidden files left out";

    // Into a folder and back up; Choose wants a file first.
    ASSERT_TRUE(Row("[Holiday]"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"day_one.mp4"}));
    // Nothing is picked in this folder yet, so the dialog stays open and gives a hint instead of
    // an answer.
    ASSERT_TRUE(uit::Press("FolderBrowser/ChooseButton"));
    EXPECT_FALSE(answered);
    EXPECT_EQ(uit::TextOf("FolderBrowser/ErrorText"), "Pick a file first");
    ASSERT_TRUE(uit::Press("FolderBrowser/UpButton"));
    EXPECT_EQ(dialog->Folder(), home / "Videos");
    // Tapping a file only marks it; the answer comes with Choose.
    ASSERT_TRUE(Row("clip.mp4"));
    ASSERT_TRUE(uit::Press("FolderBrowser/ChooseButton"));
    ASSERT_TRUE(answered);
    EXPECT_EQ(answer, (home / "Videos" / "clip.mp4").string());
    EXPECT_TRUE(Closed());
}

TEST_F(FilePickers, CancelHandsBackNothing) {
    ASSERT_TRUE(Browse(false));
    ASSERT_TRUE(uit::Press("FolderBrowser/CancelButton"));
    ASSERT_TRUE(answered);
    // Cancel does call back, with nothing in it, so a caller waiting for the picker is not left
    // hanging.
    EXPECT_EQ(answer, std::nullopt);
    EXPECT_TRUE(Closed());
}

TEST_F(FilePickers, AFolderThatCannotBeReadSaysSoAndKeepsTheLastOne) {
    FolderBrowserDialog* dialog = Browse(false);
    ASSERT_TRUE(dialog);
    // Gone between the listing and the tap, as a folder taken away or locked meanwhile.
    fs::remove_all(home / "Videos" / "Holiday");
    // The row is still there because the list dates from before the folder was removed. The failed
    // step must leave both the shown folder and the open dialog as they were.
    ASSERT_TRUE(Row("[Holiday]"));
    EXPECT_EQ(dialog->Folder(), home / "Videos");
    EXPECT_NE(uit::TextOf("FolderBrowser/ErrorText").find("This folder cannot be read"),
              std::string::npos);
    EXPECT_TRUE(log.Contains("cannot be read"));
    EXPECT_FALSE(answered);

    // Started in a folder that cannot be read: an empty list, from where Up still works.
    ASSERT_TRUE(uit::Press("FolderBrowser/CancelButton"));
    LocalFilePicker::Current().PickFile({"Select", home / "gone", {}}, [](auto) {});
    h.RunFrames(1);
    // Found anew, since the first dialog was cancelled and the old pointer belongs to it.
    dialog = engine::FindFirst<FolderBrowserDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(Rows().empty());
    ASSERT_TRUE(uit::Press("FolderBrowser/UpButton"));
    // Up goes by the path and not by the listing, so it leads from the missing folder to its
    // parent; the readable folder also clears the error.
    EXPECT_EQ(dialog->Folder(), home);
    EXPECT_EQ(uit::TextOf("FolderBrowser/ErrorText"), "");
}

TEST_F(FilePickers, AFolderPickHandsBackTheFolderShown) {
    FolderBrowserDialog* dialog = Browse(true);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"[Holiday]"})) << "folders only";
    ASSERT_TRUE(Row("[Holiday]"));
    // No row is marked here. For a folder pick the folder being shown is itself the choice, so
    // Choose answers at once where a file pick would ask for a file.
    ASSERT_TRUE(uit::Press("FolderBrowser/ChooseButton"));
    EXPECT_EQ(answer, (home / "Videos" / "Holiday").string());
}

TEST_F(FilePickers, LongFoldersArePaged) {
    // Numbers from 100 keep all names equally long, so the order by name is also the order by
    // number.
    for (int i = 0; i < FolderBrowserDialog::kPageRows + 3; ++i)
        Put(home / "Many" / ("v" + std::to_string(100 + i) + ".mp4"));
    LocalFilePicker::Current().PickFile({"Select", home / "Many", {}}, [](auto) {});
    h.RunFrames(1);
    EXPECT_EQ(Rows().size(), static_cast<std::size_t>(FolderBrowserDialog::kPageRows));
    EXPECT_EQ(uit::TextOf("FolderBrowser/PageText"), "1 / 2");
    ASSERT_TRUE(uit::Press("FolderBrowser/NextPageButton"));
    // The first page took v100 to v111, twelve rows, and the three files beyond it are left for
    // the second.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"v112.mp4", "v113.mp4", "v114.mp4"}));
    ASSERT_TRUE(uit::Press("FolderBrowser/NextPageButton"));
    EXPECT_EQ(uit::TextOf("FolderBrowser/PageText"), "2 / 2") << "no page past the last";
}

// Takes the choice of start folder through its steps: Videos in the home folder, then the folder
// named by the desktop's settings, and the home folder itself when neither exists.
TEST_F(FilePickers, BrowsingStartsInTheDesktopsVideosFolderOrHome) {
    EXPECT_EQ(LocalFilePicker::StartFolder(), home / "Videos");
    Put(home / "Films" / "a.mp4");
    // Written only to bring the .config folder into being, which the stream below needs.
    Put(home / ".config" / "placeholder");
    // The stream is a temporary, closed at the end of the statement, so the settings are on disk
    // before StartFolder() reads them. $HOME in the value stands for the picker's Home.
    std::ofstream(home / ".config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                       << "XDG_VIDEOS_DIR=\"$HOME/Films\"\n";
    EXPECT_EQ(LocalFilePicker::StartFolder(), home / "Films");
    // The settings still name Films after this, so a named folder counts only while it exists.
    fs::remove_all(home / "Films");
    fs::remove_all(home / "Videos");
    EXPECT_EQ(LocalFilePicker::StartFolder(), home);
}

// Runs the check against a picker that answers from a list. The answer is there when the call
// returns, so no frame is run between asking and reading the label.
TEST_F(FilePickers, ThePickerCheckShowsWhatCameBack) {
    auto picker = ScriptedFilePicker::Install();
    engine::Object* o = engine::Object::Create("Picker");
    auto* check = o->AddComponent<TestFileDialogPanel>();
    check->Info = engine::Object::Create("Info")->AddComponent<engine::ui::Label>();
    struct Case {
        const char* name;
        bool folder;
        std::optional<std::string> picked;
        std::string shown;
    };
    // Backslashes come out as slashes. A file needs a video ending in lower case, so clip.MP4
    // counts as a cancel here although the browser lists such names; an empty folder path counts
    // as one too.
    const Case cases[] = {
        {"a video file", false, "/v/clip.mp4", "Value: /v/clip.mp4"},
        {"backslashes", false, "C:\\v\\clip.mov", "Value: C:/v/clip.mov"},
        {"not a video", false, "/v/notes.txt", "Canceled"},
        {"upper-case ending", false, "/v/clip.MP4", "Canceled"},
        {"cancelled", false, std::nullopt, "Canceled"},
        {"a folder", true, "/v/holiday", "Value: /v/holiday"},
        {"an empty folder", true, "", "Canceled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that a text left from the case before cannot pass for this one.
        check->Info->text = "";
        picker->answers.push_back(c.picked);
        if (c.folder)
            check->ShowFolderPicker();
        else
            check->ShowFilePicker();
        EXPECT_EQ(check->Info->text, c.shown);
        EXPECT_EQ(picker->asked.back().folder, c.folder);
    }
    // The next picker starts where the last value was.
    picker->answers.push_back(std::nullopt);
    check->currentValue = (home / "Videos" / "clip.mp4").string();
    check->ShowFilePicker();
    // The last value is a file, so its folder is where the next picker opens.
    EXPECT_EQ(picker->asked.back().request.start, home / "Videos");
    picker->answers.push_back("/v/x.mp4");
    // Test() asks the picker as well and takes the next scripted answer, which it keeps and logs.
    check->Test();
    EXPECT_EQ(check->currentValue, "/v/x.mp4");
    EXPECT_TRUE(log.Contains("value: /v/x.mp4"));
}

TEST_F(FilePickers, TheGalleryGivesOnlyVideosAndSaysWhenItCannotLook) {
    auto picker = ScriptedFilePicker::Install();
    std::vector<std::optional<std::string>> got;
    // Every call back is added, so the list also shows how often the gallery answered.
    auto done = [&](std::optional<std::string> path) { got.push_back(path); };
    picker->answers = {"/v/clip.mp4", "/v/notes.txt", std::nullopt};
    // Granted means only that the gallery could look. The second answer is not a video and the
    // third is a cancel; both reach the caller as nothing.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(DeviceGalleryPicker::GetVideoFromGallery(done, "Select a video", "video/*"),
                  GalleryPermission::Granted);
    EXPECT_EQ(got,
              (std::vector<std::optional<std::string>>{"/v/clip.mp4", std::nullopt, std::nullopt}));
    EXPECT_EQ(picker->asked.front().request.start, home / "Videos");
    EXPECT_EQ(picker->asked.front().request.title, "Select a video");

    // No home to look in: denied with the reason, no picker and no answer (the caller says so
    // and goes on as after a cancel).
    LocalFilePicker::Home = h.dataDir() / "nobody";
    got.clear();
    std::string why;
    EXPECT_EQ(DeviceGalleryPicker::GetVideoFromGallery(done, "Select a video", "video/*", &why),
              GalleryPermission::Denied);
    EXPECT_TRUE(got.empty());
    EXPECT_NE(why.find((h.dataDir() / "nobody").string()), std::string::npos) << why;
    // Still the three requests from before: the refusal comes ahead of any picker.
    EXPECT_EQ(picker->asked.size(), 3u);
}

}  // namespace
}  // namespace moszel_test
