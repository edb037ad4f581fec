// Failures that would go unnoticed are said once and kept for the closing status line.
#include "engine/core/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace {

TEST(LogTest, ALogFileThatCannotBeOpenedIsReportedOnce) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("zarvo-log-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    int said = 0;
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view text) {
        // Adds one for an error that mentions a failed opening and zero for anything else, so
        // unrelated messages do not disturb the count.
        said += level == engine::LogLevel::Error && text.find("cannot be opened") != text.npos;
    });
    // A folder cannot be opened for writing even by root, so this failure does not depend on the
    // user running the test.
    EXPECT_FALSE(engine::Log::OpenFile(dir.string()));  // a folder
    EXPECT_FALSE(engine::Log::OpenFile(dir.string()));
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(said, 1);
    auto problems = engine::Log::Problems();
    // Matching on this test's own folder ignores problems that other tests in the process may have
    // left in the list.
    EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                            [&](const std::string& p) { return p.find(dir.string()) != p.npos; }),
              1);
    EXPECT_TRUE(engine::Log::OpenFile((dir / "ok.log").string()));
    engine::Log::CloseFile();
    std::filesystem::remove_all(dir);
}

}  // namespace
