#pragma once
// The local file and folder pickers of the video-grid game. The game asks the installed
// picker for one file (of some endings) or one folder and gets the chosen path, or none when
// the player cancels. By default the picker is FolderBrowser, an interface dialog that walks
// the folders from the user's videos folder (or home); tests install a scripted one.
#include "engine/core/class_state.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// HOME, or "/" when it is not set.
std::filesystem::path UserHomeFolder();

struct FilePickRequest {
    std::string title;
    // Where browsing starts; empty: LocalFilePicker::StartFolder().
    std::filesystem::path start;
    // File endings offered, lower case with the dot (".mp4"); empty: every file.
    std::vector<std::string> endings;
};

class LocalFilePicker {
  public:
    // The chosen path, or none when the player cancelled.
    using Result = std::function<void(std::optional<std::string>)>;

    virtual ~LocalFilePicker() = default;
    virtual void PickFile(const FilePickRequest& request, Result done) = 0;
    virtual void PickFolder(const FilePickRequest& request, Result done) = 0;

    // The installed picker; the folder browser unless another was installed.
    static LocalFilePicker& Current();
    // Null puts the folder browser back.
    static void Use(std::shared_ptr<LocalFilePicker> picker);

    // The user's home (from HOME); a setting so tests and other machines can point it.
    static inline std::filesystem::path Home = engine::ClassWide(Home, &UserHomeFolder);
    // The user's videos folder (the desktop's XDG_VIDEOS_DIR, else Home/Videos) when it
    // exists, otherwise Home.
    static std::filesystem::path StartFolder();
    // Whether a path ends in one of the endings (case-insensitive); any path for none.
    static bool HasEnding(const std::string& path, const std::vector<std::string>& endings);
};

// The endings the video-grid game treats as videos ("video/*").
const std::vector<std::string>& VideoFileEndings();
