#pragma once
// The options panel of the video-grid scene (the core's VDOptionsdialog): the controls a
// new puzzle is made from (grid width and height, game type, borders, corners, fill screen,
// video-site quality) and the player's video list, from which one video is played, several
// in turn, or a random stretch of each. It sits on the scene object of the in-scene menu,
// which fills it from the last game's options at its first frame and reads it back for each
// new puzzle. It also owns the folder "MoszelVids" in the data folder and the scan of the
// usual folders for video files. The dialog service's "Game Options" dialog shows a copy of
// the puzzle's controls and the video list (FillWhenShown), filled from the last stored game
// and the library whenever it shows; closing that copy closes its dialog.
//
// Files: vd_options_panel.cpp (the controls), vd_options_movies.cpp (folders and the scan);
// options_panel_controls.* builds the puzzle's controls, options_dialog_videos.* the copy's
// video list, options_panel_cloners.* copies.
#include "core/services/moszel_services.h"
#include "engine/core/object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

#include <boost/describe.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CamView;
class EdgeLinesControl;
class MoszelMainController;
class MZLocalFileListView;
class MZMenuControl;
class VideoControl;
struct MZVid;
struct MZVidList;

// The video-site player's quality levels, in slider order.
enum class YouTubeVidQuality { STANDARD = 0, HD = 1, FULLHD = 2, UHD1440 = 3, UHD2160 = 4 };
// The member's name ("FULLHD"); the nearest level's for a number out of range.
std::string QualityName(int quality);

class VDOptionsPanel : public VDOptionsdialog {
  public:
    engine::Ref<MoszelMainController> MZM;
    engine::Ref<VideoControl> VC;
    engine::Ref<MZMenuControl> MC;
    engine::Ref<EdgeLinesControl> ELC;
    engine::Ref<engine::ui::Label> VidFileName;
    engine::Ref<engine::ui::Slider> XSizeSLDR, YSizeSLDR;
    engine::Ref<engine::ui::Label> XValueTxt, YValueTxt;
    engine::Ref<engine::ui::Slider> YTQSLDR;
    engine::Ref<engine::ui::Label> YTQTxt;
    int CurrentYTQ = 0;
    engine::Object* GameTypeListview = nullptr;
    engine::Object* FilesListview = nullptr;
    engine::Ref<engine::ui::Label> RandButtonText;
    engine::Ref<engine::ui::InputField> RandLengthSecs;
    std::array<engine::Ref<engine::ui::Toggle>, 2> CamTog;
    engine::Ref<engine::ui::Toggle> BordersTog, CornersTog, FillScreenTog;
    engine::Ref<engine::ui::Toggle> MultiVidSelect;
    engine::Ref<MZLocalFileListView> GameTypeComboControl, FilesComboControl;
    std::shared_ptr<MZVidList> MZVL;
    engine::Object* WebCamPlane = nullptr;
    // Taken from the in-scene menu at start when not set.
    engine::Ref<CamView> WebCamCV;
    bool Init = false;
    std::string VidDirName = "MoszelVids";
    // The panel's own object, shown by the menu's Options button (this component's object
    // when not set).
    engine::Object* OptionsPanel = nullptr;
    // Fills itself from the last stored game and the library each time it is shown (the
    // dialog's copy; the scene's panel is filled by the in-scene menu).
    bool FillWhenShown = false;
    // The clip length used when the text is not a number.
    static constexpr float kDefaultRandLengthSecs = 5;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Shows or hides the panel (the menu's Options and the panel's Close).
    void ShowOptions();
    void CloseOptions();
    // A new icon for the library video playing, taken from its picture now.
    void NewThumbnail();

    std::string CacheDirectory() const;
    void CheckCacheDir();
    void SetGameProperties(const MZGameProperties& ret, std::shared_ptr<MZVidList> MVL);
    MZGameProperties GetGameProperties() override;
    void XSizeChanged();
    void YSizeChanged();
    // The other side of the grid for a side just set, keeping the tile count in 6..200.
    static int ReturnAltGridSize(int CurrentVal, int AltVal);
    void YTQChanged();
    void ChangeFillScreen();
    void ChangeBorder();
    void ChangeCorners();
    void WebCamToggle(int id);
    void FileComboChanged();
    void SwitchMultiSelect();
    void PlaySelectedList() { StartRandomSelectedList(false); }
    void PlayRandomSelectedList() { StartRandomSelectedList(true); }
    void StartRandomSelectedList(bool UseRand);
    std::vector<MZVid> GetMZVidFromCodes(const std::optional<std::vector<std::string>>& CodeList);
    void AddVidClip(std::shared_ptr<MZVid> NewMZVid);
    void RefreshFileCombo();
    // Empties the player's library itself (App::MVL, which every holder shares) and stores it.
    void ClearUserVidList();
    void ImportMovies();
    void FindMovies(const std::string& RootDirectory);
    void FindMoviesInDir(const std::string& CacheDirectory);

  private:
    // The scene controller, the clip control, the in-scene menu and what it holds.
    void TakeSceneParts();
    void TakeListComponents();
    void SizeChanged(engine::ui::Slider* changed, engine::ui::Label* label,
                     engine::ui::Slider* other);
    // The clip length typed for random play; the default when it is not a number.
    float RandLength() const;
};

// The settings and references a copy takes (options_panel_cloners.cpp); the objects and the
// camera toggles are pointed at the copy's there.
BOOST_DESCRIBE_STRUCT(VDOptionsPanel, (),
                      (MZM, VC, MC, ELC, VidFileName, XSizeSLDR, YSizeSLDR, XValueTxt, YValueTxt,
                       YTQSLDR, YTQTxt, CurrentYTQ, GameTypeListview, FilesListview, RandButtonText,
                       RandLengthSecs, CamTog, BordersTog, CornersTog, FillScreenTog,
                       MultiVidSelect, GameTypeComboControl, FilesComboControl, MZVL, WebCamPlane,
                       WebCamCV, Init, VidDirName, OptionsPanel, FillWhenShown))
