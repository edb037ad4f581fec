/*
 * Drives the music player and the button log through small built scenes and checks what reached
 * the audio recorder. The fixture builds sources, sound lists and the player; a test then changes
 * settings or calls the player's static methods, lets virtual time run where timing matters, and
 * reads back which clip started on which source. Player and app state is static, so it is reset
 * before and after each test. The last test instead loads clips from files it writes itself.
 */
#include "core/sound/music_player.h"

#include "core/app/app.h"
#include "core/records/user_audit.h"
#include "core/sound/audio_source_mono.h"
#include "core/sound/sounds_list.h"
#include "core/ui/button_log.h"
#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "engine/ui/systems.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::AudioAction;
using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioSource;
using engine::Object;

// Builds a clip of zero samples at 1000 samples per second, so the length in seconds fixes the
// sample count: 8 seconds gives 8000 samples. Tests recognise clips by name, never by content.
AudioClipPtr Clip(const char* name, double seconds) {
    return AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(seconds * 1000)),
                                  1000);
}

// A sound list with a short clip of its own name for every sound, and two tunes.
void Fill(SoundsList& list) {
    // Only these fields are filled. AppEnd and WellDone stay without a clip, which the test of
    // unmapped names relies on.
    list.ButtonClick = Clip("ButtonClick", 0.05);
    list.Success = Clip("Success", 0.3);
    list.Miss = Clip("Miss", 0.2);
    list.Bonus = Clip("Bonus", 0.2);
    list.DialogOpen = Clip("DialogOpen", 0.1);
    list.UnknownSound = Clip("UnknownSound", 0.1);
    list.MenuMusic = Clip("MenuMusic", 8);
    list.GameMusic = Clip("GameMusic", 6);
}

// Holds the harness, the recorder and the first sound list for one test. Nothing is built in
// SetUp, so a test can write preferences or register scenes before it calls Build.
class MusicPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Clean();
        engine::ui::InstallSystems(h.engine());
        // Without a recorder no test here can observe anything; a fatal failure in SetUp keeps the
        // test body from running.
        recorder = engine::audio::Recorder();
        ASSERT_NE(recorder, nullptr);
    }
    void TearDown() override { Clean(); }
    static void Clean() {
        // Both classes keep their state in statics that outlive the scene objects, so without this
        // the player of one test would still be the instance in the next.
        MusicPlayer::ResetClassState();
        App::ResetClassState();
    }

    // The scene as the game builds it: `sources` objects tagged "AudioSource" ("Music",
    // "Fx1", "Fx2", ...) under a kept holder, then the player with its sound list.
    MusicPlayer* Build(int sources, const std::function<void(Object*)>& moreLists = {}) {
        auto* holder = Object::Create("AudioSources");
        holder->AddComponent<AudioSourceMono>();
        for (int i = 0; i < sources; ++i) {
            // Object 0 is the music source and the rest are numbered from 1, so Build(4) makes
            // Music, Fx1, Fx2 and Fx3. Tests expect ASList to hold the Fx sources only, in this
            // order.
            auto* o = Object::Create(i == 0 ? "Music" : "Fx" + std::to_string(i), holder);
            o->SetTag("AudioSource");
            o->AddComponent<AudioSource>();
        }
        auto* player = Object::Create("Player");
        // This first list is the one the player is expected to pick as CurrentSL; the member keeps
        // it so that tests can alter its clips later.
        list = player->AddComponent<SoundsList>();
        Fill(*list);
        // Extra lists go on after the first and before the player, because the player sets itself
        // up as soon as it is added and must find them all by then.
        if (moreLists)
            moreLists(player);
        // The player comes last: tests read its sources, settings and first music start straight
        // after Build, without running a frame.
        return player->AddComponent<MusicPlayer>();
    }

    // The clips started on a source, in order.
    std::vector<std::string> Played(std::string_view source) const {
        // Reads only Play events, so a clip that was stopped or replaced later is still listed.
        std::vector<std::string> out;
        for (const auto& e : recorder->Events(AudioAction::Play, source))
            out.push_back(e.clip);
        return out;
    }
    // The sources effects were started on, in order.
    std::vector<std::string> EffectSources() const {
        std::vector<std::string> out;
        // Every source but Music counts as an effect source, so this gives the order of rotation
        // across all of them.
        for (const auto& e : recorder->Events(AudioAction::Play))
            if (e.source != "Music")
                out.push_back(e.source);
        return out;
    }
    static AudioSource* Music() { return MusicPlayer::MusicSource.get(); }
    static UserSettingsSoundSettings& SS() { return App::US->SS; }
    void MusicOn(int volume) {
        // Goes through the settings and then applies them, as opposed to SetVolumes, which takes
        // volumes directly. It needs a built player, since it calls through the instance. A volume
        // above 0 starts the menu music and 0 stops it.
        SS().PlayMusic = true;
        SS().MusicVolume = volume;
        MusicPlayer::instance->SetUserVolumns();
    }

    // As a member the harness exists before SetUp and is destroyed after TearDown, so the static
    // resets run while the engine is still there.
    engine::testing::Harness h;
    engine::AudioRecorder* recorder = nullptr;
    SoundsList* list = nullptr;
};

