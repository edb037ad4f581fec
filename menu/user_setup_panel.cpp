/*
 * Moves the player's settings into the controls and back, with the values held at load as the
 * baseline for what counts as changed. LoadControls fills the controls and records the baselines;
 * after that the sound handlers act at once, while the quality and cache handlers only update
 * local state and texts. SaveControls compares controls with baselines and writes the differences.
 * A save renews only the sound baselines; those of the choices are renewed by the next
 * LoadControls. An access code runs both, the save before the load.
 */
#include "menu/user_setup_panel.h"

#include "core/app/app.h"
#include "core/app/event_manager.h"
#include "core/db/db_access.h"
#include "core/player/user_settings.h"
#include "core/screen/kw_screen_orientation.h"
#include "core/screen/screen_resolution_chged.h"
#include "core/sound/music_player.h"
#include "core/zrf/zrf_device.h"
#include "core/zrf/zrf_frame_rate.h"
#include "core/zrf/zrf_options.h"
#include "core/zrf/zrf_screen.h"
#include "data/content/clear_cache_audit.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "menu/menu_scene_display.h"

#include <algorithm>
#include <cmath>

namespace {

void Show(engine::Component* c, bool show) {
    if (c)
        c->object()->SetActive(show);
}

}  // namespace

void UserSetupPanel::Start() {
    if (!SD)
        SD = engine::FindFirst<MenuSceneDisplay>();
    // Removing the handler before adding it keeps a repeated Start from leaving two registrations.
    EventManager::StopListening(EventManager::ORIENTCHANGE, this,
                                &UserSetupPanel::SetOrientationScale);
    EventManager::StartListening(EventManager::ORIENTCHANGE, this,
                                 &UserSetupPanel::SetOrientationScale);
    // The event reports only later changes, so the current orientation is applied here.
    SetOrientationScale();
}

// The registration holds a plain pointer to this panel, so it has to go before the panel does.
void UserSetupPanel::OnDestroy() {
    EventManager::StopListening(EventManager::ORIENTCHANGE, this,
                                &UserSetupPanel::SetOrientationScale);
}

// Treats a portrait screen below the size limit as its own case: the canvas then scales by width
// instead of height, and the window's top and bottom offsets become 210 instead of 11, with
// opposite signs so that both edges move by the same amount. It can be called repeatedly, since it
// sets absolute values and keeps the horizontal offsets it reads.
void UserSetupPanel::SetOrientationScale() {
    const bool smallPortrait =
        KWScreenOrientationManager::CurrentScreenOrientation == KWScreenOrientation::Portrait &&
        ZRF::X::ScreenDiameterInches() < App::CSI->UserSetupDialogPortraitMaxSizeInches;
    if (auto* scaler = CanScal.get())
        scaler->matchWidthOrHeight = smallPortrait ? 0.f : 1.f;
    if (auto* window = WindowRect.get()) {
        // Only the vertical offsets change; the horizontal ones stay.
        const float bottom = smallPortrait ? 210.f : -11.f;
        const float top = smallPortrait ? -210.f : 11.f;
        window->Stretch({window->offsetMin().x, bottom}, {window->offsetMax().x, top});
    }
}

// Rounds to the nearest whole number, because a plain cast would turn 2.9999 into 2. A missing
// slider reads as 0, which is why QualityChanged and CacheSizeChanged test for the slider before
// they compare.
int UserSetupPanel::SliderInt(const engine::ui::Slider* s) const {
    return s ? static_cast<int>(std::lround(s->value())) : 0;
}

// Loading -------------------------------------------------------------------------------------

