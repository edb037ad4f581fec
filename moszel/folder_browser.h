#pragma once
// The picker dialog of this desktop: an interface panel over everything that lists one
// folder at a time (sub-folders first, in brackets, then the files of the asked endings, hidden
// entries left out), a page at a time. A folder row opens it, "Up" goes to the parent; a file row
// selects the file and "Choose" hands it back; in folder mode "Choose" hands back the folder
// shown. "Cancel" hands back nothing. A folder that cannot be read says so and keeps the
// last one shown.
#include "engine/core/behaviour.h"
#include "engine/ui/label.h"
#include "engine/ui/list_view.h"
#include "moszel/local_file_picker.h"

#include <filesystem>
#include <string>
#include <vector>

class FolderBrowserDialog : public engine::Behaviour {
  public:
    static constexpr int kPageRows = 12;
    static constexpr const char* kCanvasName = "FolderBrowserCanvas";

    engine::Ref<engine::ui::Label> TitleText, PathText, ErrorText, PageText;
    engine::Ref<engine::ui::ListView> Entries;

    // Builds the dialog on its own canvas over the others and shows the request's folder.
    static FolderBrowserDialog* Open(const FilePickRequest& request, bool folders,
                                     LocalFilePicker::Result done);

    const std::filesystem::path& Folder() const { return folder_; }
    // False (with the reason shown) when the folder cannot be read; the old one stays.
    bool Show(const std::filesystem::path& folder);
    void Up();
    void NextPage();
    void PreviousPage();
    void Choose();
    void Cancel();

  private:
    struct Entry {
        std::string name;
        bool folder = false;
    };
    void ShowPage();
    void Picked(int row);
    void Finish(std::optional<std::string> path);

    std::filesystem::path folder_;
    std::vector<Entry> entries_;
    std::vector<std::string> endings_;
    bool folders_ = false;
    int page_ = 0;
    std::string chosenFile_;
    LocalFilePicker::Result done_;
};

class FolderBrowser : public LocalFilePicker {
  public:
    void PickFile(const FilePickRequest& request, Result done) override;
    void PickFolder(const FilePickRequest& request, Result done) override;
};
