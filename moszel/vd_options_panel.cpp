/*
 * Connects the options panel's controls with the running game. SetGameProperties fills the
 * controls from stored settings and GetGameProperties reads them back, while the change handlers
 * pass single choices on to the player, edge lines, camera menu and main controller.
 * TakeSceneParts has to run before those handlers have anything to act on; each of them checks its
 * target and does nothing without it. MZVL is the library behind the file list, so after a change
 * to it RefreshFileCombo must rebuild the rows.
 */
#include "moszel/vd_options_panel.h"

#include "core/app/app.h"
#include "core/dialogs/dialog.h"
#include "data/content/current_game.h"
#include "engine/core/log.h"
#include "moszel/cam_view.h"
#include "moszel/edge_lines_control.h"
#include "moszel/kw_videoplayer.h"
#include "moszel/moszel_main.h"
#include "moszel/mz_game_properties.h"
#include "moszel/mz_local_file_list_view.h"
#include "moszel/mz_menu_control.h"
#include "moszel/mz_vid_list.h"
#include "moszel/screen_shot_thumbnail.h"
#include "moszel/video_control.h"
#include "moszel/video_controler_ui.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>
#include <system_error>

namespace {

constexpr int kMaxTiles = 200;
constexpr int kMinTiles = 6;
// The game type row that stands for the Pattern flag; it is never stored as a GameType number.
constexpr int kPatternIndex = 4;

int Value(const engine::ui::Slider* slider) {
    // The fraction is cut off, and a missing slider counts as 0.
    return slider ? static_cast<int>(slider->value()) : 0;
}

}  // namespace

std::string QualityName(int quality) {
    static constexpr std::string_view kNames[] = {"STANDARD", "HD", "FULLHD", "UHD1440", "UHD2160"};
    const int last = static_cast<int>(std::size(kNames)) - 1;
    // Out-of-range values are held to the ends of the table: -1 gives "STANDARD" and 9 gives
    // "UHD2160".
    return std::string(kNames[quality < 0 ? 0 : quality > last ? last : quality]);
}

void VDOptionsPanel::OnEnable() {
    if (!FillWhenShown)
        return;
    // Shown before its first frame: the parts the handlers use are needed now.
    TakeSceneParts();
    // Called before App::MVL is read as an argument on the next line.
    MZVidList::Current();
    SetGameProperties(MZGamePropertiesStore::GetLastGameSettings(), App::MVL);
}

void VDOptionsPanel::Start() {
    TakeSceneParts();
}

void VDOptionsPanel::TakeSceneParts() {
    // The controller on the panel's own object is preferred; the scene-wide search is the
    // fallback.
    if (!MZM)
        MZM = object()->GetComponent<MoszelMainController>();
    if (!MZM)
        MZM = engine::FindFirst<MoszelMainController>();
    if (MoszelMainController* main = MZM.get()) {
        // MC and VC are taken afresh on each run, whereas the camera parts below are filled only
        // when unset, so values assigned beforehand stay. Running this from both OnEnable and
        // Start therefore does no harm.
        MC = main->MZMC;
        VC = main->VC;
    }
    if (MZMenuControl* menu = MC.get()) {
        ELC = menu->ELC;
        if (!WebCamCV)
            WebCamCV = menu->CV;
        if (!WebCamPlane)
            WebCamPlane = menu->WebCamPlane;
    }
    TakeListComponents();
}

void VDOptionsPanel::Update() {
    // Init lets the folder check run on the first update only.
    if (Init)
        return;
    CheckCacheDir();
    Init = true;
}

void VDOptionsPanel::TakeListComponents() {
    if (GameTypeListview)
        GameTypeComboControl = GameTypeListview->GetComponent<MZLocalFileListView>();
    if (FilesListview)
        FilesComboControl = FilesListview->GetComponent<MZLocalFileListView>();
}

void VDOptionsPanel::ShowOptions() {
    engine::Object* panel = OptionsPanel ? OptionsPanel : object();
    panel->SetActive(true);
    ShowingDialog = true;
}

void VDOptionsPanel::CloseOptions() {
    // The dialog's copy: its dialog closes as its own Close does (grid effect on again, flag
    // cleared), not just the content, which would leave an empty dialog open.
    if (Dialog* dialog = object()->GetComponentInParent<Dialog>();
        dialog && !dialog->GetIsTemplate()) {
        // Without a "Close" action the code falls through and hides the panel itself.
        auto close = dialog->buttonsActions.find("Close");
        if (close != dialog->buttonsActions.end() && close->second) {
            // A copy: hiding the dialog clears its actions, this one among them.
            const std::function<void()> run = close->second;
            run();
            return;
        }
    }
    engine::Object* panel = OptionsPanel ? OptionsPanel : object();
    panel->SetActive(false);
    ShowingDialog = false;
}