void UserSetupPanel::LoadControls() {
    const auto us = App::US;
    if (!us)
        return;
    // The controls are set without notifying, so loading does not run their listeners as if the
    // player had moved something.
    if (auto* s = SoundsVolumeSLD.get())
        s->SetValueWithoutNotify(static_cast<float>(us->SS.SoundsVolume));
    if (auto* s = MusicVolumeSLD.get())
        s->SetValueWithoutNotify(static_cast<float>(us->SS.MusicVolume));
    if (auto* t = PlayMusicTOG.get())
        t->SetIsOnWithoutNotify(us->SS.PlayMusic);
    if (auto* t = PlaySoundsTOG.get())
        t->SetIsOnWithoutNotify(us->SS.PlaySounds);
    // The baseline is read back from the sliders rather than from the settings, so a stored volume
    // that a slider rounds or limits does not look like a change on saving.
    OrigSoundVolumns = {SliderInt(SoundsVolumeSLD.get()), SliderInt(MusicVolumeSLD.get())};
    OrigPlayMusic = us->SS.PlayMusic;
    OrigPlaySounds = us->SS.PlaySounds;
    SetupDifficulty();
    SetupCacheSize();
    SetupQuality();
    SetCacheTexts();
    SetupTogs();
    // Derives the two quality flags again from the position the slider really holds. With a range
    // of 0 to 1, stored choices worth 3 are held at 1, and the flags become high quality with low
    // resolution.
    MovieQualitySLDChanged();
    Show(CodePanel.get(), App::CSI->ShowDiscountCodePanel);
    // This has to stay last: MovieQualitySLDChanged, called above, raises the flag.
    SomeThingChanged = false;
}

// Picks the control by the number of choices: a toggle for exactly two, a slider for more, and
// neither when there are fewer or the option is withheld. In that last case OrgDiffChoice stays
// -1, which DifficultyChanged reads as nothing to save. Both controls work with an index into the
// choices, not with the difficulty itself.
void UserSetupPanel::SetupDifficulty() {
    const auto& csi = *App::CSI;
    const std::vector<int> choices = csi.GetSetupDiffChoices();
    OrgDiffChoice = -1;
    if (choices.size() > 1 && csi.DifficultyOptionAvailable) {
        const int current = App::US->UC.GetThisGameDifficulty();
        // Takes the first choice that is not below the current difficulty, which relies on
        // ascending choices. With 1, 3 and 5 on offer, a current 2 gives index 1, and a current 7
        // matches none and keeps the last index, 2.
        int index = static_cast<int>(choices.size()) - 1;
        for (std::size_t i = 0; i < choices.size(); ++i)
            if (choices[i] >= current) {
                index = static_cast<int>(i);
                break;
            }
        OrgDiffChoice = index;
        UseDiffTog = choices.size() == 2;
        if (UseDiffTog) {
            if (auto* t = DifficultyTOG.get())
                t->SetIsOnWithoutNotify(index == 1);
            Show(DifficultyTogPanel.get(), true);
            Show(DifficultyPanel.get(), false);
        } else {
            if (auto* s = DifficultySLD.get()) {
                // The range is set before the value, or the value would be limited by the range
                // the slider had before.
                s->wholeNumbers = true;
                s->SetRange(0, static_cast<float>(choices.size() - 1));
                s->SetValueWithoutNotify(static_cast<float>(index));
            }
            Show(DifficultyPanel.get(), true);
            Show(DifficultyTogPanel.get(), false);
        }
        return;
    }
    Show(DifficultyPanel.get(), false);
    Show(DifficultyTogPanel.get(), false);
}

void UserSetupPanel::SetupCacheSize() {
    const auto& csi = *App::CSI;
    const int chosen = App::US->UC.UserCacheSize;
    // A stored -1 means the player follows the default size, so a changed default reaches them;
    // SaveControls writes -1 again when the default is picked.
    const int value = chosen == -1 ? csi.DefVidCacheDiskUsage100Mb : chosen;
    if (auto* s = CacheSizeSLD.get()) {
        s->wholeNumbers = true;
        s->SetRange(static_cast<float>(csi.MinVidCacheSizeOption100Mb),
                    static_cast<float>(csi.MaxVidCacheSizeOption100Mb));
        s->SetValueWithoutNotify(static_cast<float>(value));
    }
    // What the slider holds after its range clamped the stored value.
    InitCacheSize = CacheSizeSLD ? SliderInt(CacheSizeSLD.get()) : value;
    // CacheSizeChanged compares against OrigCSizeSLD, while InitCacheSize is the size
    // SetCacheTexts falls back on when there is no slider.
    OrigCSizeSLD = InitCacheSize;
    Show(CacheSizePanel.get(), csi.VidCacheSizeOptionAvailable);
    Show(ClearCacheButton.get(), csi.VidCacheClearButtonOptionAvailable);
}

