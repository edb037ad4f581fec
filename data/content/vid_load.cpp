#include "data/content/vid_load.h"

#include "core/app/app.h"
#include "core/settings/current_settings.h"
#include "core/zrf/zrf_paths.h"
#include "data/content/download_count.h"
#include "data/content/vid_down_load_manager.h"
#include "data/content/xml_functions.h"
#include "engine/core/async_file.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/web_request.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

VidLoad::VidLoad(std::string SourceFullFileName, std::string LocalFullFileName, int VersionNo_,
                 int Moviequality_, bool DoNotDelete_)
    : Moviequality(Moviequality_),
      DoNotDelete(DoNotDelete_),
      LocalFullFileName_(std::move(LocalFullFileName)),
      SourceFullFileName_(std::move(SourceFullFileName)) {
    VersionNo = VersionNo_;
    VidSource = enumLoadSource::Web;
}

void VidLoad::VidError(const std::string& sErrMessage, GMGameError GMErr) {
    ErrMessage = sErrMessage + " -- " + SourceFullFileName_;
    VidDownLoadError = GMErr;
    Status = enumLoadStatus::Failed;
}

int VidLoad::GuessFileSize(const std::string& /*FileName*/) const {
    return GuessFileSize(Moviequality - App::CSI->MovieQualIndexOffSet);
}

int VidLoad::GuessFileSize(int code) {
    switch (code) {
        case 1:
            return 5;
        case 3:
            return 7;
        case 5:
            return 11;
        case 7:
            return 20;
        case 9:
            return 80;
        case 11:
            return 10;
        case 13:
            return 12;
        case 15:
            return 20;
        case 17:
            return 40;
        case 19:
            return 100;
        default:
            return 20;
    }
}

engine::Routine VidLoad::enumDownLoadWebFileToLocal() {
    // Held, not referred to: the settings may be replaced while the download runs.
    const std::shared_ptr<const CurrentSettings> csi = App::CSI;
    const double start = engine::Time::realtimeSinceStartup();
    const int timeout = csi->VidDownloadTimeOut;
    auto elapsed = [start] { return engine::Time::realtimeSinceStartup() - start; };
    Status = enumLoadStatus::Loading;
    iProgress = 0;
    const std::string& local = LocalFullFileName_;
    const std::string& source = SourceFullFileName_;

    XMLFunctions::DeleteFile(local);
    {
        // The old copy is gone, so is its index entry: a failed download must not leave an
        // entry that points at nothing.
        const std::string name = std::filesystem::path(local).filename().string();
        if (VidDownLoadManager::InList(name)) {
            VidDownLoadManager::DeleteCacheFile(name);
            VidDownLoadManager::SaveCacheDetails();
        }
    }
    engine::Log::Info("DownLoadWebFileToLocal {}", ZRF::X::ReturnDebugFileName(source));

    // The bytes stream straight into the cache folder: the request writes a temporary file
    // beside the target and renames it into place only when every byte has arrived, so the
    // video never sits whole in memory and is written once.
    auto request = engine::WebRequest::GetToFile(source, local);
    request->Start();
    const std::int64_t expected = VideoDownLoadSize == 0
                                      ? std::int64_t(GuessFileSize(local)) * 1'000'000
                                      : std::int64_t(20'000'000);
    do {
        co_await engine::Seconds(0.1);
        const std::int64_t percent = request->BytesDone() * 100 / expected;
        iProgress = static_cast<float>(std::clamp<std::int64_t>(percent, 0, 99));
    } while (!request->IsDone() && elapsed() < timeout && !CancelDownload);

    if (CancelDownload) {
        Status = enumLoadStatus::Failed;
        request->Abort();
        co_return;
    }

    const bool timedOut = !request->IsDone();
    if (timedOut)
        request->Abort();
    const std::string error = timedOut ? std::string() : request->Error();
    const std::int64_t received = request->BytesDone();
    const double secs = elapsed();

    const std::string name = std::filesystem::path(local).filename().string();
    if (!timedOut && error.empty() && received >= csi->VidSizeFail) {
        engine::Log::Info("DownLoadWebFileToLocal  {}Mb Downloaded ", received / 1'000'000);
        engine::Log::Info("DownLoadWebFileToLocal  {} - Secs {:.1f}",
                          ZRF::X::ReturnDebugFileName(local), secs);
        request.reset();
        // The file is whole under its name: list it in the cache.
        const int size = static_cast<int>(std::min<std::int64_t>(received, INT32_MAX));
        content::CountDownload(received);
        VidDownLoadManager::AddVideo(name, VersionNo, size, DoNotDelete, false);
        iProgress = 100;
        co_await engine::Seconds(csi->VidDownloadSavePause);
        if (VidDownLoadManager::InList(name))
            Status = enumLoadStatus::Ready;
        else
            VidError("Video Save Failed: the cache refused the file", GMGameError::UnknownError);
    } else if (!timedOut && request->WriteFailed()) {
        Status = enumLoadStatus::Failed;
        VidError("Video Save Failed: " + error, GMGameError::UnknownError);
    } else {
        Status = enumLoadStatus::Failed;
        if (timedOut) {
            XMLFunctions::DeleteFile(local);
            VidError("Video Down Load Timeout", GMGameError::VidLoadTimedOut);
        } else if (received < csi->VidSizeFail) {
            // Kept for a look at what the store sent instead of a video: an error page is in
            // the request's body, a short answer in the file that just arrived.
            const std::string failed = VidDownLoadManager::CacheDirectory() + "FailedDownload";
            XMLFunctions::DeleteFile(failed);
            std::error_code ec;
            if (error.empty())
                std::filesystem::rename(local, failed, ec);
            std::string writeError;
            if (!error.empty() &&
                !engine::AsyncFile::WriteNow(failed, request->Body(), &writeError))
                engine::Log::Warning("FailedDownload not written: {}", writeError);
            XMLFunctions::DeleteFile(local);
            VidError(error.empty() ? "Video Size Fail" : error, GMGameError::VidFileNotFound);
        } else {
            XMLFunctions::DeleteFile(local);
            VidError(error + " Unknown", GMGameError::UnknownError);
        }
    }
    engine::Log::Info("Finished enumDownLoadWebFileToLocal {} - {:.1f}",
                      ZRF::X::ReturnDebugFileName(source), elapsed());
}
