// The clock's integer arithmetic: exact frames for rational rates, wrapping, the end.
#include "engine/video/frame_clock.h"

#include <gtest/gtest.h>

using engine::video::FrameClock;

TEST(VideoFrameClock, NtscRateHasNoDrift) {
    // 30000/1001 fps: frame n starts at n * 1001/30000 s, which is no whole microsecond.
    FrameClock c;
    c.Setup(30000, 1001, 100000);
    std::int64_t micros = 0;
    for (int i = 0; i < 36000; ++i) {  // ten minutes in 1/60 s steps rounded to microseconds
        const std::int64_t step = (i % 3 == 2) ? 16666 : 16667;
        c.Advance(step, false);
        micros += step;
        ASSERT_EQ(c.frame(), micros * 30000 / (1001LL * 1000000)) << "tick " << i;
    }
}

TEST(VideoFrameClock, OneLongStepPassesEveryLoopPoint) {
    FrameClock c;
    c.Setup(25, 1, 100);  // 4 s
    EXPECT_EQ(c.Advance(10'000'000, true), 2);
    EXPECT_EQ(c.frame(), 50);
    EXPECT_EQ(c.sequence(), 250);
    EXPECT_DOUBLE_EQ(c.seconds(), 2.0);
}

TEST(VideoFrameClock, EndWithoutLoopingRestsOnLastFrameOnce) {
    FrameClock c;
    c.Setup(25, 1, 100);
    EXPECT_EQ(c.Advance(3'960'000, false), 0);  // frame 99 begins
    EXPECT_EQ(c.frame(), 99);
    EXPECT_FALSE(c.ended());
    EXPECT_EQ(c.Advance(40'000, false), 1);
    EXPECT_TRUE(c.ended());
    EXPECT_EQ(c.frame(), 99);
    EXPECT_EQ(c.Advance(40'000, false), 0);  // reported once
    c.SeekToFrame(10);
    EXPECT_FALSE(c.ended());
    EXPECT_EQ(c.frame(), 10);
}

TEST(VideoFrameClock, SeekClampsAndForgetsLoops) {
    FrameClock c;
    c.Setup(25, 1, 100);
    c.Advance(5'000'000, true);
    ASSERT_EQ(c.sequence(), 125);
    c.SeekToFrame(500);
    EXPECT_EQ(c.frame(), 99);
    EXPECT_EQ(c.sequence(), 99);
    c.SeekToFrame(-3);
    EXPECT_EQ(c.frame(), 0);
}

TEST(VideoFrameClock, StepOfOneFrameInSecondsIsExactlyOneFrame) {
    // 1/30 s is 33,333.3 µs: rounded to microseconds, 30 steps would end a frame short.
    struct Case {
        std::int64_t num, den;
    };
    for (const Case rate : {Case{30, 1}, Case{30000, 1001}, Case{24000, 1001}, Case{25, 1}}) {
        FrameClock c;
        c.Setup(rate.num, rate.den, 90);
        const double step = static_cast<double>(rate.den) / static_cast<double>(rate.num);
        std::int64_t loops = 0;
        for (int i = 1; i <= 180; ++i) {
            loops += c.AdvanceSeconds(step, true);
            ASSERT_EQ(c.frame(), i % 90) << rate.num << "/" << rate.den << " step " << i;
            ASSERT_EQ(loops, i / 90) << rate.num << "/" << rate.den << " step " << i;
        }
    }
}
