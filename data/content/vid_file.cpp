/*
 * Works out a video's web address and local name, and decides on construction where it plays from:
 * a source that is not on the web, the cache, a download into the cache or straight from the web.
 * Init makes that choice once and sets PlayFileName and Status; when it starts a loader, GetStatus
 * follows the loader from then on.
 */
#include "data/content/vid_file.h"

#include "core/app/app.h"
#include "core/menu_system/menu_system.h"
#include "core/zrf/zrf_file_names.h"
#include "core/zrf/zrf_paths.h"
#include "data/content/plain_name.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/log.h"

namespace {

// The search goes on after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// "//" repeatedly, so that "///" also ends as "/".
std::string CollapseSlashes(std::string s) {
    for (std::size_t at = s.find("//"); at != std::string::npos; at = s.find("//", at))
        s.erase(at, 1);
    return s;
}

}  // namespace

VidFile::VidFile(std::string LevelCode_, bool DownLoadVidFiles, bool DownLoadAssetFiles_,
                 int VersionNo_, int Moviequality_, bool DoNotDelete_)
    : Moviequality(Moviequality_ + App::CSI->MovieQualIndexOffSet),
      DownLoadAssetFiles(DownLoadAssetFiles_),
      DoNotDelete(DoNotDelete_) {
    LevelCode = std::move(LevelCode_);
    VersionNo = VersionNo_;
    // Comes last because Init builds its names from the level code, quality and version set above.
    Init(DownLoadVidFiles);
}

// Turns "a b\c" into "a%20b/c". The "//" after "http:" is shortened as well, so the web addresses
// built here go through FixHTTPFileName afterwards.
std::string VidFile::FixFileName(std::string s) {
    s = ReplaceAll(std::move(s), " ", "%20");
    s = ReplaceAll(std::move(s), "\\", "/");
    return CollapseSlashes(std::move(s));
}

std::string VidFile::VidFileName() const {
    return ZRF::X::VideoFileName(LevelCode, Moviequality, VersionNo);
}

std::string VidFile::AssetFileName() const {
    return ZRF::X::AssetPrefix() + ZRF::X::BaseVideoFileName(LevelCode, Moviequality, VersionNo);
}

std::string VidFile::FileName() const {
    // Init can clear DownLoadAssetFiles, so the name may differ before and after it.
    return DownLoadAssetFiles && !OverrideWithDownLoadVidFile ? AssetFileName() : VidFileName();
}

std::string VidFile::WebPath() const {
    std::string folder = App::MS ? App::MS->ReturnWebLevelPath(LevelCode) : std::string();
    return ZRF::X::FixHTTPFileName(FixFileName(std::move(folder)));
}

bool VidFile::IsWebSource() const {
    return ZRF::X::IsWebSource(WebPath());
}

std::string VidFile::WebFile() const {
    std::string file = WebPath() + "/" + FileName();
    if (IsWebSource())
        return ZRF::X::FixHTTPFileName(FixFileName(std::move(file)));
    // A source that is not on the web is opened by path, so the "%20" that WebPath put in becomes
    // a space again.
    file = CollapseSlashes(ReplaceAll(std::move(file), "\\", "/"));
    return ReplaceAll(std::move(file), "%20", " ");
}

std::string VidFile::WebVideoFile() const {
    return ZRF::X::FixHTTPFileName(FixFileName(WebPath() + "/" + VidFileName()));
}

std::string VidFile::LocalFile() const {
    return ReplaceAll(FixFileName(VidDownLoadManager::CacheDirectory() + FileName()), "%20", " ");
}

void VidFile::Init(bool DownLoadVidFiles) {
    // The names come from downloaded codes: one that could leave its folder is never used.
    if (!content::IsPlainName(FileName())) {
        Status = enumLoadStatus::Failed;
        ErrMessage = "Video name refused: " + FileName();
        engine::Log::Error("VidFile: {}", ErrMessage);
        return;
    }
    // No folder (no menu system, or one refused for leaving its root) must not turn into a
    // path at the file-system root.
    if (WebPath().empty()) {
        Status = enumLoadStatus::Failed;
        ErrMessage = "Video folder refused or unknown for " + LevelCode;
        engine::Log::Error("VidFile: {}", ErrMessage);
        return;
    }
    PlayFileName = LocalFile();
    Status = enumLoadStatus::Ready;
    if (!IsWebSource()) {
        // Cleared before WebFile is called, so that the path names the plain video and not the
        // asset file.
        DownLoadAssetFiles = false;
        PlayFileName = WebFile();
        return;
    }
    // Finding the file also renews its last use, which keeps it longer in the cache's size trim.
    if (VidDownLoadManager::VideoCached(FileName(), VersionNo, true)) {
        InCache = true;
        return;
    }
    if (DownLoadVidFiles) {
        VL =
            std::make_shared<VidLoad>(WebFile(), LocalFile(), VersionNo, Moviequality, DoNotDelete);
        Status = enumLoadStatus::Loading;
        return;
    }
    // Not cached and no download wanted: the plain video is played from its web address, even if
    // asset files were asked for.
    PlayFileName = WebVideoFile();
    DownLoadAssetFiles = false;
}

enumLoadStatus VidFile::GetStatus() const {
    return VL ? VL->Status : Status;
}

float VidFile::Progress() {
    if (Status == enumLoadStatus::Ready)
        iProgress = 100;
    else if (Status == enumLoadStatus::Loading)
        iProgress = static_cast<float>(VL ? VL->Progress() : 0);
    else
        iProgress = 10;
    return iProgress;
}
