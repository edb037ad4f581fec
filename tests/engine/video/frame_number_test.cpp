// Every frame under its own number, for the containers and codecs phones and editors write:
// the numbered clips (tests/fixtures/numbered_clips.cmake) carry each frame's number in
// their picture, so the test reads back which frame is shown under which number while
// playing on a step of one frame, looping and seeking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/cases.h"
#include "engine/video/video_player.h"
#include "media_tools.h"

using engine::VideoPlayer;
using videotest::Fixture;

namespace {

using engine::testing::PrintTo;

std::unique_ptr<VideoPlayer> Open(const std::string& path) {
    auto p = std::make_unique<VideoPlayer>();
    p->SetDecodeFrames(true);
    p->SetUrl(path);
    p->SetLooping(true);
    p->Prepare();
    p->Tick(0);
    return p;
}

// The number in the picture: bit k is bar k of eight, light when set.
int ShownNumber(const VideoPlayer& p) {
    const auto& t = *p.CurrentTexture();
    if (t.width() <= 0 || t.height() <= 0)
        return -1;
    int n = 0;
    for (int k = 0; k < 8; ++k)
        if (t.Pixel((2 * k + 1) * t.width() / 16, t.height() / 2)[0] > 128)
            n |= 1 << k;
    return n;
}

int WorstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int worst = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
}

struct NumberedCase {
    const char* name;
    int frames;  // that decode
    int first;   // number in the first frame shown
    std::vector<int> seeks;
};

class NumberedClip : public ::testing::TestWithParam<NumberedCase> {};

TEST_P(NumberedClip, CountsTheFramesThatDecode) {
    const auto& c = GetParam();
    auto p = Open(Fixture(c.name));
    ASSERT_TRUE(p->IsPrepared()) << p->ErrorText();
    EXPECT_EQ(videotest::FfProbe(Fixture(c.name)).frames, c.frames);
    EXPECT_EQ(p->FrameCount(), c.frames);
}

TEST_P(NumberedClip, PlaysEachFrameUnderItsNumberAndLoopsOnTime) {
    const auto& c = GetParam();
    auto p = Open(Fixture(c.name));
    ASSERT_TRUE(p->IsPrepared()) << p->ErrorText();
    int loops = 0;
    p->loopPointReached.Add([&](VideoPlayer&) { ++loops; });
    p->Play();
    const double step = 1.0 / p->FrameRate();
    for (int i = 0; i <= 2 * c.frames; ++i) {
        ASSERT_EQ(p->Frame(), i % c.frames) << "tick " << i;
        ASSERT_EQ(ShownNumber(*p), c.first + i % c.frames) << "tick " << i;
        ASSERT_EQ(loops, i / c.frames) << "tick " << i;
        p->Tick(step);
    }
}

// After a seek (not the loop's own return to 0) every frame still shows under its number,
// up to the clip's end and round the loop.
TEST_P(NumberedClip, PlaysOnFromASeekEachFrameUnderItsNumber) {
    const auto& c = GetParam();
    auto p = Open(Fixture(c.name));
    ASSERT_TRUE(p->IsPrepared()) << p->ErrorText();
    const int from = c.seeks.front();
    p->SetFrame(from);
    p->Tick(0);
    p->Play();
    const double step = 1.0 / p->FrameRate();
    for (int i = from; i <= c.frames + from; ++i) {
        ASSERT_EQ(p->Frame(), i % c.frames) << "tick " << i - from << " from " << from;
        ASSERT_EQ(ShownNumber(*p), c.first + i % c.frames)
            << "tick " << i - from << " from " << from;
        p->Tick(step);
    }
}