TEST_F(MusicPlayerTest, BuiltInSettingsPlayEffectsButLeaveTheMusicSilent) {
    MusicPlayer* player = Build(4);
    h.RunFrames(2);
    EXPECT_EQ(MusicPlayer::instance.get(), player);
    ASSERT_NE(Music(), nullptr);
    EXPECT_EQ(Music()->object()->name(), "Music");
    EXPECT_TRUE(Music()->loop());
    ASSERT_TRUE(MusicPlayer::ASList.has_value());
    // Four sources less the one kept for music.
    EXPECT_EQ(MusicPlayer::ASList->size(), 3u);
    EXPECT_EQ(MusicPlayer::CurrentSL.get(), list);
    EXPECT_EQ(SS().SoundsVolume, 50);
    EXPECT_EQ(SS().MusicVolume, 0);
    // The player's object and the sources' holder survive scene loads.
    EXPECT_EQ(player->object()->scene(), Music()->object()->scene());
    // Living outside the active scene is what lets the player and its sources outlast a scene
    // load.
    EXPECT_NE(player->object()->scene(), engine::Scenes::Active());

    MusicPlayer::PlayGameMusic("Success");
    h.RunFor(1.5);  // long enough for a fade-out of the silent music to end
    EXPECT_TRUE(Played("Music").empty());
    auto plays = recorder->Events(AudioAction::Play, "Fx1");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "Success");
    // Settings run from 0 to 100 and source volumes from 0 to 1, so the default of 50 arrives as
    // 0.5.
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
}

TEST_F(MusicPlayerTest, TheDevicesLastSettingsStartTheMenuMusicAtTheirVolume) {
    // Must be stored before Build, because the player reads the preferences while it is being
    // added. 40 then becomes a music volume of 0.4 and 20 an effect volume of 0.2.
    engine::Prefs::SetString("LAST-UserSettingsSoundSettings",
                             R"({"MusicVolume":40,"SoundsVolume":20})");
    Build(3);
    EXPECT_EQ(SS().MusicVolume, 40);
    auto plays = recorder->Events(AudioAction::Play, "Music");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "MenuMusic");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FLOAT_EQ(MusicPlayer::ASList->at(0)->volume(), 0.2f);
}

