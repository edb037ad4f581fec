#pragma once
// One set of the game's sounds: a clip per sound name, so that the whole set can be
// exchanged by choosing another list (MusicPlayer::SetSoundList). Lists sit on the music
// player's object; their clips are set by the scene, or loaded from the built-in content.
#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

#include <string>
#include <string_view>

class SoundsList : public engine::Behaviour {
  public:
    std::string SoundsListName;

    engine::AudioClipPtr AppStart, AppEnd, GameStart, GameEnd, ButtonClick, MenuPress,
        MenuBackPress, Success, Bonus, Miss, NotTelling, DialogOpen, ErrorDialogOpen, DialogClose,
        PanelOpen, PanelClose, MagOpen, MagClose, MenuMusic, GameMusic;
    // No sound name maps to WellDone.
    engine::AudioClipPtr WellDone;
    // The clip of every name the list does not map.
    engine::AudioClipPtr UnknownSound;

    // The clip for a sound name ("CLICKSOUND" is ButtonClick); names compare exactly. Any
    // other name gives UnknownSound, which may be unset.
    const engine::AudioClipPtr& GetClip(std::string_view SoundName) const;

    // Sets every clip from the content folder: the effects from "sounds/<clip field>", the
    // two tunes from "music/". A clip that cannot be loaded stays unset (the reason is logged).
    // False when any clip was missing.
    bool LoadBuiltInClips();
};