void UserSetupPanel::SetupQuality() {
    UseHQVids = App::US->UC.HQVideos;
    UseLowResVids = App::US->UC.LowResVideos;
    const int shown = QualityValue(UseHQVids, UseLowResVids);
    if (auto* s = MovieQualitySLD.get()) {
        s->wholeNumbers = true;
        // A device whose best quality is 1 gets positions 0 and 1 only, and both of them mean low
        // resolution in QualityChoices.
        s->SetRange(0, App::DeviceMaxMovieQuality() == 1 ? 1.f : 3.f);
        s->SetValueWithoutNotify(static_cast<float>(shown));
        // The value after the range clamped it, so an unchanged slider saves nothing.
        OrigMQSLD = SliderInt(s);
    } else {
        OrigMQSLD = shown;
    }
    Show(MovieQualitySLD.get(), App::CSI->MovieQualityOptionAvailable);
}

void UserSetupPanel::SetupTogs() {
    const auto& csi = *App::CSI;
    const auto load = [](SetupToggle* stg, bool on, bool offered) {
        if (!stg)
            return;
        stg->Setup(on);
        stg->object()->SetActive(offered);
    };
    const bool stream = ZRF::X::IsStreamUserSelected();
    const bool streamOffered = csi.StreamTogOptions.IsOptionAvailable();
    load(StreamSTG.get(), stream, streamOffered);
    // Download is the mirror image of streaming and is only displayed: SaveControls reads the
    // streaming toggle alone.
    load(DownloadSTG.get(), !stream, streamOffered);
    Show(StreamPanel.get(), streamOffered);
    load(InfinHintsSTG.get(), ZRF::X::IsInfinHintsUserSelected(),
         csi.InfinHintsQualityTogOptions.IsOptionAvailable());
    load(DisablePenaltySTG.get(), ZRF::X::IsDisablePenaltyUserSelected(),
         csi.DisableMultiTapTogOptions.IsOptionAvailable());
    load(PowerSaveSTG.get(), ZRF::X::IsPowerSavingUserSelected(),
         csi.PowerSaveTogOptions.IsOptionAvailable());
    const bool magOffered = csi.UseMagGlassTogOptions.IsOptionAvailable();
    // The magnifier comes straight from the stored choice, so the offer is tested here as well:
    // while it is withheld the toggle loads as off, whatever is stored.
    load(UseMagGlassSTG.get(), magOffered && App::US->UC.UseMagGlass, magOffered);
}

// Quality and cache ---------------------------------------------------------------------------

int UserSetupPanel::QualityValue(bool HQVideos, bool LowResVideos) {
    // Packs the two choices into one position: high quality adds 1 and full resolution adds 2. Low
    // resolution without high quality is 0, and high quality at full resolution is 3.
    return (HQVideos ? 1 : 0) + (LowResVideos ? 0 : 2);
}

// Undoes QualityValue for 0 to 3, and the two must change together. Position 2 gives neither high
// quality nor low resolution, which packs back into 2.
void UserSetupPanel::QualityChoices(int value, bool& HQVideos, bool& LowResVideos) {
    HQVideos = value == 1 || value == 3;
    LowResVideos = value < 2;
}

