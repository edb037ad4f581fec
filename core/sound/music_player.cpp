/*
 * Plays looping menu music on one source and effects on a rotating pool, with all shared state in
 * static members. Awake claims the instance, then LoadLastSettings runs Start to find lists and
 * sources, stores the settings in App::US and applies the volumes, which may already start the
 * music. Effects go from name to clip to the next pool source. Stopping the music goes through a
 * fade, which a later start has to cancel first.
 */
#include "core/sound/music_player.h"

#include "core/app/app.h"
#include "core/player/user_sound_settings.h"
#include "engine/core/log.h"
#include "engine/ui/tweens.h"

namespace {

constexpr double kFadeSeconds = 1.0;

// Maps the settings' 0 to 100 scale to the source's scale: 50 gives 0.5. Nothing is clamped here.
float Fraction(int volume) {
    return static_cast<float>(volume) / 100.0f;
}

// Falls back to default settings while App::US is unset, so callers need no null check.
const UserSettingsSoundSettings& Sound() {
    static const UserSettingsSoundSettings defaults;
    return App::US ? App::US->SS : defaults;
}

template <typename T>
std::vector<engine::Ref<T>> Refs(const std::vector<T*>& items) {
    return {items.begin(), items.end()};
}

}  // namespace

void MusicPlayer::Awake() {
    // The flag is needed besides Destroy: Start and OnDestroy test it, so a copy neither takes
    // sources nor clears the live player's state.
    if (instance && instance.get() != this) {
        duplicate_ = true;
        engine::Destroy(this);
        return;
    }
    // Must come before LoadLastSettings, which can reach PlayMenuMusic, and that returns at once
    // without an instance.
    instance = this;
    LoadLastSettings();
    engine::DontDestroyOnLoad(object());
}

// Runs once from Awake through LoadLastSettings and may run again as the engine's own call; each
// step is skipped when its result is already there.
void MusicPlayer::Start() {
    if (duplicate_)
        return;
    if (!SLList)
        SLList = Refs(object()->GetComponents<SoundsList>());
    if (!ASList)
        SetupAudioSources();
    if (!CurrentSL && !SLList->empty())
        CurrentSL = SLList->front();
}

void MusicPlayer::OnDestroy() {
    if (!duplicate_ && instance.get() == this)
        ResetClassState();
}

void MusicPlayer::SetupAudioSources() {
    if (AudioSourcesInit)
        return;
    // Set before the search, so a search that finds nothing is not repeated by later calls.
    AudioSourcesInit = true;
    // Fallback pool for a scene without tagged sources; MusicSource then stays as it was. Tagged
    // sources, when found, replace this pool below.
    if (!ASList)
        ASList = Refs(object()->GetComponentsInParents<engine::AudioSource>());
    std::vector<engine::AudioSource*> tagged;
    for (auto* o : engine::Object::FindAllWithTag("AudioSource"))
        if (auto* source = o->GetComponent<engine::AudioSource>())
            tagged.push_back(source);
    if (tagged.empty())
        return;
    MusicSource = tagged.front();
    tagged.front()->SetLoop(true);
    ASList = Refs(std::vector<engine::AudioSource*>(tagged.begin() + 1, tagged.end()));
    CurrentAudioSource = 0;
}

engine::AudioSource* MusicPlayer::GetNextAudioSource() {
    // With a single tagged source there is no pool: effects have nowhere to play.
    if (!ASList || ASList->empty())
        return nullptr;
    // The index is static and the pool can be replaced by a shorter one, so it is checked before
    // use.
    if (CurrentAudioSource >= ASList->size())
        CurrentAudioSource = 0;
    engine::AudioSource* source = (*ASList)[CurrentAudioSource].get();
    // With three sources the index runs 0, 1, 2, 0; a fourth overlapping effect cuts off the
    // first.
    CurrentAudioSource = (CurrentAudioSource + 1) % ASList->size();
    return source;
}

void MusicPlayer::PlayGameMusic(std::string_view SoundName, bool ForceOn) {
    if (auto* list = CurrentSL.get())
        PlayGameMusic(list->GetClip(SoundName), ForceOn);
}

void MusicPlayer::PlayGameMusic(const engine::AudioClipPtr& playclip, bool ForceOn) {
    if (!instance || !playclip)
        return;
    const auto& ss = Sound();
    if (!ForceOn && !(ss.PlaySounds && ss.SoundsVolume > 0))
        return;
    engine::AudioSource* source = GetNextAudioSource();
    if (!source)
        return;
    source->Stop();
    source->SetClip(playclip);
    source->Play();
}

void MusicPlayer::PlayClickSound(bool ForceOn) {
    PlayGameMusic(std::string_view("CLICKSOUND"), ForceOn);
}

