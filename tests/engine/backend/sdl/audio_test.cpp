// Sound through SDL2_mixer on the dummy audio driver: the window installs its output, the
// sources' calls reach mixer channels with their volumes, one-shots take spare channels,
// and closing the window hands the sources back to the recorder.
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/backend/sdl/mixer_output.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "sdl_fixture.h"

#include <SDL_mixer.h>

namespace {

using namespace engine;

// Ten seconds of a quiet tone made in memory, long enough to be still playing when checked.
AudioClipPtr LongTone() {
    // One float per frame, as the clip is mono: 22050 a second for ten seconds.
    std::vector<float> samples(22050 * 10);
    // A square wave: 50 samples at 0, then 50 at 0.1. The period of 100 samples gives a tone of
    // 220.5 Hz.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.1f * static_cast<float>((i / 50) % 2);
    return AudioClip::FromSamples("Tone", std::move(samples), 22050);
}

class SdlAudio : public sdltest::SdlTest {
  protected:
    SdlAudio() : SdlTest(sdltest::WindowOptions{64, 64, true}) {}
    // Gives null when the installed output is some other kind, which is how the first test tells
    // that the window put its mixer in place.
    sdl::MixerOutput* Mixer() { return dynamic_cast<sdl::MixerOutput*>(&audio::Output()); }
};

TEST_F(SdlAudio, WindowPlaysSourcesThroughTheMixer) {
    ASSERT_TRUE(Mixer()) << "the window installs its own output";
    // Recorder() returns null while the output in use is not a recorder.
    EXPECT_EQ(audio::Recorder(), nullptr);

    Object* o = Object::Create("Speaker");
    auto* source = o->AddComponent<AudioSource>();
    source->SetClip(LongTone());
    source->SetVolume(0.5f);
    source->Play();
    // A source's channel is the engine's own number. It has to be translated to an SDL_mixer
    // channel before the Mix_ functions can be asked about it, and a negative answer means there
    // is none.
    const int mixer = Mixer()->MixerChannel(source->channel());
    ASSERT_GE(mixer, 0);
    EXPECT_TRUE(Mix_Playing(mixer));
    // SDL_mixer volumes run from 0 to 128, so 0.5 becomes 64 and full volume 128.
    EXPECT_EQ(sdl::MixerOutput::MixerVolume(mixer), 64);

    source->SetVolume(1);
    EXPECT_EQ(sdl::MixerOutput::MixerVolume(mixer), 128);
    source->Pause();
    // Mix_Playing does not tell a paused channel from a running one, so pausing is checked with
    // Mix_Paused.
    EXPECT_TRUE(Mix_Paused(mixer));
    source->UnPause();
    EXPECT_FALSE(Mix_Paused(mixer));

    source->PlayOneShot(LongTone(), 0.25f);
    // One-shots are counted under the source that started them, though they sound on mixer
    // channels of their own. Stop must silence both kinds.
    EXPECT_EQ(Mixer()->OneShotsPlaying(source->channel()), 1);
    source->Stop();
    EXPECT_FALSE(Mix_Playing(mixer));
    EXPECT_EQ(Mixer()->OneShotsPlaying(source->channel()), 0);
}

TEST_F(SdlAudio, SourcesGetChannelsOfTheirOwnAndOneShotsReuseSpareOnes) {
    auto* a = Object::Create("A")->AddComponent<AudioSource>();
    auto* b = Object::Create("B")->AddComponent<AudioSource>();
    const int ma = Mixer()->MixerChannel(a->channel()), mb = Mixer()->MixerChannel(b->channel());
    EXPECT_NE(ma, mb);
    auto tone = LongTone();
    a->PlayOneShot(tone);
    a->PlayOneShot(tone);
    EXPECT_EQ(Mixer()->OneShotsPlaying(a->channel()), 2);
    // An argument of -1 returns the number of allocated channels and changes nothing. If the
    // stopped one-shots' channels were not reused, the count would grow with the next sound.
    const int before = Mix_AllocateChannels(-1);
    a->Stop();
    a->PlayOneShot(tone);
    EXPECT_EQ(Mix_AllocateChannels(-1), before) << "a stopped one-shot's channel is used again";
}

TEST_F(SdlAudio, StartPartWayIntoAClip) {
    auto* output = Mixer();
    ASSERT_TRUE(output);
    // The output is driven directly, with no source, so the test picks the channel number and has
    // to open and close it itself.
    output->Open(900, "Direct");
    auto tone = LongTone();
    // The last argument is the start position in seconds: 9.5 leaves half a second of the
    // ten-second clip.
    output->Play(900, tone, 1, false, 1, 9.5);
    EXPECT_TRUE(Mix_Playing(output->MixerChannel(900)));
    // The channel was still sounding from the call above, so this also shows that a Play with
    // nothing to play ends the earlier sound.
    output->Play(900, tone, 1, false, 1, 11);  // past the end: nothing to play
    EXPECT_FALSE(Mix_Playing(output->MixerChannel(900)));
    output->Play(900, tone, 1, true, 1, 11);  // looping goes on from the start
    output->Update();
    EXPECT_TRUE(Mix_Playing(output->MixerChannel(900)));
    output->Close(900);
    // A closed channel no longer maps to a mixer channel, and the lookup answers -1.
    EXPECT_EQ(output->MixerChannel(900), -1);
}

TEST_F(SdlAudio, FileClipsPlayFromTheirPath) {
    auto clip = AudioClip::Load("music/MenuMusic");
    // This clip comes from the real content folder, so the message names that folder in case the
    // content has not been built.
    ASSERT_TRUE(clip) << "built-in content under " << Paths::ContentDir();
    auto* source = Object::Create("Music")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    EXPECT_TRUE(Mix_Playing(Mixer()->MixerChannel(source->channel())));
}

TEST_F(SdlAudio, ClosingTheWindowBringsBackTheRecorder) {
    // Closing the window must leave a working output behind, so that sources can go on making
    // calls without a mixer.
    backend().Close();
    EXPECT_NE(audio::Recorder(), nullptr);
}

}  // namespace
