/*
 * One constant table ties each playable name to a clip field and a content file, and both the
 * lookup and the loader walk it. Its rows hold pointers to members, not clips, so the same table
 * serves every list object. A clip field without a row here is reached by neither.
 */
#include "core/sound/sounds_list.h"

#include <array>
#include <utility>

namespace {

using ClipField = engine::AudioClipPtr SoundsList::*;

struct NamedClip {
    std::string_view soundName;  // the name callers play; empty: no name maps to it
    ClipField field;
    std::string_view file;  // content name
};

// The size is fixed by hand: a 23rd row does not compile, while a missing one leaves a null member
// pointer that LoadBuiltInClips would follow.
constexpr std::array<NamedClip, 22> kClips{{
    {"AppStart", &SoundsList::AppStart, "sounds/AppStart"},
    {"AppEnd", &SoundsList::AppEnd, "sounds/AppEnd"},
    {"GameStart", &SoundsList::GameStart, "sounds/GameStart"},
    {"GameEnd", &SoundsList::GameEnd, "sounds/GameEnd"},
    {"CLICKSOUND", &SoundsList::ButtonClick, "sounds/ButtonClick"},
    {"MenuPress", &SoundsList::MenuPress, "sounds/MenuPress"},
    {"MenuBackPress", &SoundsList::MenuBackPress, "sounds/MenuBackPress"},
    {"Success", &SoundsList::Success, "sounds/Success"},
    {"Bonus", &SoundsList::Bonus, "sounds/Bonus"},
    {"Miss", &SoundsList::Miss, "sounds/Miss"},
    {"NotTelling", &SoundsList::NotTelling, "sounds/NotTelling"},
    {"DialogOpen", &SoundsList::DialogOpen, "sounds/DialogOpen"},
    {"ErrorDialogOpen", &SoundsList::ErrorDialogOpen, "sounds/ErrorDialogOpen"},
    {"DialogClose", &SoundsList::DialogClose, "sounds/DialogClose"},
    {"PanelOpen", &SoundsList::PanelOpen, "sounds/PanelOpen"},
    {"PanelClose", &SoundsList::PanelClose, "sounds/PanelClose"},
    {"MagOpen", &SoundsList::MagOpen, "sounds/MagOpen"},
    {"MagClose", &SoundsList::MagClose, "sounds/MagClose"},
    {"MenuMusic", &SoundsList::MenuMusic, "music/MenuMusic"},
    {"GameMusic", &SoundsList::GameMusic, "music/GameMusic"},
    {"", &SoundsList::WellDone, "sounds/WellDone"},
    {"", &SoundsList::UnknownSound, "sounds/UnknownSound"},
}};

}  // namespace

const engine::AudioClipPtr& SoundsList::GetClip(std::string_view SoundName) const {
    // Rows without a name are skipped, so an empty SoundName ends at UnknownSound, not at the
    // first unnamed row.
    for (const auto& c : kClips)
        if (!c.soundName.empty() && c.soundName == SoundName)
            return this->*c.field;
    return UnknownSound;
}

bool SoundsList::LoadBuiltInClips() {
    bool all = true;
    for (const auto& c : kClips) {
        this->*c.field = engine::AudioClip::Load(c.file);
        // The load has its own statement before this test, so one failure does not keep later
        // clips from loading.
        all = all && (this->*c.field != nullptr);
    }
    return all;
}
