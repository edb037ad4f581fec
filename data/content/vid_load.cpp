#include "data/content/vid_load.h"

#include "core/app.h"
#include "core/zrf_paths.h"
#include "data/content/vid_down_load_manager.h"
#include "data/content/xml_functions.h"
#include "engine/core/async_file.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/web_request.h"

#include <algorithm>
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
    return Run(shared_from_this());
}

engine::Routine VidLoad::Run(std::shared_ptr<VidLoad> self) {
    const auto& csi = *App::CSI;
    const double start = engine::Time::realtimeSinceStartup();
    const int timeout = csi.VidDownloadTimeOut;
    auto elapsed = [start] { return engine::Time::realtimeSinceStartup() - start; };
    self->Status = enumLoadStatus::Loading;
    self->iProgress = 0;
    const std::string& local = self->LocalFullFileName_;
    const std::string& source = self->SourceFullFileName_;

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

    auto request = engine::WebRequest::Get(source);
    request->Start();
    const std::int64_t expected = self->VideoDownLoadSize == 0
                                      ? std::int64_t(self->GuessFileSize(local)) * 1'000'000
                                      : std::int64_t(20'000'000);
    do {
        co_await engine::Seconds(0.1);
        const std::int64_t percent = request->BytesDone() * 100 / expected;
        self->iProgress = static_cast<float>(std::clamp<std::int64_t>(percent, 0, 99));
    } while (!request->IsDone() && elapsed() < timeout && !self->CancelDownload);

    if (self->CancelDownload) {
        self->Status = enumLoadStatus::Failed;
        request->Abort();
        co_return;
    }

    const bool timedOut = !request->IsDone();
    if (timedOut)
        request->Abort();
    const std::string error = timedOut ? std::string() : request->Error();
    const std::int64_t received = request->BytesDone();
    const double secs = elapsed();

    if (!timedOut && error.empty() && received >= csi.VidSizeFail) {
        engine::Log::Info("DownLoadWebFileToLocal  {}Mb Downloaded ", received / 1'000'000);
        engine::Log::Info("DownLoadWebFileToLocal  {} - Secs {:.1f}",
                          ZRF::X::ReturnDebugFileName(local), secs);
        auto body = request->Body();
        std::vector<std::uint8_t> bytes(body.begin(), body.end());
        request.reset();  // the cache holds the only copy of the bytes from here
        const std::string name = std::filesystem::path(local).filename().string();
        auto write = VidDownLoadManager::StoreVideo(std::move(bytes), name, self->VersionNo,
                                                    self->DoNotDelete, false);
        self->iProgress = 100;
        co_await engine::Seconds(csi.VidDownloadSavePause);
        // Ready only once the whole file is on disk under its name.
        while (write && !write->Finished && elapsed() < timeout)
            co_await engine::Seconds(0.1);
        if (!write)
            self->VidError("Video Save Failed: the cache refused the file",
                           GMGameError::UnknownError);
        else if (!write->Finished)
            self->VidError("Video Save Failed: the write did not finish in time",
                           GMGameError::UnknownError);
        else if (!write->Succeeded)
            self->VidError("Video Save Failed: " + write->Error, GMGameError::UnknownError);
        else
            self->Status = enumLoadStatus::Ready;
    } else {
        self->Status = enumLoadStatus::Failed;
        XMLFunctions::DeleteFile(local);
        if (timedOut) {
            self->VidError("Video Down Load Timeout", GMGameError::VidLoadTimedOut);
        } else if (received < csi.VidSizeFail) {
            // Kept for a look at what the store sent instead of a video.
            const std::string failed = VidDownLoadManager::CacheDirectory() + "FailedDownload";
            XMLFunctions::DeleteFile(failed);
            std::string writeError;
            if (!engine::AsyncFile::WriteNow(failed, request->Body(), &writeError))
                engine::Log::Warning("FailedDownload not written: {}", writeError);
            self->VidError(error.empty() ? "Video Size Fail" : error, GMGameError::VidFileNotFound);
        } else {
            self->VidError(error + " Unknown", GMGameError::UnknownError);
        }
    }
    engine::Log::Info("Finished enumDownLoadWebFileToLocal {} - {:.1f}",
                      ZRF::X::ReturnDebugFileName(source), elapsed());
}