TEST_P(NumberedClip, SeeksShowTheFrameAskedFor) {
    const auto& c = GetParam();
    auto p = Open(Fixture(c.name));
    ASSERT_TRUE(p->IsPrepared()) << p->ErrorText();
    for (int n : c.seeks) {
        p->SetFrame(n);
        p->Tick(0);
        ASSERT_EQ(p->Frame(), n);
        EXPECT_EQ(ShownNumber(*p), c.first + n) << "seek to " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clips, NumberedClip,
    ::testing::Values(NumberedCase{"num_30fps.mp4", 90, 0, {37, 24, 25, 26, 0, 89, 50}},
                      NumberedCase{"num_23976fps.mp4", 72, 0, {30, 71, 1, 25}},
                      NumberedCase{"num_bframes.avi", 75, 0, {26, 13, 12, 11, 0, 74, 73, 72, 73}},
                      NumberedCase{"num_open_gop.mp4", 75, 0, {26, 13, 12, 11, 23, 24, 0, 74, 36}},
                      NumberedCase{"num_h264.ts", 100, 0, {30, 24, 25, 26, 0, 99, 60, 1}},
                      NumberedCase{"num_cut.mp4", 75, 15, {0, 40, 74, 9, 10}},
                      NumberedCase{"num_long_audio.mkv", 75, 0, {74, 0, 49, 26}},
                      // Time stamps off the average rate's grid: pictures are numbered in
                      // order, so each is shown once, under its own number.
                      NumberedCase{"num_vfr.mp4",
                                   90,
                                   0,
                                   {37, 2, 5, 89, 1, 24, 25, 26, 0, 50, 88, 13, 14, 61, 3, 4}},
                      NumberedCase{"num_joined.mp4", 90, 0, {45, 59, 60, 61, 89, 0, 75, 30, 62}}),
    engine::testing::CaseName());

// Presentation times of a clip's frames in seconds, as the ffmpeg command reads them.
std::vector<double> FrameTimes(const std::string& path) {
    std::string out;
    videotest::Run(
        "ffprobe -v error -select_streams v:0 -show_entries frame=pts_time -of csv=p=0 " +
            videotest::Quote(path),
        &out);
    std::vector<double> times;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            times.push_back(std::stod(line));
    return times;
}

// Clips whose time stamps do not follow one rate: the time stamps pace nothing but the
// clip's length (its pictures at the average rate), while each picture keeps its number, so
// a level's per-picture trackers stay on their objects.
TEST(VideoFrameNumbers, VariableRatesKeepTheAverageRateAndTheClipsLength) {
    struct Case {
        const char* name;
        double seconds;  // from the first picture to the end of the last
    };
    for (const Case c : {Case{"num_vfr.mp4", 2.9867}, Case{"num_joined.mp4", 3.9}}) {
        SCOPED_TRACE(c.name);
        const std::string path = Fixture(c.name);
        ASSERT_EQ(FrameTimes(path).size(), 90u);
        auto p = Open(path);
        ASSERT_TRUE(p->IsPrepared()) << p->ErrorText();
        EXPECT_EQ(p->FrameCount(), 90);
        EXPECT_NEAR(p->FrameRate(), 90 / c.seconds, 0.01);
        EXPECT_NEAR(p->Length(), c.seconds, 0.01);
    }
}

// The converter follows the frame: its colour range (full-range VP9) and its display
// rotation (a phone clip tagged a quarter turn), so the texture is what FFmpeg shows.
TEST(VideoFrameNumbers, PictureFollowsTheFramesRangeAndRotation) {
    struct Case {
        const char* name;
        int width, height;
    };
    for (const Case c : {Case{"num_full_range.webm", 160, 96}, Case{"num_rotated.mp4", 96, 160}}) {
        SCOPED_TRACE(c.name);
        auto p = Open(Fixture(c.name));
        ASSERT_TRUE(p->IsPrepared()) << p->ErrorText();
        EXPECT_EQ(p->Width(), c.width);
        EXPECT_EQ(p->Height(), c.height);
        for (int n : {0, 11, 37}) {
            p->SetFrame(n);
            p->Tick(0);
            const auto ref = videotest::FfmpegFrame(Fixture(c.name), n);
            const auto& tex = *p->CurrentTexture();
            ASSERT_EQ(tex.width(), c.width);
            ASSERT_EQ(tex.height(), c.height);
            ASSERT_EQ(ref.size(), tex.pixels().size());
            EXPECT_LE(WorstDifference(ref, tex.pixels()), 3) << "frame " << n;
        }
    }
}

}  // namespace
