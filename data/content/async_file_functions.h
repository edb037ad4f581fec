#pragma once
// Asynchronous whole-file reads, and the game-wide save queue that writes files one at a time
// in the order they were queued. The work itself runs on the engine's file worker
// (engine/core/async_file.h); every result comes back on the main thread.
#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

class AsyncFileFunctions : public engine::Behaviour {
  public:
    class AsyncFileLoad {
      public:
        // The bytes of the last completed read; empty when it failed.
        std::vector<std::uint8_t> Result;

        // Reads the whole file; the routine ends once the bytes (or the failure) are back.
        // A failure logs "GetFileAsync encountered an error: " and the reason. Start it with
        // the loader as its keep-alive, or await it from a routine that holds the loader.
        engine::Routine GetFileAsync(std::string FileName);

      private:
        struct Pending;
        // Starts the read; the returned state is filled on the main thread when it ends.
        static std::shared_ptr<Pending> LoadFileAsync(const std::string& FileName);
    };

    // One queued write. The queue marks it Finished once the write has ended, with Succeeded
    // telling whether the whole file is on disk; Error gives the reason otherwise.
    struct SaveFile {
        std::string FileName;
        std::vector<std::uint8_t> SaveBytes;
        // Flushed to the disk before it replaces the old file (see engine::AsyncFile::Write).
        bool ToDisk = true;
        bool Finished = false;
        bool Succeeded = false;
        std::string Error;
        // Called on the main thread when the write has ended (after Finished is set).
        std::function<void(const SaveFile&)> OnFinished;

        SaveFile(std::string sFileName, std::vector<std::uint8_t> bSaveBytes)
            : FileName(std::move(sFileName)), SaveBytes(std::move(bSaveBytes)) {}
    };

    class AsyncFileSaveQueue {
      public:
        // New writes go to the front; the oldest is at the back.
        static inline std::list<std::shared_ptr<SaveFile>> SaveFileQueue;
        // A processing run is under way.
        static inline bool QueueProcessing = false;

        // Queues the write and starts the queue; the returned entry reports its end.
        std::shared_ptr<SaveFile> AddSaveFileToQueue(std::string FileName,
                                                     std::vector<std::uint8_t> SaveBytes,
                                                     bool ToDisk = true);
        void StartQueue();
        // Hands every waiting entry, oldest first, to the file worker, which writes them one
        // at a time in that order; when the last of them has ended (main thread), the
        // entries queued meanwhile go the same way, until the queue is empty. A failed write
        // is logged and the run goes on with the next file.
        void ProcessQueue();

        // Drops queued writes and clears the flag; the class's reset in engine::ClassState. A
        // write already handed to the worker still ends and reports.
        static void ResetClassState();
    };

    // Logs and writes one file (the whole new file replaces any old one). `done` runs on the
    // main thread with the outcome.
    static void SaveFileAsync(const std::string& FileName, std::vector<std::uint8_t> SaveBytes,
                              std::function<void(bool ok, const std::string& error)> done,
                              bool toDisk = true);
};
