#pragma once
// All music and sound effects of the game go through one player that lives from the first
// scene that holds it to the end of the run. It owns one looping music source (the menu
// music) and a pool of effect sources used in turn, so that overlapping effects (a find
// sound while a dialog opens) do not cut each other off. Sounds are played by name through
// the current SoundsList; volumes and switches come from the player's sound settings
// (App::US->SS), also kept on the device as its last settings.
//
// The sources are the AudioSource components of the objects tagged "AudioSource": the first
// found is the music source, the others the effect pool. A scene needs at least two (with
// one, effects have no source and are not played). Build the scene in this order: the
// tagged source objects, then the player's object with its SoundsList components, then the
// MusicPlayer itself, which takes them all when it wakes up.
#include "core/sound/sounds_list.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/ui/tween.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MusicPlayer : public engine::Behaviour {
  public:
    // The one live player; a later copy removes itself.
    static inline engine::Ref<MusicPlayer> instance;
    static inline engine::Ref<engine::AudioSource> MusicSource;
    // The effect-source pool; empty (not set) until the sources are set up.
    static inline std::optional<std::vector<engine::Ref<engine::AudioSource>>> ASList;
    // Index of the next effect source to use.
    static inline std::size_t CurrentAudioSource = 0;
    // The sound lists on the player's object, and the one in use.
    static inline std::optional<std::vector<engine::Ref<SoundsList>>> SLList;
    static inline engine::Ref<SoundsList> CurrentSL;

    // The sources of this player object have been set up.
    bool AudioSourcesInit = false;

    // Becomes the live player (or removes itself when there is one), loads the device's last
    // sound settings and keeps its object across scene loads.
    void Awake() override;
    // Takes the sound lists and sources when not taken yet; also run by LoadLastSettings.
    void Start() override;
    void OnDestroy() override;

    // Plays the current list's clip for the name as an effect; nothing without a list.
    static void PlayGameMusic(std::string_view SoundName, bool ForceOn = false);
    // Plays a clip on the next pool source when there is a live player, the clip is set and
    // ForceOn or the settings let effects sound (PlaySounds, SoundsVolume above 0).
    static void PlayGameMusic(const engine::AudioClipPtr& playclip, bool ForceOn = false);
    static void PlayClickSound(bool ForceOn = false);
    // Starts the menu music, or keeps it playing where it is; with music off in the
    // settings (and not ForceOn) fades it out instead.
    static void PlayMenuMusic(bool ForceOn = false);
    // Plays MM on the music source from the start, looping.
    static void PlayMenuMusic(const engine::AudioClipPtr& MM);
    // Fades the music out over 1 s, then StopMenuMusicFadeComplete.
    static void StopMenuMusic();
    // Stops the music source and puts its volume back to the settings' music volume, so the
    // next start plays at the set volume.
    static void StopMenuMusicFadeComplete();

    // Applies volumes of 0 to 100; -1 leaves a value unchanged. Whether the menu music then
    // starts is decided by the settings in App::US->SS, not by the volume passed.
    void SetVolumes(int SoundsVolume, int MusicVolume, bool ForceOn);
    // SetVolumes with the values of App::US->SS.
    void SetUserVolumns();
    // Makes the device's last sound settings ("LAST-UserSettingsSoundSettings", defaults
    // when absent) the player's and applies them.
    void LoadLastSettings();
    // Stores App::US->SS under the player's key and the device's last key.
    static void SaveLastSettings();

    // Makes the last list of that name current; unchanged when none matches.
    static void SetSoundList(const std::string& SoundListName);
    // Stops every effect source; the music goes on.
    static void StopAllSounds();
    // True when the current list gives a set clip for the name (UnknownSound counts).
    static bool SoundExists(std::string_view SoundName);

    // Finds the sources, once per player object.
    void SetupAudioSources();
    // The pool's sources in turn; null when the pool is empty.
    static engine::AudioSource* GetNextAudioSource();

    // Forgets the player, its sources and lists (a new run; used by tests).
    static void ResetClassState();

  private:
    // Ends a fade-out that is still running, with the music at the settings' volume, so a
    // fade started just before cannot stop music that is wanted again.
    static void CancelFade();
    static inline engine::ui::Tween fade_;
    bool duplicate_ = false;
};
