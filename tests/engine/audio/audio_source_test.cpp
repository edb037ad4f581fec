/*
 * Drives an audio source through the engine's frame clock and checks both its state and the log of
 * calls that reach the sound output. The fixture resets the audio state, installs the audio
 * systems into a headless harness and takes the recorder that stands as the output. Calls on the
 * source then appear there as events with clip, volume, frame and time. Frames advance by a fixed
 * 16667 microseconds, so the frame on which a clip ends can be worked out exactly.
 */
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/testing/harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::AudioAction;
using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioSource;
using engine::Object;
using engine::Time;

// A clip of `seconds` at 1000 Hz, so its length is exact.
AudioClipPtr Clip(const char* name, double seconds) {
    // The cast drops any fraction of a sample, so lengths should be whole milliseconds: 0.1 s
    // gives 100 samples.
    return AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(seconds * 1000)),
                                  1000);
}

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Reset comes first so that no output or source from an earlier test remains. The recorder
        // is fetched after it, and the source is created last so that the installed output knows
        // it.
        engine::audio::Reset();
        engine::audio::InstallSystems(h.engine());
        recorder = engine::audio::Recorder();
        ASSERT_NE(recorder, nullptr);
        source = Object::Create("Speaker")->AddComponent<AudioSource>();
    }
    // Runs before the fixture's members are destroyed, so the harness still exists while the audio
    // state is reset.
    void TearDown() override { engine::audio::Reset(); }

    std::vector<AudioAction> Actions() const {
        std::vector<AudioAction> out;
        for (const auto& e : recorder->Events())
            out.push_back(e.action);
        return out;
    }

    engine::testing::Harness h;
    // Borrowed from the audio system, as is the source from its object; the fixture deletes
    // neither.
    engine::AudioRecorder* recorder = nullptr;
    AudioSource* source = nullptr;
    AudioClipPtr second = Clip("Second", 1.0);
};

TEST_F(AudioSourceTest, PlayOneShotAndStopAreRecordedWithClipVolumeAndTime) {
    // Setting the volume is recorded as an event of its own, while setting the clip is not. That
    // is why Play sits at index 1 below.
    source->SetVolume(0.4f);
    source->SetClip(Clip("Tune", 2.0));
    h.RunFrames(3);
    source->Play();
    h.RunFrames(2);
    source->PlayOneShot(Clip("Blip", 0.1), 0.5f);
    source->Stop();

    const auto& events = recorder->Events();
    ASSERT_EQ(Actions(), (std::vector<AudioAction>{AudioAction::SetVolume, AudioAction::Play,
                                                   AudioAction::PlayOneShot, AudioAction::Stop}));
    const auto& play = events[1];
    EXPECT_EQ(play.source, "Speaker");
    EXPECT_EQ(play.clip, "Tune");
    EXPECT_FLOAT_EQ(play.volume, 0.4f);
    EXPECT_FALSE(play.loop);
    // Three frames ran before Play, so the event carries frame 3 and time 0.050001 s. Two more put
    // the one-shot on frame 5.
    EXPECT_EQ(play.frame, 3);
    EXPECT_DOUBLE_EQ(play.time, 3 * 0.016667);
    const auto& shot = events[2];
    EXPECT_EQ(shot.clip, "Blip");
    EXPECT_FLOAT_EQ(shot.volume, 0.2f);  // the source's volume times the scale
    EXPECT_EQ(shot.frame, 5);
    EXPECT_EQ(recorder->Events(AudioAction::Stop, "Speaker").size(), 1u);
    EXPECT_TRUE(recorder->Events(AudioAction::Stop, "Other").empty());
    EXPECT_FALSE(source->isPlaying());
}

// One row of the playback table: the settings, how long to run, and the state expected afterwards.
struct ClockCase {
    const char* what;
    bool loop;
    float pitch;
    int frames;  // after Play, at 16667 us a frame
    bool playing;
    double time;
};

