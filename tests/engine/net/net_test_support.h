#pragma once
// Shared helpers of the net tests: temporary folders, file contents, and waiting for a request
// by polling it, as the game does, with a deadline that only guards against a hang.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/net/testing/local_web_store.h"
#include "engine/net/web_request.h"

namespace net_test {

namespace fs = std::filesystem;

class TempDir {
  public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = fs::temp_directory_path() /
                ("zarvo-net-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

inline std::string RandomBytes(size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(rng() & 0xff);
    }
    return bytes;
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

// Names in a folder, to see that nothing (no partial file) was left behind.
inline std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

constexpr auto kSafetyCap = std::chrono::seconds(30);

// Polls `condition` until it holds; false when the safety cap ran out first.
inline bool PollUntil(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + kSafetyCap;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

inline bool WaitDone(const engine::WebRequest& request) {
    return PollUntil([&] { return request.IsDone(); });
}

// A store serving a small text file and a larger binary one, and an empty folder for downloads.
class StoreTest : public ::testing::Test {
  protected:
    StoreTest() : store(served.path()) {
        WriteFile(served.path() / "hello.txt", "hello world\n");
        WriteFile(served.path() / "blob.bin", blob);
    }

    // Starts the request and polls it to the end.
    std::shared_ptr<engine::WebRequest> Run(std::shared_ptr<engine::WebRequest> request) {
        request->Start();
        EXPECT_TRUE(WaitDone(*request)) << "still running: " << request->Url();
        return request;
    }

    TempDir served;
    TempDir out;
    const std::string blob = RandomBytes(256 * 1024, 7);
    engine::testing::LocalWebStore store;
};

}  // namespace net_test
