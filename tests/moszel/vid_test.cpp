// The older single-video component on the 100-frame fixture clip (25 fps): a seek asked for
// again from the same frame is skipped, and the fade's alpha on the virtual clock.
#include "moszel/vid.h"

#include "engine/testing/harness.h"
#include "engine/testing/log_capture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class OlderVideo : public ::testing::Test {
  protected:
    OlderVideo() {
        v = engine::Object::Create("vid")->AddComponent<vid>();
        v->VC = (std::filesystem::path(ZARVO_GENERATED_FIXTURES_DIR) / "clip_320x180_25fps_4s.mp4")
                    .string();
        h.RunFrames(1);
        v->VP->Prepare();
        h.RunFrames(1);
    }
    engine::testing::Harness h;
    vid* v = nullptr;
};

TEST_F(OlderVideo, ARepeatedSeekFromTheSameFrameIsSkipped) {
    ASSERT_TRUE(v->VP->IsPrepared()) << v->VP->ErrorText();
    engine::testing::LogCapture log;
    v->SetFrame(40, false);
    v->SetFrame(40, false);
    h.RunFrames(1);
    EXPECT_EQ(v->VP->Frame(), 40);
    EXPECT_TRUE(v->VP->IsPlaying()) << "started when it was not playing";
    EXPECT_EQ(log.CountExactly("SetFrame 40-0"), 1);
    v->SetFrame(40, false);  // from frame 40 now: a new request
    EXPECT_EQ(log.CountExactly("SetFrame 40-40"), 1);
}

TEST_F(OlderVideo, FadeInRisesOverItsSecondsAndNoTimeEndsTransparent) {
    v->FadeIn(1);
    EXPECT_FLOAT_EQ(v->alpha(), 0);
    h.RunFor(0.5);
    EXPECT_NEAR(v->alpha(), 0.5, 0.1);
    h.RunFor(0.6);
    EXPECT_FLOAT_EQ(v->alpha(), 1);
    v->FadeIn(0);
    h.RunFrames(1);
    EXPECT_FLOAT_EQ(v->alpha(), 0);
}

}  // namespace
