#pragma once
// Shared set-up of the content-loading tests: a headless engine on the virtual clock with a
// fresh data folder, the game-wide state and the cache reset, a behaviour that runs routines,
// and small file helpers.
#include "core/app/app.h"
#include "data/content/async_file_functions.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/async_file.h"
#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/testing/harness.h"
#include "engine/testing/log_capture.h"
#include "engine/testing/rename_hook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace content_test {

using engine::testing::LogCapture;

namespace fs = std::filesystem;

// Runs the routines under test.
struct Runner : engine::Behaviour {};

inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const fs::path& p, std::string_view text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Deterministic bytes that are not all alike, so that a missing or repeated block shows.
inline std::string Pattern(std::size_t n) {
    std::string s(n, '\0');
    std::uint32_t x = 12345;
    for (auto& c : s) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return s;
}

inline std::vector<std::uint8_t> Bytes(std::string_view s) {
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

class ContentTest : public ::testing::Test {
  protected:
    ContentTest() {
        runner = engine::Object::Create("runner")->AddComponent<Runner>();
        h.RunFrames(1);
    }
    ~ContentTest() override {
        // Let writes still queued end inside this test's folder and engine.
        SaveQueueIdle();
        engine::AsyncFile::Flush();
        engine::MainThread::Drain();
    }

    // Runs frames until the save queue has written everything queued to the disk, the
    // cache's index (written on the next frame) included.
    bool SaveQueueIdle() {
        return h.RunUntilWorkDone([] { return VidDownLoadManager::AllWritten(); });
    }

    fs::path CacheDir() const { return VidDownLoadManager::CacheDirectory(); }
    fs::path IndexFile() const { return VidDownLoadManager::FullJsonFileName(); }

    engine::testing::Harness h;
    Runner* runner = nullptr;
};

}  // namespace content_test