void VDOptionsPanel::NewThumbnail() {
    if (VideoControl* control = VC.get())
        if (ScreenShotThumbnail* taker = control->SST.get())
            taker->CreateNewThumbnail();
}

void VDOptionsPanel::SetGameProperties(const MZGameProperties& ret,
                                       std::shared_ptr<MZVidList> MVL) {
    // Set silently: the handlers below are the ones that run, in this order.
    if (XSizeSLDR)
        XSizeSLDR->SetValueWithoutNotify(static_cast<float>(ret.XSize));
    if (YSizeSLDR)
        YSizeSLDR->SetValueWithoutNotify(static_cast<float>(ret.YSize));
    // The X rule runs first and may already move Y. Stored sizes 3 and 1 make Y 2, after which the
    // Y rule finds 2 by 3 acceptable and leaves X alone.
    XSizeChanged();
    YSizeChanged();
    if (BordersTog)
        BordersTog->SetIsOnWithoutNotify(ret.Borders);
    if (CornersTog)
        CornersTog->SetIsOnWithoutNotify(ret.Corners);
    if (FillScreenTog)
        FillScreenTog->SetIsOnWithoutNotify(ret.FillScreen);
    MZVL = std::move(MVL);
    TakeListComponents();
    // Set here as well, since without a slider YTQChanged is not called and GetGameProperties
    // would return an old quality.
    CurrentYTQ = ret.iYouTubeVidQual;
    if (YTQSLDR) {
        YTQSLDR->SetValueWithoutNotify(static_cast<float>(ret.iYouTubeVidQual));
        YTQChanged();
    }
    // Camera toggles appear only in a camera game and only as far as cameras exist: with one
    // camera, toggle 0 shows and toggle 1 stays hidden.
    const bool cameraGame = App::CG && App::CG->Type == CurrentGame::CGLoadType::MZCam;
    const int cameras = WebCamCV ? WebCamCV->WebCamCount() : 0;
    for (int i = 0; i < 2; ++i)
        if (engine::ui::Toggle* toggle = CamTog[static_cast<std::size_t>(i)].get())
            toggle->object()->SetActive(cameraGame && cameras >= i + 1);
    if (MZLocalFileListView* types = GameTypeComboControl.get()) {
        types->AddGameTypeItems();
        // Pattern wins over the stored GameType; GetGameProperties does the reverse and turns this
        // row into GameType 0 with Pattern set.
        types->SetSelectedIndex(ret.Pattern ? kPatternIndex : ret.GameType);
    }
    // Comes after MZVL and the list components are set, because the rows are made from them.
    RefreshFileCombo();
}

MZGameProperties VDOptionsPanel::GetGameProperties() {
    MZGameProperties props;
    props.XSize = Value(XSizeSLDR.get());
    props.YSize = Value(YSizeSLDR.get());
    const int type = GameTypeComboControl ? GameTypeComboControl->GetSelectedIndex() : 0;
    // No row chosen is the first game type, never -1.
    props.GameType = type < 0 ? 0 : type;
    props.Pattern = false;
    if (type == kPatternIndex) {
        props.GameType = 0;
        props.Pattern = true;
    }
    props.LevelCode =
        std::to_string(FilesComboControl ? FilesComboControl->GetSelectedID() : std::int32_t{0});
    // The dialog's copy makes the dialog's new game: the current game's code, as the in-scene
    // New Game stores it (a chosen video's or the level's), not "0" for a list with no row
    // chosen, since the stored code decides whether a later new game goes back to the start
    // video.
    if (FillWhenShown && App::CG)
        props.LevelCode = App::CG->LevelCode;
    props.Borders = BordersTog && BordersTog->isOn();
    props.Corners = CornersTog && CornersTog->isOn();
    props.FillScreen = FillScreenTog && FillScreenTog->isOn();
    props.iYouTubeVidQual = CurrentYTQ;
    return props;
}