// Keeps the flags in step with the slider, because SaveControls stores the flags and not the
// position. Without a slider they keep what SetupQuality loaded.
void UserSetupPanel::MovieQualitySLDChanged() {
    if (auto* s = MovieQualitySLD.get())
        QualityChoices(SliderInt(s), UseHQVids, UseLowResVids);
    SomeThingChanged = true;
}

// Counts in millions of bytes, rounded down, and stops at the chosen size: 742,600,000 bytes show
// as 742 with size 10 but as 500 with size 5. The minimum is taken in 64 bits, before the cast, so
// a huge byte count cannot overflow the int.
int UserSetupPanel::ShownUsageMb(std::int64_t bytes, int size100Mb) {
    return static_cast<int>(std::min<std::int64_t>(bytes / 1000000, std::int64_t{size100Mb} * 100));
}

float UserSetupPanel::UsageFill(int usedMb, int minOption, int maxOption) {
    // With no span between the sizes the division below would be by zero or a negative number, so
    // the bar is simply full once the usage reaches the largest size, and empty before.
    if (maxOption <= minOption)
        return usedMb / 100 >= maxOption ? 1.f : 0.f;
    // Whole hundreds of MB, measured between the smallest and the largest size on offer; the
    // division itself is in floating point, so the bar moves in steps of one option.
    const float fill =
        static_cast<float>(usedMb / 100 - minOption) / static_cast<float>(maxOption - minOption);
    // With options from 5 to 25, 1280 MB gives 12 - 5 = 7 of 20, a fill of 0.35; 300 MB gives -2
    // of 20 and is raised to 0.
    return std::clamp(fill, 0.f, 1.f);
}

// Uses the slider's present position, not the saved size, so the texts and the bar follow the
// slider while it moves. The usage is capped by that same position, so sliding down can lower the
// shown usage although nothing was deleted.
void UserSetupPanel::SetCacheTexts() {
    const auto& csi = *App::CSI;
    const int size = CacheSizeSLD ? SliderInt(CacheSizeSLD.get()) : InitCacheSize;
    if (auto* l = CurrentDiskCacheSizeText.get())
        l->text = std::to_string(size * 100) + "Mb";
    const int used = ShownUsageMb(VidDownLoadManager::CurrentDiskUsage(), size);
    if (auto* l = CurrentDiskUsageText.get())
        l->text = "Current Usage - " + std::to_string(used) + "Mb";
    if (auto* img = CurrentDiskUsageTextImg.get())
        img->fillAmount =
            UsageFill(used, csi.MinVidCacheSizeOption100Mb, csi.MaxVidCacheSizeOption100Mb);
}

void UserSetupPanel::ClearCache() {
    // Created ahead of the clearing, while the contents it reports are still there.
    ClearCacheAudit audit;  // saves itself with what the cache held
    VidDownLoadManager::ClearCacheOfVids();
    // The usage is read again after the clearing, or the panel would go on showing the old amount.
    SetCacheTexts();
    ScreenResolutionChged::CallVideoResolutionHasChgedEvent();
}

// Sound ---------------------------------------------------------------------------------------

void UserSetupPanel::VolumesChanged() {
    // The player hears the new volumes at once, but this handler leaves the stored ones alone;
    // SaveControls writes them.
    if (auto* player = MusicPlayer::instance.get())
        player->SetVolumes(SliderInt(SoundsVolumeSLD.get()), SliderInt(MusicVolumeSLD.get()), true);
    SomeThingChanged = true;
}

void UserSetupPanel::MusicSwitch() {
    // A missing toggle counts as off. Unlike MusicGameButton, which follows the stored setting,
    // this reads the toggle and stores it first.
    const bool on = PlayMusicTOG && PlayMusicTOG->isOn();
    if (App::US)
        App::US->SS.PlayMusic = on;
    if (on)
        MusicPlayer::PlayMenuMusic(true);
    else
        MusicPlayer::StopMenuMusic();
    SomeThingChanged = true;
}

