// VDOptionsPanel: the panel's video folder and the scan of the usual folders for videos.
#include "core/app/app.h"
#include "core/zrf/zrf_paths.h"
#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "moszel/local_file_picker.h"
#include "moszel/mz_vid_list.h"
#include "moszel/vd_options_panel.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string Slashes(std::string path) {
    std::ranges::replace(path, '\\', '/');
    return path;
}

// The folder whose usual sub-folders hold the player's videos, ending in "/".
std::string MovieRoot() {
    const std::string data = Slashes(engine::Paths::DataDir().string());
    switch (engine::Device::platform()) {
        case engine::RuntimePlatform::Android:
            // A data path of "/x/Android/data/y" gives "/x/", the part before "Android/".
            if (auto at = data.find("Android/"); at != std::string::npos)
                return data.substr(0, at);
            break;
        case engine::RuntimePlatform::WindowsPlayer:
        case engine::RuntimePlatform::WindowsEditor:
            // The 7 steps over "/Users/" to the user's name: "C:/Users/me/AppData/z" gives
            // "C:/Users/me/". If either search fails, the data folder itself is the root.
            if (auto users = data.find("/Users/"); users != std::string::npos)
                if (auto end = data.find('/', users + 7); end != std::string::npos)
                    return data.substr(0, end + 1);
            break;
        case engine::RuntimePlatform::LinuxPlayer:
        case engine::RuntimePlatform::LinuxEditor:
            // The data folder lies deep in the home's hidden folders; the videos are in home.
            return Slashes(LocalFilePicker::Home.string()) + "/";
        default:
            break;
    }
    return data + "/";
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes of non-ASCII names can be.
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string VDOptionsPanel::CacheDirectory() const {
    return engine::Paths::DataDir().string() + "/" + VidDirName + "/";
}

void VDOptionsPanel::CheckCacheDir() {
    if (engine::Device::isWebPlayer())
        return;
    const std::string dir = Slashes(CacheDirectory());
    std::error_code ec;
    // create_directories also returns false without an error when the folder already exists, so
    // only a set ec is logged.
    if (!fs::exists(dir, ec) && !fs::create_directories(dir, ec) && ec)
        engine::Log::Warning("cannot make the video folder {}: {}", dir, ec.message());
}

// The panel's own folder comes first, then the usual ones; the file list is refilled once at the
// end, not per folder.
void VDOptionsPanel::ImportMovies() {
    FindMoviesInDir(CacheDirectory());
    FindMovies(MovieRoot());
    RefreshFileCombo();
}

void VDOptionsPanel::FindMovies(const std::string& RootDirectory) {
    engine::Log::Info("FindMovies {}", RootDirectory);
    std::error_code ec;
    if (!fs::is_directory(RootDirectory, ec))
        return;
    FindMoviesInDir(RootDirectory);
    // The names are appended directly, so RootDirectory must end in "/", as MovieRoot's result
    // does. Folders that do not exist are passed over by FindMoviesInDir.
    for (const char* sub : {"Download", "Downloads", "Movies", "Videos", "Documents"})
        FindMoviesInDir(RootDirectory + sub);
}

void VDOptionsPanel::FindMoviesInDir(const std::string& CacheDirectory) {
    engine::Log::Info("FindMoviesInDir {}", CacheDirectory);
    std::error_code ec;
    if (!fs::is_directory(CacheDirectory, ec))
        return;
    engine::Log::Info("FindMoviesInDir FOUND @@@@@@@@@@@@@ {}", CacheDirectory);
    if (!MZVL) {
        // Called for its effect before App::MVL is read; the result is not needed here.
        MZVidList::Current();
        MZVL = App::MVL;
    }
    // The folder's files once, in name order (the system gives no order).
    std::vector<std::string> files;
    // Looks at this folder alone, without its sub-folders. The error_code forms keep an unreadable
    // folder from throwing.
    fs::directory_iterator it(CacheDirectory, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // Its own error code, so that one entry whose type cannot be read is skipped without
        // ending the loop through ec.
        std::error_code kind;
        if (it->is_regular_file(kind))
            files.push_back(Slashes(it->path().string()));
    }
    // A listing that broke off is only logged; the files gathered up to then are still added.
    if (ec)
        engine::Log::Warning("FindMoviesInDir cannot read {}: {}", CacheDirectory, ec.message());
    std::ranges::sort(files);
    // The ending is the outer loop, so every .mp4 is added before the first .mov: "a.mov" and
    // "b.mp4" go in as b, then a. Case is ignored for the test only; AddVid gets the path as it
    // is.
    for (const char* ending : {".mp4", ".mov"})
        for (const std::string& path : files)
            if (Lower(ZRF::X::RemoveFilePath(path)).ends_with(ending)) {
                engine::Log::Info("FindMoviesInDir {}", path);
                MZVL->AddVid(path);
            }
}
