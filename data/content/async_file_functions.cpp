#include "data/content/async_file_functions.h"

#include "core/app/app.h"
#include "engine/core/async_file.h"
#include "engine/core/log.h"

namespace {

// Moves on at each reset, so that a write still running from before a reset does not start
// the next run of the queue.
std::uint64_t& QueueGeneration() {
    static std::uint64_t generation = 0;
    return generation;
}

}  // namespace

struct AsyncFileFunctions::AsyncFileLoad::Pending {
    bool done = false;
    bool ok = false;
    std::string error;
    std::vector<std::uint8_t> bytes;
};

std::shared_ptr<AsyncFileFunctions::AsyncFileLoad::Pending>
AsyncFileFunctions::AsyncFileLoad::LoadFileAsync(const std::string& FileName) {
    auto pending = std::make_shared<Pending>();
    engine::AsyncFile::Read(FileName, [pending](engine::AsyncFileResult& r) {
        pending->ok = r.ok;
        pending->error = std::move(r.error);
        pending->bytes = std::move(r.bytes);
        pending->done = true;
    });
    return pending;
}

engine::Routine AsyncFileFunctions::AsyncFileLoad::GetFileAsync(std::string FileName) {
    Result.clear();
    auto pending = LoadFileAsync(FileName);
    while (!pending->done)
        co_await engine::NextFrame();
    if (pending->ok)
        Result = std::move(pending->bytes);
    else
        engine::Log::Warning("GetFileAsync encountered an error: {}", pending->error);
}

void AsyncFileFunctions::SaveFileAsync(const std::string& FileName,
                                       std::vector<std::uint8_t> SaveBytes,
                                       std::function<void(bool, const std::string&)> done) {
    engine::Log::Info("SaveFileAsync- {} - {}", App::UDIA ? App::UDIA->TotalDownLoadCount : 0,
                      FileName);
    engine::AsyncFile::Write(FileName, std::move(SaveBytes),
                             [done = std::move(done)](engine::AsyncFileResult& r) {
                                 if (done)
                                     done(r.ok, r.error);
                             });
}

std::shared_ptr<AsyncFileFunctions::SaveFile>
AsyncFileFunctions::AsyncFileSaveQueue::AddSaveFileToQueue(std::string FileName,
                                                           std::vector<std::uint8_t> SaveBytes) {
    auto entry = std::make_shared<SaveFile>(std::move(FileName), std::move(SaveBytes));
    SaveFileQueue.push_front(entry);
    StartQueue();
    return entry;
}

void AsyncFileFunctions::AsyncFileSaveQueue::StartQueue() {
    if (!QueueProcessing)
        ProcessQueue();
}

void AsyncFileFunctions::AsyncFileSaveQueue::ProcessQueue() {
    if (SaveFileQueue.empty()) {
        QueueProcessing = false;
        return;
    }
    QueueProcessing = true;
    std::shared_ptr<SaveFile> entry = SaveFileQueue.back();
    SaveFileQueue.pop_back();
    const std::uint64_t generation = QueueGeneration();
    SaveFileAsync(entry->FileName, std::move(entry->SaveBytes),
                  [entry, generation](bool ok, const std::string& error) {
                      entry->SaveBytes.clear();
                      entry->Finished = true;
                      entry->Succeeded = ok;
                      entry->Error = error;
                      if (!ok)
                          engine::Log::Error("SaveFileAsync failed: {}", error);
                      if (entry->OnFinished)
                          entry->OnFinished(*entry);
                      if (generation == QueueGeneration())
                          AsyncFileSaveQueue().ProcessQueue();
                  });
}

void AsyncFileFunctions::AsyncFileSaveQueue::ResetClassState() {
    SaveFileQueue.clear();
    QueueProcessing = false;
    ++QueueGeneration();
}
