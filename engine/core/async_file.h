#pragma once
// Whole-file reads and writes on one background thread, so the frame loop never waits for the
// disk. Operations run one at a time in the order they were asked for; each outcome reaches
// the main thread through engine::MainThread (drained once a frame), never a worker.
//
// A write never leaves a half file under the target name: the bytes go to the target's name
// plus kPartSuffix, are flushed, and the part file is then renamed over the target. A crash at
// any moment leaves either the old complete file or the new one (and perhaps a stray part
// file that the owner of the folder may delete).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AsyncFileResult {
    bool ok = false;
    std::string error;                // why it failed; empty on success
    std::vector<std::uint8_t> bytes;  // a read's bytes (every byte of the file)
};

class AsyncFile {
  public:
    using Callback = std::function<void(AsyncFileResult&)>;

    static constexpr std::string_view kPartSuffix = ".part";

    // Reads the whole file, looping until its end however the system splits the reads.
    // A missing file or a read error ends with ok false.
    static void Read(std::filesystem::path path, Callback onDone);
    // Writes the bytes as the whole new file (see above); creates no folders. With `toDisk`
    // the part file reaches the disk (fsync) before the rename, so a power cut keeps the new
    // file too; off, for files that can be fetched again (the download cache), a killed
    // program still leaves the old file or the new one whole, at a small part of the cost.
    static void Write(std::filesystem::path path, std::vector<std::uint8_t> bytes, Callback onDone,
                      bool toDisk = true);

    // The same write, done now on the calling thread; false with the reason on failure.
    [[nodiscard]] static bool WriteNow(const std::filesystem::path& path,
                                       std::span<const std::uint8_t> bytes,
                                       std::string* error = nullptr, bool toDisk = true);
    // The same read, done now; false with the reason on failure.
    [[nodiscard]] static bool ReadNow(const std::filesystem::path& path,
                                      std::vector<std::uint8_t>& bytes,
                                      std::string* error = nullptr);

    // Blocks until every operation asked for so far has run (their callbacks are posted to the
    // main thread but not run). For shutdown and tests.
    static void Flush();

    // Tests only: called on the worker after a write's part file is complete and before it is
    // renamed, with (part file, target); lets a test copy the disk as a crash would leave it.
    static void SetBeforeRenameHookForTests(
        std::function<void(const std::filesystem::path&, const std::filesystem::path&)> hook);
};

}  // namespace engine
