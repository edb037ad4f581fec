// Outside programs from argument lists: each element reaches the program whole, the result
// comes to the main thread, and a program that cannot start says why.
#include "engine/core/process.h"
#include "engine/core/main_thread.h"
#include "engine/core/worker_jobs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace {

// Runs a program and returns its result, or nothing if it could not start. The order matters: the
// worker has to finish first, and only Drain then runs the callback that fills the result.
std::optional<engine::ProcessResult> RunToEnd(const std::vector<std::string>& args) {
    std::optional<engine::ProcessResult> got;
    std::string error;
    if (!engine::StartProcess(
            args, [&](const engine::ProcessResult& r) { got = r; }, &error)) {
        ADD_FAILURE() << error;
        return std::nullopt;
    }
    EXPECT_TRUE(engine::WorkerJobs::WaitIdle(std::chrono::seconds(60)));
    engine::MainThread::Drain();
    return got;
}

TEST(ProcessTest, ArgumentsArriveWholeAndTheOutputAndExitCodeComeBack) {
    // printf repeats its format for each further argument, so every argument ends in one bar. A
    // shell in between would have split "a b" or expanded $HOME.
    auto r = RunToEnd({"printf", "%s|", "a b", "it's \"x\" & y; $HOME"});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->exitCode, 0);
    EXPECT_EQ(r->output, "a b|it's \"x\" & y; $HOME|");
    auto failed = RunToEnd({"ls", "/no such folder here"});
    ASSERT_TRUE(failed);
    EXPECT_NE(failed->exitCode, 0);
    EXPECT_NE(failed->output.find("no such folder here"), std::string::npos) << "stderr too";
}

TEST(ProcessTest, AProgramThatCannotStartIsReportedAndNothingRuns) {
    bool called = false;
    std::string error;
    EXPECT_FALSE(engine::StartProcess(
        {"zarvo-no-such-program"}, [&](const auto&) { called = true; }, &error));
    EXPECT_NE(error.find("zarvo-no-such-program"), std::string::npos);
    EXPECT_FALSE(engine::StartProcess(
        {}, [&](const auto&) { called = true; }, &error));
    // A callback queued by mistake would run here, so the check after it covers late calls as well
    // as immediate ones.
    engine::MainThread::Drain();
    EXPECT_FALSE(called);
}

}  // namespace