// Gives the other side of the grid for a side just changed. 10 with 30 would be 300 tiles, so 30
// becomes 200 / 10 = 20; 2 with 2 is only 4, so the other side becomes 6 / 2 = 3; 4 with 5 is
// within the limits and stays.
int VDOptionsPanel::ReturnAltGridSize(int CurrentVal, int AltVal) {
    // Also keeps the divisions below from dividing by zero.
    if (CurrentVal <= 0)
        return AltVal;
    if (CurrentVal * AltVal > kMaxTiles)
        return kMaxTiles / CurrentVal;
    if (CurrentVal * AltVal > kMinTiles - 1)
        return AltVal;
    // Adding 0.5 before the cut rounds to the nearest whole number: 6 / 4 = 1.5 becomes 2.
    return static_cast<int>(static_cast<float>(kMinTiles) / static_cast<float>(CurrentVal) + 0.5f);
}

void VDOptionsPanel::SizeChanged(engine::ui::Slider* changed, engine::ui::Label* label,
                                 engine::ui::Slider* other) {
    if (!changed)
        return;
    if (label)
        label->text = std::to_string(Value(changed));
    if (!other)
        return;
    const int b = ReturnAltGridSize(Value(changed), Value(other));
    // Silently: the other side's own rule would move this side again.
    other->SetValueWithoutNotify(static_cast<float>(b));
    // The same code serves both directions, so the label is picked by which slider `other` is. Its
    // text is read back from the slider and so shows the value really held there.
    engine::ui::Label* otherLabel = other == YSizeSLDR.get() ? YValueTxt.get() : XValueTxt.get();
    if (otherLabel)
        otherLabel->text = std::to_string(Value(other));
}

void VDOptionsPanel::XSizeChanged() {
    SizeChanged(XSizeSLDR.get(), XValueTxt.get(), YSizeSLDR.get());
}

void VDOptionsPanel::YSizeChanged() {
    SizeChanged(YSizeSLDR.get(), YValueTxt.get(), XSizeSLDR.get());
}

// The quality is kept twice, here for GetGameProperties and in the video control for playback, so
// both copies change together.
void VDOptionsPanel::YTQChanged() {
    const int q = Value(YTQSLDR.get());
    if (YTQTxt)
        YTQTxt->text = QualityName(q);
    CurrentYTQ = q;
    if (VideoControl* control = VC.get())
        control->CurrentYTQ = q;
}

void VDOptionsPanel::ChangeFillScreen() {
    if (VideoControl* control = VC.get())
        if (KWVideoplayer* player = control->CurrentVC())
            player->SetFillScreen(FillScreenTog && FillScreenTog->isOn());
}

void VDOptionsPanel::ChangeBorder() {
    // Borders and corners go over in one call, which is why the corner toggle's handler simply
    // forwards to this one.
    if (EdgeLinesControl* lines = ELC.get())
        lines->ChangeCorners(BordersTog && BordersTog->isOn(), CornersTog && CornersTog->isOn());
}

void VDOptionsPanel::ChangeCorners() {
    ChangeBorder();
}

void VDOptionsPanel::WebCamToggle(int id) {
    if (id < 0 || id > 1)
        return;
    engine::ui::Toggle* toggle = CamTog[static_cast<std::size_t>(id)].get();
    MZMenuControl* menu = MC.get();
    if (!toggle || !menu)
        return;
    // Switching a camera off means going back to the video.
    if (!toggle->isOn()) {
        menu->SwitchToVideo();
        return;
    }
    // Silently, or the other toggle's handler would run, see it off and switch to the video just
    // before the camera starts.
    if (engine::ui::Toggle* other = CamTog[static_cast<std::size_t>(1 - id)].get())
        other->SetIsOnWithoutNotify(false);
    menu->SwitchToCamera(id);
}

// With multiple selection off, a click plays the video at once; with it on, only the count on the
// button changes.
void VDOptionsPanel::FileComboChanged() {
    MZLocalFileListView* files = FilesComboControl.get();
    if (!files)
        return;
    const std::int32_t id = files->GetSelectedID();
    // The list hands out numeric ids while the library is searched by text code. An id the library
    // does not know gives null and starts nothing.
    std::shared_ptr<MZVid> video = MZVL ? MZVL->Find(std::to_string(id)) : nullptr;
    const bool multi = MultiVidSelect && MultiVidSelect->isOn();
    if (video && !multi) {
        // The chosen video moves to the front of the library, so the rows are rebuilt and row 0 is
        // selected to follow it. If it is row 0 already, nothing needs moving.
        if (files->GetSelectedIndex() != 0) {
            MZVL->MoveToFront(video);
            RefreshFileCombo();
            files->SetSelectedIndex(0);
        }
        CloseOptions();
        if (VideoControl* control = VC.get())
            if (VideoControlerUI* panel = control->VCUI.get())
                panel->ShowVideoClipController();
        if (MoszelMainController* main = MZM.get())
            main->ChangeVideo(video);
        // The camera toggles are cleared without their handlers, since SwitchToVideo is called
        // once directly below.
        for (auto& toggle : CamTog)
            if (toggle)
                toggle->SetIsOnWithoutNotify(false);
        if (MZMenuControl* menu = MC.get())
            menu->SwitchToVideo();
    }
    const auto selected = files->GetSelectedList();
    if (RandButtonText)
        RandButtonText->text = "> " + std::to_string(selected ? selected->size() : 0);
}