void MusicPlayer::PlayMenuMusic(bool ForceOn) {
    engine::AudioSource* music = MusicSource.get();
    if (!instance || !music)
        return;
    const auto& ss = Sound();
    if (!ForceOn && !(ss.PlayMusic && ss.MusicVolume > 0)) {
        StopMenuMusic();
        return;
    }
    engine::AudioClipPtr clip = CurrentSL ? CurrentSL->MenuMusic : nullptr;
    // The wanted clip is already playing, perhaps fading out, so only the fade is ended and the
    // music keeps its position.
    if (music->isPlaying() && music->clip() == clip) {
        CancelFade();
        return;
    }
    PlayMenuMusic(clip);
}

void MusicPlayer::PlayMenuMusic(const engine::AudioClipPtr& MM) {
    engine::AudioSource* music = MusicSource.get();
    if (!music)
        return;
    // Done first, or a running fade would go on lowering the volume and then stop the new clip.
    CancelFade();
    music->Stop();
    music->SetLoop(true);
    music->SetClip(MM);
    music->Play();
}

void MusicPlayer::StopMenuMusic() {
    engine::AudioSource* music = MusicSource.get();
    // A fade under way is left to finish; a second call does not restart its second.
    if (!music || fade_.IsActive())
        return;
    // The callbacks run on later frames, so they hold a Ref and check it each time instead of
    // keeping a raw pointer.
    engine::Ref<engine::AudioSource> ref = music;
    fade_ = engine::ui::tween::Float(
                [ref] {
                    auto* s = ref.get();
                    return s ? s->volume() : 0.0f;
                },
                [ref](float v) {
                    if (auto* s = ref.get())
                        s->SetVolume(v);
                },
                0.0f, kFadeSeconds)
                .SetLink(music->object())
                .OnComplete(&MusicPlayer::StopMenuMusicFadeComplete);
}

void MusicPlayer::StopMenuMusicFadeComplete() {
    if (auto* music = MusicSource.get()) {
        // Stopping comes before restoring the volume, so the music is not heard jumping back to
        // full level.
        music->Stop();
        music->SetVolume(Fraction(Sound().MusicVolume));
    }
}

void MusicPlayer::CancelFade() {
    if (!fade_.IsActive())
        return;
    fade_.Kill();
    // Dropping the handle lets the next StopMenuMusic begin a new fade.
    fade_ = {};
    if (auto* music = MusicSource.get())
        music->SetVolume(Fraction(Sound().MusicVolume));
}

void MusicPlayer::SetVolumes(int SoundsVolume, int MusicVolume, bool ForceOn) {
    if (!AudioSourcesInit)
        SetupAudioSources();
    // Effects and music are handled apart: SetVolumes(40, -1, false) sets the pool to 0.4 and
    // returns before touching the music.
    if (SoundsVolume != -1 && ASList)
        for (auto& ref : *ASList)
            if (auto* source = ref.get())
                source->SetVolume(Fraction(SoundsVolume));
    if (MusicVolume == -1)
        return;
    engine::AudioSource* music = MusicSource.get();
    if (music)
        music->SetVolume(Fraction(MusicVolume));
    if (MusicVolume == 0) {
        if (music && music->isPlaying())
            music->Stop();
    } else if (MusicVolume < 0) {
        return;
    }
    if (music && !music->isPlaying())
        PlayMenuMusic(ForceOn);
}

void MusicPlayer::SetUserVolumns() {
    const auto& ss = Sound();
    SetVolumes(ss.SoundsVolume, ss.MusicVolume, false);
}

void MusicPlayer::LoadLastSettings() {
    Start();
    UserSettingsSoundSettings last;
    last.LoadFromPrefs("LAST");
    if (!App::US)
        App::US = std::make_shared<UserSettings>();
    // Stored before SetVolumes, because PlayMenuMusic decides from App::US->SS whether music may
    // play.
    App::US->SS = last;
    SetVolumes(last.SoundsVolume, last.MusicVolume, false);
}

void MusicPlayer::SaveLastSettings() {
    Sound().SaveToPrefs(true);
}

void MusicPlayer::SetSoundList(const std::string& SoundListName) {
    if (!SLList)
        return;
    for (auto& ref : *SLList)
        if (auto* list = ref.get(); list && list->SoundsListName == SoundListName)
            CurrentSL = list;
}

void MusicPlayer::StopAllSounds() {
    if (!ASList)
        return;
    for (auto& ref : *ASList)
        if (auto* source = ref.get())
            source->Stop();
}

bool MusicPlayer::SoundExists(std::string_view SoundName) {
    auto* list = CurrentSL.get();
    return list && list->GetClip(SoundName) != nullptr;
}

void MusicPlayer::ResetClassState() {
    // The fade is killed before the references are dropped, so it cannot act on a music source set
    // up afterwards.
    if (fade_.IsActive())
        fade_.Kill();
    fade_ = {};
    instance.reset();
    MusicSource.reset();
    ASList.reset();
    CurrentAudioSource = 0;
    SLList.reset();
    CurrentSL.reset();
}
