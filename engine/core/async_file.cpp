/*
 * Runs whole-file reads and writes as jobs on a single worker thread that is started on first use.
 * Read and Write wrap the synchronous ReadNow and WriteNow in a job, and Deliver hands the outcome
 * to the main thread's queue. The job queue and its flags are guarded by the worker's mutex, which
 * is released while a job runs, so new jobs can be submitted meanwhile. ReadNow and WriteNow can
 * also be called directly; they then run at once, outside the queue's order.
 */
#include "engine/core/async_file.h"

#include "engine/core/files_in_writing.h"
#include "engine/core/main_thread.h"
#include "engine/core/worker_jobs.h"

#include <unistd.h>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace engine {
namespace fs = std::filesystem;
namespace {

// Reads errno, so it must be called before any other library call can change it.
std::string SystemError(std::string_view what, const fs::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

std::mutex& HookMutex() {
    static std::mutex m;
    return m;
}

std::function<void(const fs::path&, const fs::path&)>& Hook() {
    static std::function<void(const fs::path&, const fs::path&)> hook;
    return hook;
}

// One thread, one job at a time, in order. It finishes the jobs still queued before the
// program's exit lets it go, so writes asked for are not lost.
class FileWorker {
  public:
    static FileWorker& Get() {
        static FileWorker& worker = Make();
        return worker;
    }

    // Each job counts in WorkerJobs until its outcome is posted to the main thread.
    void Submit(std::function<void()> job) {
        // Counted before the job is queued, since the worker could otherwise finish it and call
        // End before Begin.
        WorkerJobs::Begin();
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_all();
    }

    void Flush() {
        std::unique_lock lock(mutex_);
        // An empty queue is not enough: a job leaves the queue before it runs, and busy_ covers
        // that time. A job must not call Flush itself, as it would wait for its own end.
        idle_.wait(lock, [&] { return jobs_.empty() && !busy_; });
    }

  private:
    static FileWorker& Make() {
        // The main thread's queue must outlive the worker, which may still post at exit:
        // statics are destroyed in reverse order of construction, so make the queue first.
        MainThread::Post([] {});
        static FileWorker worker;
        return worker;
    }

    FileWorker() : thread_([this] { Run(); }) {}
    ~FileWorker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void Run() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
            // The queue is tested rather than stop_, so after a stop the loop goes on until the
            // queued jobs have run.
            if (jobs_.empty())
                return;  // stopping, and nothing left to do
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            lock.unlock();
            job();
            // The job has posted its outcome by now, so the count does not drop while a result is
            // still on its way to the main thread's queue.
            WorkerJobs::End();
            lock.lock();
            busy_ = false;
            if (jobs_.empty())
                idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    // Declared last because members are built in this order: the thread starts using the mutex,
    // queue and flags as soon as it exists.
    std::thread thread_;
};

void Deliver(AsyncFile::Callback onDone, AsyncFileResult result) {
    if (!onDone)
        return;
    // Sharing the result spares copying its bytes along with the posted function, and lets the
    // callback take it as non-const although the lambda's captures are const.
    auto shared = std::make_shared<AsyncFileResult>(std::move(result));
    MainThread::Post([onDone = std::move(onDone), shared] { onDone(*shared); });
}

}  // namespace

bool AsyncFile::ReadNow(const fs::path& path, std::vector<std::uint8_t>& bytes,
                        std::string* error) {
    bytes.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (error)
            *error = SystemError("cannot open", path);
        return false;
    }
    // Reads until the end of the file: one call may deliver fewer bytes than asked for.
    std::uint8_t buffer[64 * 1024];
    bool ok = true;
    while (true) {
        std::size_t n = std::fread(buffer, 1, sizeof buffer, f);
        bytes.insert(bytes.end(), buffer, buffer + n);
        // A short count means the end or an error. A file of 100000 bytes comes as 65536 and then
        // 34464; one of exactly 65536 needs a second read, which returns 0.
        if (n < sizeof buffer) {
            if (std::ferror(f)) {
                if (error)
                    *error = SystemError("cannot read", path);
                ok = false;
            }
            if (std::feof(f) || !ok)
                break;
        }
    }
    std::fclose(f);
    // A failed read hands back no partial content.
    if (!ok)
        bytes.clear();
    return ok;
}

bool AsyncFile::WriteNow(const fs::path& path, std::span<const std::uint8_t> bytes,
                         std::string* error, bool toDisk) {
    fs::path part = path;
    // Appends to the name, so "save.dat" becomes "save.dat.part" in the same folder. That keeps
    // the later rename within one file system.
    part += std::string(kPartSuffix);
    const FilesInWriting::Mark writing(part);
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) {
        if (error)
            *error = SystemError("cannot create", part);
        return false;
    }
    std::size_t written = 0;
    // Empty input skips the loop and still counts as complete, giving an empty file.
    while (written < bytes.size()) {
        std::size_t n = std::fwrite(bytes.data() + written, 1, bytes.size() - written, f);
        if (n == 0)
            break;
        written += n;
    }
    // fflush must come before fsync, which only covers data that has already left the stdio
    // buffer.
    bool ok =
        written == bytes.size() && std::fflush(f) == 0 && (!toDisk || ::fsync(::fileno(f)) == 0);
    if (!ok && error)
        *error = SystemError("cannot write", part);
    // fclose stands first in the condition so that the file is closed even after a failed write;
    // the earlier error message is then kept.
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        if (error)
            *error = SystemError("cannot close", part);
    }
    std::error_code ec;
    if (!ok) {
        fs::remove(part, ec);
        return false;
    }
    {
        // The lock is held while the hook runs, so the hook must not call
        // SetBeforeRenameHookForTests.
        std::lock_guard lock(HookMutex());
        if (Hook())
            Hook()(part, path);
    }
    fs::rename(part, path, ec);
    if (ec) {
        // The message is built before the part file is removed, because remove overwrites ec.
        if (error)
            *error =
                "cannot rename " + part.string() + " to " + path.string() + ": " + ec.message();
        fs::remove(part, ec);
        return false;
    }
    return true;
}

void AsyncFile::Read(fs::path path, Callback onDone) {
    FileWorker::Get().Submit([path = std::move(path), onDone = std::move(onDone)]() mutable {
        AsyncFileResult result;
        result.ok = ReadNow(path, result.bytes, &result.error);
        Deliver(std::move(onDone), std::move(result));
    });
}

void AsyncFile::Write(fs::path path, std::vector<std::uint8_t> bytes, Callback onDone,
                      bool toDisk) {
    FileWorker::Get().Submit([path = std::move(path), bytes = std::move(bytes),
                              onDone = std::move(onDone), toDisk]() mutable {
        AsyncFileResult result;
        // WriteNow only views the bytes; the job owns them until the write is over.
        result.ok = WriteNow(path, bytes, &result.error, toDisk);
        Deliver(std::move(onDone), std::move(result));
    });
}

void AsyncFile::Flush() {
    FileWorker::Get().Flush();
}

void AsyncFile::SetBeforeRenameHookForTests(
    std::function<void(const fs::path&, const fs::path&)> hook) {
    std::lock_guard lock(HookMutex());
    Hook() = std::move(hook);
}

}  // namespace engine
