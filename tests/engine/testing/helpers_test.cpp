// The shared test helpers of engine/testing: case names and printing, the log capture, the
// wake-up of behaviours that keep one instance.
#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/testing/cases.h"
#include "engine/testing/harness.h"
#include "engine/testing/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using ::engine::testing::PrintTo;

// A case type with a name: CaseName and the printer both use that field and leave value out. The
// using-declaration above is needed because gtest finds PrintTo by argument-dependent lookup,
// which searches the namespace of the printed type.
struct Named {
    const char* name;
    int value = 0;
};
// No name member here, so the sentence in what serves for both the identifier and the printed
// text.
struct Described {
    std::string what;
};

TEST(CaseNames, AreTheWordsOfTheNameInCamelCase) {
    using engine::testing::CaseIdentifier;
    EXPECT_EQ(CaseIdentifier("not found"), "NotFound");
    EXPECT_EQ(CaseIdentifier("missing.mp4"), "MissingMp4");
    // The comma is dropped but the digits on both sides stay, so 30,000 becomes 30000.
    EXPECT_EQ(CaseIdentifier("shorter than 30,000 bytes"), "ShorterThan30000Bytes");
    // Capitals inside a word are kept, so a name already in camel case comes through unchanged.
    EXPECT_EQ(CaseIdentifier("WideHFirstHalf"), "WideHFirstHalf");
    EXPECT_EQ(CaseIdentifier("(none)"), "None");
}

TEST(CaseNames, TheGeneratorAndThePrinterUseTheNameOrTheSentence) {
    const ::testing::TestParamInfo<Named> named(Named{"one kept", 3}, 0);
    EXPECT_EQ(engine::testing::CaseName()(named), "OneKept");
    const ::testing::TestParamInfo<Described> described(Described{"a sentence: here"}, 1);
    EXPECT_EQ(engine::testing::CaseName()(described), "ASentenceHere");
    EXPECT_EQ(::testing::PrintToString(Named{"one kept", 3}), "one kept");
    EXPECT_EQ(::testing::PrintToString(Described{"a sentence: here"}), "a sentence: here");
}

TEST(LogCaptureTest, KeepsTheLinesWithTheirLevelsUntilStopped) {
    engine::testing::LogCapture log;
    engine::Log::Info("first line");
    engine::Log::Warning("second line");
    // The join puts the worker's line in the capture before Stop, and fixes its place as the last
    // line of Text().
    std::thread([] { engine::Log::Error("from a worker"); }).join();
    log.Stop();
    engine::Log::Info("after the stop");
    EXPECT_TRUE(log.Contains("first"));
    EXPECT_TRUE(log.Contains("second", engine::LogLevel::Warning));
    EXPECT_FALSE(log.Contains("second", engine::LogLevel::Error));
    EXPECT_FALSE(log.Contains("after the stop"));
    // CountExactly compares whole lines, while Contains above is content with a part such as
    // "first".
    EXPECT_EQ(log.CountExactly("first line"), 1);
    // Two Info lines were logged, but the second came after Stop, so the count is 1.
    EXPECT_EQ(log.CountAt(engine::LogLevel::Info), 1);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 2);
    EXPECT_EQ(log.Lines(engine::LogLevel::Error), std::vector<std::string>{"from a worker"});
    EXPECT_EQ(log.Text(), "first line\nsecond line\nfrom a worker\n");
}

TEST(LogCaptureTest, ALeftScopeLeavesNoSinkBehind) {
    { engine::testing::LogCapture log; }
    engine::testing::LogCapture later;
    engine::Log::Info("only the later capture");
    EXPECT_EQ(later.Lines().size(), 1u);
}

// A behaviour that keeps one instance: a later copy removes its object when it starts.
class Keeper : public engine::Behaviour {
  public:
    static inline engine::Ref<Keeper> instance;
    void Start() override {
        if (instance && instance.get() != this) {
            engine::Destroy(object());
            return;
        }
        instance = this;
    }
};

TEST(WakeUp, TheFirstCopyIsTheInstanceAndALaterOneIsGone) {
    engine::testing::Harness h;
    auto [first] = h.CreateAndWake<Keeper>("First");
    ASSERT_TRUE(first);
    EXPECT_EQ(Keeper::instance.get(), first.get());
    auto [second] = h.CreateAndWake<Keeper>("Second");
    // Destroy in Start does not finish at once; the frame lets the removal complete before the
    // checks.
    h.RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(engine::Object::Find("Second"), nullptr);
    EXPECT_EQ(Keeper::instance.get(), first.get());
    // The reference is static and outlives the harness, so it is cleared by hand; a leftover would
    // affect a later test that wakes a Keeper.
    Keeper::instance.reset();
}

}  // namespace