TEST_F(MusicPlayerTest, TheMenuMusicIsNotRestartedWhileItPlays) {
    Build(3);
    MusicOn(40);
    h.RunFor(0.5);
    // The playback position is the evidence here: a restart would throw it back to near 0, while
    // music left alone moves on past this value.
    const double at = Music()->time();
    EXPECT_GT(at, 0.4);
    MusicPlayer::PlayMenuMusic(false);
    h.RunFrames(1);
    EXPECT_EQ(Played("Music"), std::vector<std::string>{"MenuMusic"});
    EXPECT_GT(Music()->time(), at);
    // Another clip on the music source is replaced by the menu music.
    MusicPlayer::PlayMenuMusic(list->GameMusic);
    // Given a bool, the method asks for the list's menu music and does nothing if that clip
    // already plays. Given a clip, as above, it plays that clip, so here GameMusic has to give
    // way.
    MusicPlayer::PlayMenuMusic(false);
    EXPECT_EQ(Played("Music"), (std::vector<std::string>{"MenuMusic", "GameMusic", "MenuMusic"}));
    // No frame has run since the switch, so the position is that of a fresh start.
    EXPECT_LT(Music()->time(), 0.1);
}

// Effects take the next source in turn, even if it is still busy. With three effect sources the
// fourth effect wraps round to Fx1; with one, every effect lands on it.
TEST_F(MusicPlayerTest, EffectsRotateOverTheSourcesAfterTheMusicSource) {
    struct Case {
        int sources;
        std::vector<std::string> used;  // by four effects in a row
    };
    const Case cases[] = {
        {4, {"Fx1", "Fx2", "Fx3", "Fx1"}},
        {2, {"Fx1", "Fx1", "Fx1", "Fx1"}},
        {1, {}},  // a music source only: effects have nowhere to play
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sources);
        Build(c.sources);
        // No frame runs between these calls, so every earlier clip is still playing when the next
        // one starts.
        for (const char* name : {"Success", "Miss", "Bonus", "DialogOpen"})
            MusicPlayer::PlayGameMusic(name);
        EXPECT_EQ(EffectSources(), c.used);
        if (c.sources == 4) {
            // The fourth effect restarted the first source, cutting off "Success".
            EXPECT_EQ(Played("Fx1"), (std::vector<std::string>{"Success", "DialogOpen"}));
            EXPECT_EQ(MusicPlayer::ASList->at(0)->clip()->name(), "DialogOpen");
        }
        // A new run with new objects.
        for (auto* root : {Object::Find("Player"), Object::Find("AudioSources")})
            engine::Destroy(root);
        // The frame lets the destroyed objects go before the statics are reset and the next case
        // builds objects with the same names.
        h.RunFrames(1);
        Clean();
        // The recorder lives for the whole test, so events of this case would otherwise be counted
        // in the next one.
        recorder->Clear();
    }
}

TEST_F(MusicPlayerTest, VolumesOfMinusOneAreLeftUnchanged) {
    Build(3);
    h.RunFrames(1);
    recorder->Clear();
    MusicPlayer::instance->SetVolumes(-1, -1, false);
    // Passing -1 twice must cause no audio action of any kind, which is why all events are checked
    // and not just Play.
    EXPECT_TRUE(recorder->Events().empty());

    MusicPlayer::instance->SetVolumes(70, -1, false);
    for (auto& source : *MusicPlayer::ASList)
        EXPECT_FLOAT_EQ(source->volume(), 0.7f);
    EXPECT_FLOAT_EQ(Music()->volume(), 0.0f);

    // The volume passed sets the source; whether the music starts is the settings' choice.
    MusicPlayer::instance->SetVolumes(-1, 40, false);
    EXPECT_FLOAT_EQ(Music()->volume(), 0.4f);
    h.RunFor(1.5);
    // The source is at 0.4 by now, but the settings still hold a music volume of 0, so nothing
    // starts even after 1.5 seconds.
    EXPECT_TRUE(Played("Music").empty());
    for (auto& source : *MusicPlayer::ASList)
        EXPECT_FLOAT_EQ(source->volume(), 0.7f);

    // The same volume set through the settings does start the music.
    MusicOn(40);
    ASSERT_EQ(Played("Music"), std::vector<std::string>{"MenuMusic"});
    EXPECT_FLOAT_EQ(Music()->volume(), 0.4f);
    MusicOn(0);
    // Volume 0 stops the music at once, without a fade: no frame has run since the call.
    EXPECT_FALSE(Music()->isPlaying());
}