void UserSetupPanel::MusicGameButton() {
    SomeThingChanged = true;
    if (App::US && App::US->SS.PlayMusic)
        MusicPlayer::PlayMenuMusic(false);
    else
        MusicPlayer::StopMenuMusic();
}

void UserSetupPanel::SoundGameButton() {
    // Stored before the press sound is requested, so that request already falls under the new
    // setting.
    if (App::US && PlaySoundsTOG)
        App::US->SS.PlaySounds = PlaySoundsTOG->isOn();
    MusicPlayer::PlayGameMusic("MenuPress");
    SomeThingChanged = true;
}

// Saving --------------------------------------------------------------------------------------

bool UserSetupPanel::DifficultyChanged() const {
    // No difficulty control was set up at load, so there is nothing to compare.
    if (OrgDiffChoice == -1)
        return false;
    // The toggle's state is turned into index 0 or 1, the form in which OrgDiffChoice was
    // recorded.
    if (UseDiffTog)
        return (DifficultyTOG && DifficultyTOG->isOn() ? 1 : 0) != OrgDiffChoice;
    return SliderInt(DifficultySLD.get()) != OrgDiffChoice;
}

// Compares slider positions rather than stored flags, so a stored quality that the range cut down
// at load does not count as the player's change.
bool UserSetupPanel::QualityChanged() const {
    return MovieQualitySLD && SliderInt(MovieQualitySLD.get()) != OrigMQSLD;
}

bool UserSetupPanel::CacheSizeChanged() const {
    return CacheSizeSLD && SliderInt(CacheSizeSLD.get()) != OrigCSizeSLD;
}

// Saves in two independent parts: the sound settings first, then the choices. The order within the
// second part matters: copy the old choices, write the new ones, save them, audit the difference
// and commit.
void UserSetupPanel::SaveControls() {
    const auto us = App::US;
    if (!us)
        return;
    const auto& csi = *App::CSI;
    const std::array<int, 2> volumes{SliderInt(SoundsVolumeSLD.get()),
                                     SliderInt(MusicVolumeSLD.get())};
    // The music and sound switches act on the player's sound settings at once; a switch
    // changed without a volume is saved too, or it would be lost at the next start.
    const bool switches = us->SS.PlayMusic != OrigPlayMusic || us->SS.PlaySounds != OrigPlaySounds;
    if (volumes != OrigSoundVolumns || switches) {
        us->SS.SoundsVolume = volumes[0];
        us->SS.MusicVolume = volumes[1];
        us->SS.SaveSoundSettingstoGS();
        MusicPlayer::SaveLastSettings();
        // Renewing the baselines keeps a second save from writing the same sound settings again.
        OrigSoundVolumns = volumes;
        OrigPlayMusic = us->SS.PlayMusic;
        OrigPlaySounds = us->SS.PlaySounds;
    }
    const auto changed = [](const engine::Ref<SetupToggle>& stg) {
        return stg && stg->ToggleChanged();
    };
    const bool quality = QualityChanged();
    const bool cache = CacheSizeChanged();
    const bool difficulty = DifficultyChanged();
    // Worked out afresh, replacing whatever the handlers set: a slider moved from 3 to 2 and back
    // to 3 raised the flag, yet leaves nothing to save.
    SomeThingChanged = changed(InfinHintsSTG) || changed(PowerSaveSTG) ||
                       changed(DisablePenaltySTG) || changed(StreamSTG) ||
                       changed(UseMagGlassSTG) || quality || cache || difficulty;
    // The copy has to be taken before the cache block, the first place that writes to the choices;
    // otherwise the audit would miss the old cache size.
    const UserChoices before = us->UC.GetCopy();
    if (cache) {
        const int size = SliderInt(CacheSizeSLD.get());
        // The default is stored as -1, not as its number: with a default of 20, picking 20 stores
        // -1 and picking 15 stores 15.
        us->UC.UserCacheSize = size == csi.DefVidCacheDiskUsage100Mb ? -1 : size;
        VidDownLoadManager::CheckVidCache();
    }
    // A cache change is part of this flag, so the size written above is also saved below.
    if (SomeThingChanged) {
        auto& uc = us->UC;
        if (quality) {
            uc.HQVideos = UseHQVids;
            uc.LowResVideos = UseLowResVids;
        }
        if (changed(StreamSTG))
            uc.StreamVideos = StreamSTG->IsOn();
        if (changed(InfinHintsSTG))
            uc.InfinHints = InfinHintsSTG->IsOn();
        if (changed(DisablePenaltySTG))
            uc.DisableMultiTapPen = DisablePenaltySTG->IsOn();
        if (changed(UseMagGlassSTG))
            uc.UseMagGlass = UseMagGlassSTG->IsOn();
        if (changed(PowerSaveSTG)) {
            uc.PowerSave = PowerSaveSTG->IsOn();
            // Called once the new power saving choice is in place.
            ZRF::X::SetScreenFrameRate();
        }
        const std::vector<int> choices = csi.GetSetupDiffChoices();
        if (csi.DifficultyOptionAvailable && !choices.empty() && difficulty) {
            if (UseDiffTog) {
                const bool on = DifficultyTOG && DifficultyTOG->isOn();
                if (choices.size() > 1)
                    uc.GameDifficulty = choices[on ? 1 : 0];
            } else {
                const int index = SliderInt(DifficultySLD.get());
                // The choices are read again here and may be fewer than at load, so the index is
                // checked against the present list.
                if (index >= 0 && index < static_cast<int>(choices.size()))
                    uc.GameDifficulty = choices[static_cast<std::size_t>(index)];
            }
            // ZarvoMainMenuUpdate listens for this and rebuilds the level grid, so the new
            // difficulty has to be in place first.
            EventManager::TriggerEvent(EventManager::REDRAWGRID);
        }
        uc.SaveChoiceSettingstoGS();
        UserChoices_audit audit(before, uc);  // saves itself when the settings allow
        if (auto* db = App::dbAccess())
            db->SaveCommit();
    }
    // Raised after the new values are stored, so listeners that read them get the new ones.
    if (quality || cache)
        ScreenResolutionChged::CallVideoResolutionHasChgedEvent();
}

