/*
 * Keeps the installed picker in one shared slot, and works out where browsing starts and which
 * files are offered. Use replaces the slot's content, and Current fills an empty slot with a
 * FolderBrowser, so callers need no set-up first. StartFolder joins the Home setting with the
 * desktop's configuration and falls back to Home when no videos folder is on disk.
 */
#include "moszel/local_file_picker.h"

#include "moszel/folder_browser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::shared_ptr<LocalFilePicker>& Installed() {
    static std::shared_ptr<LocalFilePicker> picker =
        engine::ClassWide(picker, std::shared_ptr<LocalFilePicker>());
    return picker;
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 have where char is signed.
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The desktop's videos folder from ~/.config/user-dirs.dirs (XDG_VIDEOS_DIR="$HOME/Videos").
std::optional<fs::path> XdgVideosFolder(const fs::path& home) {
    std::ifstream dirs(home / ".config" / "user-dirs.dirs");
    const std::string key = "XDG_VIDEOS_DIR=";
    for (std::string line; std::getline(dirs, line);) {
        if (!line.starts_with(key))
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // For "$HOME/Videos" the rest is "/Videos"; relative_path drops its slash, as joining an
        // absolute path would discard home.
        if (value.starts_with("$HOME"))
            return home / fs::path(value.substr(5)).relative_path();
        if (fs::path(value).is_absolute())
            return fs::path(value);
    }
    return std::nullopt;
}

}  // namespace

fs::path UserHomeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? fs::path(home) : fs::path("/");
}

LocalFilePicker& LocalFilePicker::Current() {
    auto& picker = Installed();
    if (!picker)
        picker = std::make_shared<FolderBrowser>();
    // The reference holds only while this picker stays installed: Use drops the slot's share in
    // it.
    return *picker;
}

void LocalFilePicker::Use(std::shared_ptr<LocalFilePicker> picker) {
    Installed() = std::move(picker);
}

fs::path LocalFilePicker::StartFolder() {
    std::error_code ec;
    // The error_code overload makes a missing or unreadable folder count as no directory instead
    // of throwing.
    for (const auto& candidate : {XdgVideosFolder(Home), std::optional<fs::path>(Home / "Videos")})
        if (candidate && fs::is_directory(*candidate, ec))
            return *candidate;
    return Home;
}

bool LocalFilePicker::HasEnding(const std::string& path, const std::vector<std::string>& endings) {
    if (endings.empty())
        return true;
    const std::string lower = Lower(path);
    return std::ranges::any_of(endings,
                               [&](const std::string& e) { return lower.ends_with(Lower(e)); });
}

const std::vector<std::string>& VideoFileEndings() {
    static const std::vector<std::string> endings{".mp4", ".mov", ".m4v",  ".mkv", ".webm",
                                                  ".avi", ".mpg", ".mpeg", ".ogv"};
    return endings;
}
