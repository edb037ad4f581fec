#pragma once
// Shared set-up of the tests of the persistent overlays and the boot scene: a headless engine
// at 20 frames a second (so 0.3 s and 0.4 s are whole frames), the game-wide state reset, and
// a log capture.
#include "core/app/app.h"
#include "engine/core/log.h"
#include "engine/net/web_request.h"
#include "engine/testing/harness.h"
#include "engine/testing/log_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace overlay_test {

inline engine::testing::HarnessOptions Options() {
    engine::testing::HarnessOptions o;
    o.stepMicros = 50000;  // 0.05 s
    return o;
}

using engine::testing::LogCapture;

// Lets the network worker (or the local web store) get on without running frames, so that a
// check never sees its time-out only because the virtual clock ran ahead of a loopback
// answer. True when the condition came true within a generous bound of real time.
inline bool SpinUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(engine::testing::Harness::kWorkBound);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "a worker's work did not show within "
                          << engine::testing::Harness::kWorkBound << " s of real time";
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

inline bool AwaitTransfer(const std::shared_ptr<engine::WebRequest>& request) {
    return request && SpinUntil([&] { return request->IsDone(); });
}

inline void WriteFile(const std::filesystem::path& p, std::string_view text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

class OverlayTest : public ::testing::Test {
  protected:
    OverlayTest() : h(Options()) { App::ResetClassState(); }
    ~OverlayTest() override { App::ResetClassState(); }

    LogCapture log;
    engine::testing::Harness h;
};

}  // namespace overlay_test