TEST_F(MusicPlayerTest, StopMenuMusicFadesOutOverOneSecond) {
    Build(3);
    MusicOn(40);
    h.RunFrames(2);
    const double start = engine::Time::time();
    MusicPlayer::StopMenuMusic();
    h.RunFor(0.5);
    // Halfway through the fade the clip still plays at a volume between silence and the set 0.4.
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_GT(Music()->volume(), 0.0f);
    EXPECT_LT(Music()->volume(), 0.4f);
    ASSERT_TRUE(h.RunUntil([] { return !Music()->isPlaying(); }, 2.0));
    const double took = engine::Time::time() - start;
    // The fade may not end early; the extra 0.1 seconds leaves room for the frame on which the end
    // is noticed.
    EXPECT_GE(took, 1.0);
    EXPECT_LT(took, 1.1);
    // Back at the set volume for the next start.
    EXPECT_FLOAT_EQ(Music()->volume(), 0.4f);
    ASSERT_EQ(recorder->Events(AudioAction::Stop, "Music").size(), 2u);  // Play's own, the fade's
}

TEST_F(MusicPlayerTest, MusicWantedAgainDuringAFadeKeepsPlaying) {
    Build(3);
    MusicOn(40);
    h.RunFrames(2);
    MusicPlayer::StopMenuMusic();
    h.RunFor(0.3);
    MusicPlayer::PlayMenuMusic(false);  // music turned back on within the second
    // Runs well beyond the moment the fade would have ended, so a fade that was not cancelled
    // would show up as stopped music.
    h.RunFor(2);
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_FLOAT_EQ(Music()->volume(), 0.4f);
    // A single start means the running clip was brought back to full volume and not played anew.
    EXPECT_EQ(Played("Music"), std::vector<std::string>{"MenuMusic"});
}

TEST_F(MusicPlayerTest, EffectsFollowTheSoundSwitchesUnlessForced) {
    struct Case {
        bool playSounds;
        int volume;
        bool forceOn, played;
    };
    // Without force, both the switch and a volume above 0 are needed. With force, the click plays
    // even if one of them says no.
    const Case cases[] = {
        {true, 50, false, true}, {false, 50, false, false}, {true, 0, false, false},
        {false, 50, true, true}, {true, 0, true, true},
    };
    Build(3);
    for (const auto& c : cases) {
        recorder->Clear();
        SS().PlaySounds = c.playSounds;
        SS().SoundsVolume = c.volume;
        // The settings were changed without being applied to the player, so this also shows that
        // they are read on each call.
        MusicPlayer::PlayClickSound(c.forceOn);
        EXPECT_EQ(EffectSources().size(), c.played ? 1u : 0u)
            << c.playSounds << " " << c.volume << " " << c.forceOn;
    }
}

TEST_F(MusicPlayerTest, NamesTheListDoesNotMapPlayTheUnknownSound) {
    Build(3);
    EXPECT_TRUE(MusicPlayer::SoundExists("Success"));
    EXPECT_TRUE(MusicPlayer::SoundExists("NoSuchSound"));  // UnknownSound is set
    // Falling back to UnknownSound is for names the list does not map; a mapped name with an empty
    // field counts as missing.
    EXPECT_FALSE(MusicPlayer::SoundExists("AppEnd"));      // a mapped name without a clip
    MusicPlayer::PlayGameMusic("success");                 // names compare exactly
    MusicPlayer::PlayGameMusic("WellDone");                // no name maps to WellDone
    MusicPlayer::PlayGameMusic("AppEnd");
    // With the fallback gone, an unmapped name has nothing to play either.
    list->UnknownSound = nullptr;
    MusicPlayer::PlayGameMusic("NoSuchSound");
    EXPECT_FALSE(MusicPlayer::SoundExists("NoSuchSound"));
    // Two of the four calls play, one on each effect source. A third would have wrapped round to
    // Fx1 and lengthened its list.
    EXPECT_EQ(Played("Fx1"), std::vector<std::string>{"UnknownSound"});
    EXPECT_EQ(Played("Fx2"), std::vector<std::string>{"UnknownSound"});
}