TEST_F(AudioSourceTest, PlaybackFollowsTheEngineClock) {
    // The clip lasts 1 s. At normal speed 59 frames reach 0.983353 s and 60 reach 1.00002 s, which
    // ends it and puts the time back to 0. Pitch scales the step: at 2 a frame advances 0.033334
    // s, at 0.5 it advances 0.0083335 s. The loop runs 2.50005 s, so after two full passes it
    // stands at 0.50005 s.
    const ClockCase cases[] = {
        {"one frame before the end", false, 1, 59, true, 59 * 0.016667},
        {"the frame that passes the length", false, 1, 60, false, 0},
        {"a loop goes on and wraps", true, 1, 150, true, 150 * 0.016667 - 2},
        {"double speed halves the length", false, 2, 29, true, 29 * 0.033334},
        {"double speed ends at 30 frames", false, 2, 30, false, 0},
        {"half speed still plays at 119", false, 0.5f, 119, true, 119 * 0.0083335},
        {"half speed ends at 120 frames", false, 0.5f, 120, false, 0},
    };
    for (const auto& c : cases) {
        // The rows share one source, so the row before must be stopped for this one to start at
        // position 0.
        source->Stop();
        source->SetClip(second);
        source->SetLoop(c.loop);
        source->SetPitch(c.pitch);
        source->Play();
        h.RunFrames(c.frames);
        EXPECT_EQ(source->isPlaying(), c.playing) << c.what;
        EXPECT_NEAR(source->time(), c.time, 1e-9) << c.what;
    }
}

TEST_F(AudioSourceTest, SoundIsNotSlowedByTheTimeScale) {
    // The time scale is global state, so it is set back to 1 at the end for the tests that follow.
    Time::SetTimeScale(0);
    source->SetClip(second);
    source->Play();
    h.RunFrames(60);
    EXPECT_FALSE(source->isPlaying());
    Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    source->SetClip(second);
    source->Play();
    h.RunFrames(30);
    source->Pause();
    // Compared after 300 more frames, far longer than the clip, to show that the paused position
    // does not creep forward.
    double held = source->time();
    h.RunFrames(300);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    EXPECT_DOUBLE_EQ(source->time(), held);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // With the 30 frames before the pause this makes 59, still inside the clip. The next frame is
    // the 60th and passes its end.
    h.RunFrames(29);
    EXPECT_TRUE(source->isPlaying());
    h.RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(recorder->Events(AudioAction::Pause).size(), 1u);
    EXPECT_EQ(recorder->Events(AudioAction::Resume).size(), 1u);
}

TEST_F(AudioSourceTest, AOneShotPlaysForItsOwnLengthOnTopOfTheClip) {
    source->PlayOneShot(Clip("Blip", 0.1));
    EXPECT_TRUE(source->isPlaying());
    // Five frames are 0.083335 s, short of the 0.1 s one-shot; the sixth reaches 0.100002 s and
    // ends it.
    h.RunFrames(5);
    EXPECT_TRUE(source->isPlaying());
    h.RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip(), nullptr);  // the source's own clip is untouched

    // Stop has to cut a one-shot short as well as the source's own clip.
    source->PlayOneShot(Clip("Blip", 0.1));
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ADisabledSourceDoesNotPlayAndDisablingStopsIt) {
    source->SetClip(second);
    // Calls on a disabled source must leave no trace in the log, so the list checked at the end
    // holds just the Play and Stop made after enabling it again.
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(second);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(recorder->Events().empty());

    source->SetEnabled(true);
    source->Play();
    // Deactivating the object disables the source indirectly, and that too must send a Stop to the
    // output.
    source->object()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Actions(), (std::vector<AudioAction>{AudioAction::Play, AudioAction::Stop}));
}

TEST_F(AudioSourceTest, SettingAnotherClipStopsThePlayingOne) {
    source->SetClip(Clip("First", 1.0));
    source->Play();
    // Replacing the clip does not carry playback over to the new one; a fresh Play is needed.
    source->SetClip(second);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_EQ(recorder->Events(AudioAction::Play).back().clip, "Second");
}

TEST_F(AudioSourceTest, PlayWithoutAClipDoesNothing) {
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(recorder->Events().empty());
}

TEST_F(AudioSourceTest, ATimeSetWhileStoppedIsWhereTheNextPlayStarts) {
    source->SetClip(second);
    source->SetTime(0.75);
    source->Play();
    EXPECT_DOUBLE_EQ(recorder->Events(AudioAction::Play).back().seconds, 0.75);
    // 15 frames advance 0.250005 s, just past the 0.25 s left after the start at 0.75 s.
    h.RunFrames(15);  // 0.25 s to go
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ANewOutputGetsTheLiveSourcesAndTheirCalls) {
    auto other = std::make_shared<engine::AudioRecorder>();
    // The source was created in SetUp under the old output. The new one still reports it as
    // "Speaker", so a live source has to be made known to an output that is installed later.
    engine::audio::SetOutput(other);
    EXPECT_EQ(engine::audio::Recorder(), other.get());
    source->SetClip(second);
    source->Play();
    ASSERT_EQ(other->Events().size(), 1u);
    EXPECT_EQ(other->Events()[0].source, "Speaker");
    EXPECT_EQ(other->Events()[0].clip, "Second");
    EXPECT_TRUE(recorder->Events().empty());
}

}  // namespace
