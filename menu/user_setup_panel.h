#pragma once
// The player's settings panel in the main menu: volumes, music and sounds, video quality, the
// video cache's size (with the space used and clearing), streaming or downloading, infinite
// hints, no multi-tap penalty, power saving, the magnifier, the difficulty, and the developer
// access code field. Each option can be withheld by the downloaded settings. Loaded each time
// the panel opens; the volumes act at once, the choices change only when the player saves,
// and then only what differs from the values at load is written, audited and committed.
#include "engine/core/behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "menu/setup_toggle.h"

#include <array>
#include <string>

class MenuSceneDisplay;

class UserSetupPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Toggle> PlayMusicTOG, PlaySoundsTOG;
    engine::Ref<engine::ui::Slider> SoundsVolumeSLD, MusicVolumeSLD;
    engine::Ref<engine::ui::Slider> MovieQualitySLD;
    engine::Ref<engine::ui::Slider> CacheSizeSLD;
    engine::Ref<engine::ui::RectTransform> CacheSizePanel;
    engine::Ref<engine::ui::Button> ClearCacheButton;
    engine::Ref<engine::ui::Label> CurrentDiskUsageText, CurrentDiskCacheSizeText;
    engine::Ref<engine::ui::Image> CurrentDiskUsageTextImg;
    engine::Ref<SetupToggle> StreamSTG, DownloadSTG;
    engine::Ref<engine::ui::RectTransform> StreamPanel;
    engine::Ref<SetupToggle> InfinHintsSTG, DisablePenaltySTG, PowerSaveSTG, UseMagGlassSTG;
    engine::Ref<engine::ui::Slider> DifficultySLD;
    engine::Ref<engine::ui::RectTransform> DifficultyPanel;
    engine::Ref<engine::ui::Toggle> DifficultyTOG;
    engine::Ref<engine::ui::RectTransform> DifficultyTogPanel;
    engine::Ref<engine::ui::CanvasScaler> CanScal;
    engine::Ref<engine::ui::RectTransform> WindowRect;
    // The developer access code entry; what is typed there is masked and never logged.
    engine::Ref<engine::ui::InputField> CodeField;
    engine::Ref<engine::ui::RectTransform> CodePanel;

    engine::Ref<MenuSceneDisplay> SD;
    bool UseHQVids = true;
    bool UseLowResVids = false;
    bool SomeThingChanged = false;
    int InitCacheSize = 0;
    int OrigCSizeSLD = 0;
    int OrigMQSLD = 0;
    std::array<int, 2> OrigSoundVolumns{0, 0};  // sounds, music
    bool OrigPlayMusic = true, OrigPlaySounds = true;
    bool UseDiffTog = true;
    int OrgDiffChoice = -1;

    void Start() override;
    void OnDestroy() override;

    void SetOrientationScale();
    void LoadControls();
    void SaveControls();

    void VolumesChanged();
    void MusicSwitch();
    void MusicGameButton();
    void SoundGameButton();
    void UserSetupChanged() { SomeThingChanged = true; }
    void MovieQualitySLDChanged();
    void CacheSizeSLDChanged() { SetCacheTexts(); }
    void ClearCache();
    void CallSetLoginSecretButtons();
    // A code typed into the code field: an access code of the settings switches what it
    // names; anything else (and an empty entry) does nothing. The field is cleared.
    void CodeEntered(std::string code);

    // The slider position for the choices, and the choices for a position.
    static int QualityValue(bool HQVideos, bool LowResVideos);
    static void QualityChoices(int value, bool& HQVideos, bool& LowResVideos);
    // The space used, in MB, as the panel shows it against the chosen size (in 100 MB), and
    // the usage bar's fill for it.
    static int ShownUsageMb(std::int64_t bytes, int size100Mb);
    static float UsageFill(int usedMb, int minOption, int maxOption);

    bool DifficultyChanged() const;
    bool QualityChanged() const;
    bool CacheSizeChanged() const;

  private:
    void SetupDifficulty();
    void SetupCacheSize();
    void SetupQuality();
    void SetupTogs();
    void SetCacheTexts();
    int SliderInt(const engine::ui::Slider* s) const;
};