TEST_F(MusicPlayerTest, SoundListsAreChosenByNameAndEffectsStoppedWithoutTheMusic) {
    SoundsList* loud = nullptr;
    Build(3, [&](Object* player) {
        // Both extra lists carry the same name and differ only in their Success clip, so the clip
        // played later tells which was chosen. The variable ends up pointing at the second.
        for (const char* clip : {"LoudSuccess1", "LoudSuccess2"}) {
            loud = player->AddComponent<SoundsList>();
            loud->SoundsListName = "Loud";
            loud->Success = Clip(clip, 0.2);
        }
    });
    list->SoundsListName = "Soft";
    EXPECT_EQ(MusicPlayer::CurrentSL.get(), list);  // the first list
    MusicPlayer::SetSoundList("Loud");
    EXPECT_EQ(MusicPlayer::CurrentSL.get(), loud);  // the last of that name
    // An unknown name keeps the current list instead of clearing it.
    MusicPlayer::SetSoundList("Nothing");
    EXPECT_EQ(MusicPlayer::CurrentSL.get(), loud);
    MusicPlayer::PlayGameMusic("Success");
    EXPECT_EQ(Played("Fx1"), std::vector<std::string>{"LoudSuccess2"});

    // The Loud lists were given only a Success clip, so the menu music needs the first list again.
    MusicPlayer::SetSoundList("Soft");
    MusicOn(40);
    MusicPlayer::StopAllSounds();
    // Success was started with no frame run since, so it would still be playing had it not been
    // stopped.
    EXPECT_FALSE(MusicPlayer::ASList->at(0)->isPlaying());
    EXPECT_TRUE(Music()->isPlaying());
}

TEST_F(MusicPlayerTest, ASecondPlayerInALaterSceneDoesNotReplaceTheFirst) {
    MusicPlayer* first = nullptr;
    h.Register("One", [&](engine::Scene&) { first = Build(3); });
    // The second scene brings its own list and player but no sources, so music that goes on
    // playing must come from the first.
    h.Register("Two", [&](engine::Scene&) {
        auto* o = Object::Create("Player2");
        Fill(*o->AddComponent<SoundsList>());
        o->AddComponent<MusicPlayer>();
    });
    h.LoadScene("One");
    MusicOn(40);
    h.RunFrames(10);
    h.LoadScene("Two");
    h.RunFrames(2);
    EXPECT_EQ(MusicPlayer::instance.get(), first);
    EXPECT_EQ(MusicPlayer::CurrentSL.get(), list);
    auto* copy = Object::Find("Player2");
    ASSERT_NE(copy, nullptr);  // its object stays
    // Only the surplus component removes itself; the object and its sound list are left alone.
    EXPECT_EQ(copy->GetComponent<MusicPlayer>(), nullptr);
    EXPECT_TRUE(Music()->isPlaying());
    // One start in total: the scene load neither stopped nor restarted the music.
    EXPECT_EQ(Played("Music"), std::vector<std::string>{"MenuMusic"});
}

TEST_F(MusicPlayerTest, SaveLastSettingsStoresThePlayersAndTheDevicesCopy) {
    Build(3);
    App::UserName = "ann";
    SS().MusicVolume = 65;
    MusicPlayer::SaveLastSettings();
    for (const char* user : {"ann", "LAST"}) {
        // A fresh object per name, so the 65 can only come from the preferences and not from the
        // live settings.
        UserSettingsSoundSettings read;
        read.LoadFromPrefs(user);
        EXPECT_EQ(read.MusicVolume, 65) << user;
    }
}