void VDOptionsPanel::SwitchMultiSelect() {
    if (MZLocalFileListView* files = FilesComboControl.get())
        if (engine::ui::ListView* list = files->myListView.get())
            list->SetAllowMultipleSelection(MultiVidSelect && MultiVidSelect->isOn());
}

float VDOptionsPanel::RandLength() const {
    const std::string text = RandLengthSecs ? RandLengthSecs->text() : std::string();
    float value = 0;
    const char* end = text.data() + text.size();
    // The whole text has to be a number: "12.5" is taken, while "12s" stops before the end and an
    // empty text gives an error. The isfinite test is needed because from_chars also accepts "inf"
    // and "nan".
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || at != end || !std::isfinite(value) || value <= 0) {
        engine::Log::Warning("the clip length \"{}\" is not a number of seconds; using {}", text,
                             kDefaultRandLengthSecs);
        return kDefaultRandLengthSecs;
    }
    return value;
}

void VDOptionsPanel::StartRandomSelectedList(bool UseRand) {
    // No value means there is no selection to play, and the panel stays open as it was.
    const auto codes = FilesComboControl ? FilesComboControl->GetSelectedList() : std::nullopt;
    if (!codes)
        return;
    auto list = std::make_shared<MZVidClipList>();
    // Resolved before the panel closes, so a choice that yields no video leaves the panel open.
    list->VidClipList = GetMZVidFromCodes(codes);
    if (list->VidClipList.empty()) {
        // Nothing the library still holds: no empty play list to fail on.
        engine::Log::Warning("none of the chosen videos is in the library");
        return;
    }
    if (UseRand) {
        // Random and ClipLength are set together; otherwise the list plays with its defaults.
        list->Random = true;
        list->ClipLength = RandLength();
    }
    CloseOptions();
    if (VideoControl* control = VC.get())
        if (VideoControlerUI* panel = control->VCUI.get())
            panel->HideVideoClipController(false);
    if (MoszelMainController* main = MZM.get())
        main->ChangetoVidClipList(list);
}

// Returns copies in the order of the codes, so later changes to the library's entries do not reach
// the play list. Empty and unknown codes are left out, and a code given twice yields two entries.
std::vector<MZVid> VDOptionsPanel::GetMZVidFromCodes(
    const std::optional<std::vector<std::string>>& CodeList) {
    std::vector<MZVid> videos;
    if (!CodeList || !MZVL)
        return videos;
    for (const std::string& code : *CodeList)
        if (!code.empty())
            if (auto video = MZVL->Find(code))
                videos.push_back(*video);
    return videos;
}

void VDOptionsPanel::AddVidClip(std::shared_ptr<MZVid> NewMZVid) {
    if (!MZVL) {
        MZVidList::Current();
        MZVL = App::MVL;
    }
    MZVL->AddVid(std::move(NewMZVid));
    // The rows are not tied to the library, so the new video appears only after this rebuild.
    RefreshFileCombo();
}

void VDOptionsPanel::RefreshFileCombo() {
    MZLocalFileListView* files = FilesComboControl.get();
    if (!files)
        return;
    // Cleared first, so that repeated calls do not list the videos twice; without a library the
    // list stays empty.
    files->Clear();
    if (MZVL)
        files->AddItems(*MZVL);
}

void VDOptionsPanel::ClearUserVidList() {
    // The library object itself, so the scene, the grid and a later save all see it empty.
    MZVidList::Current().Clear();
    // The panel may have been given another list object, so it is pointed at the shared one just
    // emptied.
    MZVL = App::MVL;
    if (MZLocalFileListView* files = FilesComboControl.get())
        files->Clear();
}
