#include "data/content/async_file_functions.h"

#include "core/app/app.h"
#include "engine/core/async_file.h"
#include "engine/core/class_state.h"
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
                                       std::function<void(bool, const std::string&)> done,
                                       bool toDisk) {
    engine::Log::Info("SaveFileAsync- {} - {}", App::UDIA ? App::UDIA->TotalDownLoadCount : 0,
                      FileName);
    engine::AsyncFile::Write(
        FileName, std::move(SaveBytes),
        [done = std::move(done)](engine::AsyncFileResult& r) {
            if (done)
                done(r.ok, r.error);
        },
        toDisk);
}

std::shared_ptr<AsyncFileFunctions::SaveFile>
AsyncFileFunctions::AsyncFileSaveQueue::AddSaveFileToQueue(std::string FileName,
                                                           std::vector<std::uint8_t> SaveBytes,
                                                           bool ToDisk) {
    auto entry = std::make_shared<SaveFile>(std::move(FileName), std::move(SaveBytes));
    entry->ToDisk = ToDisk;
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
    // Every waiting write goes to the file worker at once, oldest first: the worker writes
    // them one at a time in that order, and a burst of small files is not held to one file
    // a frame by the wait for each result.
    const std::uint64_t generation = QueueGeneration();
    auto batch = std::make_shared<std::size_t>(SaveFileQueue.size());
    while (!SaveFileQueue.empty()) {
        std::shared_ptr<SaveFile> entry = SaveFileQueue.back();
        SaveFileQueue.pop_back();
        SaveFileAsync(
            entry->FileName, std::move(entry->SaveBytes),
            [entry, generation, batch](bool ok, const std::string& error) {
                entry->SaveBytes.clear();
                entry->Finished = true;
                entry->Succeeded = ok;
                entry->Error = error;
                if (!ok)
                    engine::Log::Error("SaveFileAsync failed: {}", error);
                if (entry->OnFinished)
                    entry->OnFinished(*entry);
                // The batch's last write starts the next run.
                if (--*batch == 0 && generation == QueueGeneration())
                    AsyncFileSaveQueue().ProcessQueue();
            },
            entry->ToDisk);
    }
}

namespace {
const bool registered =
    engine::ClassState::Register(&AsyncFileFunctions::AsyncFileSaveQueue::ResetClassState);
}  // namespace

void AsyncFileFunctions::AsyncFileSaveQueue::ResetClassState() {
    SaveFileQueue.clear();
    QueueProcessing = false;
    ++QueueGeneration();
}