// Adds buttons to the music fixture, since a press is expected both to be logged and to click
// through the player.
class ButtonLogTest : public MusicPlayerTest {
  protected:
    // Sets the code and the click flag before running a frame, because the log attaches to its
    // button only once it starts. Returns null when no button is wanted, so that result must not
    // be used.
    engine::ui::Button* MakeButton(const std::string& code, bool click, bool withButton = true) {
        auto* o = Object::Create("Button" + code);
        auto* button = withButton ? o->AddComponent<engine::ui::Button>() : nullptr;
        auto* log = o->AddComponent<ButtonLog>();
        log->ButtonCode = code;
        log->PlayClickSound = click;
        h.RunFrames(1);
        return button;
    }
};

TEST_F(ButtonLogTest, APressIsLoggedAndClicks) {
    Build(3);
    MakeButton("AB", true)->Click();
    MakeButton("CD", false)->Click();
    MakeButton("EF", true, false);  // no button: nothing to attach to
    // Codes are joined in the order of the presses, whether or not the button clicks.
    EXPECT_EQ(UserActionLog::Log, "ABCD");
    EXPECT_EQ(Played("Fx1"), std::vector<std::string>{"ButtonClick"});
    EXPECT_TRUE(Played("Fx2").empty());
}

// A minimal PCM WAV file of silence.
void WriteWav(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    // 80 frames of one 16-bit sample each make 160 bytes, or 10 milliseconds at 8000 frames a
    // second.
    const std::uint32_t rate = 8000, frames = 80, bytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // A RIFF size leaves out the first 8 bytes of the file: 36 bytes of remaining header plus 160
    // of data give 196.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes: PCM, one channel, the frame rate, bytes per second, bytes per
    // frame and bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(std::string(bytes, '\0').data(), bytes);
}

TEST_F(MusicPlayerTest, SoundListsLoadTheBuiltInClipsByFieldName) {
    const auto content = h.dataDir() / "content";
    // One file per field name, with UnknownSound left out on purpose so that the first load is
    // incomplete.
    for (const char* name :
         {"AppStart", "AppEnd", "GameStart", "GameEnd", "ButtonClick", "MenuPress", "MenuBackPress",
          "Success", "Bonus", "Miss", "NotTelling", "DialogOpen", "ErrorDialogOpen", "DialogClose",
          "PanelOpen", "PanelClose", "MagOpen", "MagClose", "WellDone"})
        WriteWav(content / "sounds" / (std::string(name) + ".wav"));
    WriteWav(content / "music" / "MenuMusic.wav");
    WriteWav(content / "music" / "GameMusic.wav");
    engine::Paths::SetContentDir(content);
    SoundsList sounds;
    // An incomplete load returns false but keeps the clips it did find, as the lookups below show.
    EXPECT_FALSE(sounds.LoadBuiltInClips());  // UnknownSound is missing
    EXPECT_EQ(sounds.UnknownSound, nullptr);
    ASSERT_NE(sounds.GetClip("CLICKSOUND"), nullptr);
    // The lookup name and the field name differ here, so this checks the mapping as well as the
    // loading.
    EXPECT_EQ(sounds.GetClip("CLICKSOUND")->name(), "ButtonClick");
    EXPECT_EQ(sounds.GetClip("MenuMusic")->name(), "MenuMusic");
    WriteWav(content / "sounds" / "UnknownSound.wav");
    EXPECT_TRUE(sounds.LoadBuiltInClips());
    EXPECT_EQ(sounds.GetClip("Anything")->name(), "UnknownSound");
    // The content directory is set through a static call, so it is put back for the tests that
    // follow.
    engine::Paths::SetContentDir({});
}

}  // namespace