// Access codes --------------------------------------------------------------------------------

void UserSetupPanel::CallSetLoginSecretButtons() {
    if (auto* sd = SD.get())
        sd->SetLoginSecretButtons();
}

void UserSetupPanel::CodeEntered(std::string code) {
    // Cleared before any test, so an unknown code does not stay in the field either. The code is a
    // copy of its own and is not touched by this.
    if (auto* field = CodeField.get())
        field->SetTextWithoutNotify("");
    // An empty entry must stop here, because it would match any access code that the settings
    // leave empty.
    if (code.empty())
        return;
    const auto& csi = *App::CSI;
    bool known = true;
    if (code == csi.ShowLoginDiscountCode)
        MenuSceneDisplay::SetShowLoginDropDownOverride(true);
    else if (code == csi.HideLoginDiscountCode)
        MenuSceneDisplay::SetShowLoginDropDownOverride(false);
    else if (code == csi.ShowDevDiscountCode)
        MenuSceneDisplay::SetShowSecretButtonOverride(true);
    else if (code == csi.HideDevDiscountCode)
        MenuSceneDisplay::SetShowSecretButtonOverride(false);
    else if (code == csi.IsTestDevDiscountCode)
        ZRF::X::SetIsTestDevice(true);
    else if (code == csi.NotTestDevDiscountCode)
        ZRF::X::SetIsTestDevice(false);
    else
        known = false;
    // The code itself is never logged.
    engine::Log::Info("UserSetupPanel code entered: {}", known ? "accepted" : "not known");
    if (!known)
        return;
    engine::Prefs::Save();
    CallSetLoginSecretButtons();
    // Edits not yet saved are stored first, since LoadControls overwrites the controls with the
    // stored values.
    SaveControls();
    LoadControls();
}
