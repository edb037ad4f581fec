/*
 * Runs the scene's menu: it opens, continues and closes the puzzle, answers the back key, and
 * switches the picture between video and camera. The button handlers start routines that wait,
 * change the grid model (GRP) and animate its offsets or cutoff over several frames. GameOpen
 * tells the back key whether a puzzle is up, and closing_ keeps the closing slide so that a
 * reopening can stop it. Picture size and fill mode are shared through DrawObjects, set before the
 * grid recalculates. Objects are fetched again after a wait, as they may be gone by then.
 */
#include "moszel/mz_menu_control.h"

#include "core/app/app.h"
#include "core/dialogs/dialog_display.h"
#include "core/services/moszel_services.h"
#include "core/settings/current_settings.h"
#include "data/content/current_game.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "moszel/cam_view.h"
#include "moszel/edge_lines_control.h"
#include "moszel/folder_browser.h"
#include "moszel/grid_properties.h"
#include "moszel/kw_videoplayer.h"
#include "moszel/moszel_main.h"
#include "moszel/moszel_save_game.h"
#include "moszel/mz_game_properties.h"
#include "moszel/mz_vid_list.h"
#include "moszel/vd_options_panel.h"
#include "moszel/vid_clip_panel.h"
#include "moszel/video_control.h"
#include "moszel/video_controler_ui.h"
#include "play/draw_objects.h"
#include "play/game_handle_key_presses.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {
// Both ContinueGame and NewMoszelGame wait this long before they touch anything.
constexpr double kButtonWaitSecs = 0.5;
constexpr const char* kDefaultCamKey = "DefaultCamNumber";
}  // namespace

// References that are already set are kept; only empty ones are looked up on this object.
void MZMenuControl::Start() {
    if (!GRP)
        GRP = object()->GetComponent<MZGridProperties>();
    if (!GHKP)
        GHKP = object()->GetComponent<GameHandleKeyPresses>();
    if (!VOD)
        VOD = object()->GetComponent<VDOptionsdialog>();
    if (MZGameCanvas)
        MZGameCanvas->SetActive(false);
    if (GameHandleKeyPresses* keys = GHKP.get()) {
        // The handlers hold a Ref instead of a bare pointer and test it on each call, because the
        // key component may keep them longer than this control lives.
        engine::Ref<MZMenuControl> self(this);
        keys->BackAction = [self](bool test) {
            if (MZMenuControl* menu = self.get())
                menu->HandleBackButton(test);
        };
        keys->PauseAction = [self](bool paused) {
            if (MZMenuControl* menu = self.get())
                menu->HandlePauseButton(paused);
        };
    }
}

void MZMenuControl::Update() {
    // Done once, on the first Update, when Start has already filled the GRP that these steps read.
    if (!Init) {
        GetLastMZSetup();
        SetContinueButton();
        SetupSwitchCameraButton();
        Init = true;
    }
    FollowCameraPicture();
}

void MZMenuControl::FollowCameraPicture() {
    // The tiles follow the camera's picture when its size becomes known or changes (another
    // camera).
    CamView* camera = CV.get();
    if (!camera || !CamView::IsPlaying)
        return;
    const engine::Vec2 size = camera->Resolution();
    // A size that isn't known yet, or is already in use, ends here, so the recalculation below
    // runs only on a change and not in every frame.
    if (size.x <= 0 || size.y <= 0 || size == DrawObjects::OverrideVideoRes)
        return;
    DrawObjects::OverrideVideoRes = size;
    DrawObjects::ScrResChged();
    if (MZGridProperties* grid = GRP.get())
        grid->ScrResChged();
}

void MZMenuControl::GetLastMZSetup() {
    MZVidList::Current();
    MZGridProperties* grid = GRP.get();
    if (!grid)
        return;
    // The stored options go to the grid, the players and the options panel alike, so all three
    // start out agreeing.
    grid->MZGP = MZGamePropertiesStore::GetLastGameSettings();
    SetupGamefromProperties(grid->MZGP);
    if (auto* options = object()->GetComponent<VDOptionsPanel>())
        options->SetGameProperties(grid->MZGP, App::MVL);
}

void MZMenuControl::SetContinueButton() {
    if (ContinueButton)
        ContinueButton->SetActive(GRP && !GRP->GameFinished);
}

// The fill setting goes to the video player and to the camera, since either may supply the
// picture. Without a video control nothing is set, the camera's flag included.
void MZMenuControl::SetupGamefromProperties(const MZGameProperties& properties) {
    VideoControl* control = VC.get();
    if (!control)
        return;
    if (KWVideoplayer* player = control->CurrentVC())
        player->SetFillScreen(properties.FillScreen);
    control->CurrentYTQ = properties.iYouTubeVidQual;
    CamView::FillScreen = properties.FillScreen;
}

void MZMenuControl::ShowMainMenu(bool ShowVideoControls) {
    if (MainMenuUIE)
        MainMenuUIE->SetActive(true);
    if (VideoControlerUI)
        VideoControlerUI->SetActive(ShowVideoControls);
    ::VideoControlerUI* panel = VCUI.get();
    // The panel set on this control wins; the video control's own is the fallback.
    if (!panel && VC)
        panel = VC->VCUI.get();
    if (panel) {
        if (ShowVideoControls)
            panel->ShowVideoClipController();
        else
            panel->HideVideoClipController(true);
    }
}

void MZMenuControl::HideMainMenu() {
    if (MainMenuUIE)
        MainMenuUIE->SetActive(false);
}

void MZMenuControl::ShowBackButton() {
    if (GameBackButton)
        GameBackButton->SetActive(true);
}

void MZMenuControl::HideBackButton() {
    if (GameBackButton)
        GameBackButton->SetActive(false);
}

void MZMenuControl::SaveStartEndChanges() {
    MZVidList::Current().Save();
}

void MZMenuControl::ContinueGame() {
    StartRoutine(IEnumContinueGame());
}

void MZMenuControl::NewMoszelGame() {
    StartRoutine(IEnumNewMoszelGame());
}

// Moves XCutoff from one value to the other over the given seconds, one step per frame. The grid
// is fetched anew in each step, and the slide ends quietly if it is gone.
engine::Routine MZMenuControl::SlideCutoff(float from, float to, float seconds,
                                           engine::ui::Ease ease) {
    const double start = engine::Time::time();
    for (;;) {
        MZGridProperties* grid = GRP.get();
        if (!grid)
            co_return;
        // Elapsed share of the time: 0.5 s into a 2 s slide gives 0.25, so a linear slide from 1
        // to 0 stands at 0.75. A length of zero or less counts as finished, which also avoids the
        // division.
        const double t = seconds > 0 ? (engine::Time::time() - start) / seconds : 1.0;
        const float k = engine::ui::Evaluate(ease, static_cast<float>(std::min(t, 1.0)));
        grid->GSP.XCutoff = from + (to - from) * k;
        if (t >= 1)
            break;
        co_await engine::NextFrame();
    }
    // Sets the exact end value, whatever the easing returns at 1.
    if (MZGridProperties* grid = GRP.get())
        grid->GSP.XCutoff = to;
}

engine::Routine MZMenuControl::IEnumContinueGame() {
    co_await engine::Seconds(kButtonWaitSecs);
    MZGridProperties* grid = GRP.get();
    if (!grid)
        co_return;
    // A close still sliding would switch the tiles off after this reopening.
    StopRoutine(closing_);
    HideMainMenu();
    grid->ShowRefusal("");
    // XCutoff 1 is where the closing slide ends. It is set before the tiles are switched on, so
    // they start from the closed state and the slide to 0 brings them in.
    grid->GSP.XCutoff = 1;
    grid->ScrResChged();
    grid->SwitchGridEffect(true);
    if (App::CG)
        grid->MZGP.LevelCode = App::CG->LevelCode;
    co_await SlideCutoff(1, 0, GameContinueButtTimeSec, GameContinueuttEase);
    // The back key reads GameOpen, which turns true only when the slide is over.
    GameOpen = true;
    if (MZGameCanvas)
        MZGameCanvas->SetActive(true);
    ShowBackButton();
}

// The options dialog's choice comes first, then the grid's current options, then the stored ones.
MZGameProperties MZMenuControl::ChosenProperties() const {
    if (VDOptionsdialog* options = VOD.get())
        return options->GetGameProperties();
    return GRP ? GRP->MZGP : MZGamePropertiesStore::GetLastGameSettings();
}

// Starts a new puzzle: collects the options, asks the grid for a new shuffle, fits it to the
// picture, then plays the reveal. The grid may refuse, and then the menu comes back. GameOpen is
// set last, after the reveal.
engine::Routine MZMenuControl::IEnumNewMoszelGame() {
    co_await engine::Seconds(kButtonWaitSecs);
    MZGridProperties* grid = GRP.get();
    if (!grid)
        co_return;
    // As in IEnumContinueGame, a close still running would switch off the new game's tiles.
    StopRoutine(closing_);
    MZGameProperties props = ChosenProperties();
    const std::string previous = grid->MZGP.LevelCode;
    if ((previous == "MOSZEL-PROMVID" || previous.empty()) && App::CG && App::CG->LevelCode == "")
        if (auto* main = engine::FindFirst<MoszelMainController>())
            main->ChangeLevelVideo(App::CSI->MZStartLevelCode);
    App::ResetGameTimes();
    if (auto* main = engine::FindFirst<MoszelMain>())
        main->ClearText();
    // The level comes from the current game, not from the options, and must be in place before
    // StartNewGrid takes them.
    if (App::CG)
        props.LevelCode = App::CG->LevelCode;
    // The open puzzle is recorded as it is replaced. A refused grid keeps the old puzzle
    // (the grid model says why on screen); the dialog's copy of the options is done with.
    if (!grid->StartNewGrid(props)) {
        VDOptionsdialog::ShowingDialog = false;
        HideBackButton();
        ReturnToMainMenuFromGame();
        co_return;
    }
    HideMainMenu();
    // No cutoff slide here: the tiles are uncovered from the start and the reveal below moves
    // their offsets instead.
    grid->GSP.XCutoff = 0;
    SetupGamefromProperties(props);
    // The tiles are cut from the picture shown: the camera's while it plays.
    if (CamView* camera = CV.get(); camera && CamView::IsPlaying)
        DrawObjects::OverrideVideoRes = camera->Resolution();
    else if (VideoControl* control = VC.get())
        if (KWVideoplayer* player = control->CurrentVC())
            DrawObjects::OverrideVideoRes = player->CurrentVideoResolution();
    // Picture size and fill mode are both set before the two recalculations; DrawObjects goes
    // first, then the grid.
    DrawObjects::VideoFillScreen = props.FillScreen;
    DrawObjects::ScrResChged();
    grid->ScrResChged();
    if (EdgeLinesControl* lines = ELC.get())
        lines->ChangeCorners(props.Borders, props.Corners);

    // Reveal: every place first shows its own part of the video, then slides to the shuffle.
    const auto n = static_cast<std::size_t>(props.XSize * props.YSize);
    // Copies the final offsets, because the reveal overwrites the grid's own with scaled ones.
    // Only the first n places are in use: nine for a 3 x 3 grid.
    const std::vector<float> xs(grid->GSP.XOffsetarray.begin(), grid->GSP.XOffsetarray.begin() + n);
    const std::vector<float> ys(grid->GSP.YOffsetarray.begin(), grid->GSP.YOffsetarray.begin() + n);
    // No wait lies between this and the first pass of the loop, so the finished shuffle doesn't
    // show for a frame before the reveal.
    grid->SwitchGridEffect(true);
    const double start = engine::Time::time();
    while (engine::Time::time() - start < GameLoadEffectTimeSecs) {
        grid = GRP.get();
        if (!grid)
            co_return;
        const float v = engine::ui::Evaluate(
            GameRetButtEase,
            static_cast<float>((engine::Time::time() - start) / GameLoadEffectTimeSecs));
        // With v at 0 the offsets are 0 and each place shows its own part. An offset of 2 becomes
        // 0.5 at v = 0.25 and reaches 2 at v = 1.
        for (std::size_t i = 0; i < n; ++i) {
            grid->GSP.XOffsetarray[i] = xs[i] * v;
            grid->GSP.YOffsetarray[i] = ys[i] * v;
        }
        co_await engine::NextFrame();
    }
    grid = GRP.get();
    if (!grid)
        co_return;
    // The loop stops when the time is up, and its last step may fall short of the full offsets, so
    // the grid works them out again.
    grid->CalcSHDROffsets();
    if (MZGameCanvas)
        MZGameCanvas->SetActive(true);
    ShowBackButton();
    // HandleBackButton looks for the dialog service's copy only while this flag is set, so it is
    // cleared here as well as after a refusal.
    VDOptionsdialog::ShowingDialog = false;
    GameOpen = true;
}

// The tiles are switched off only after the slide, as they must stay visible while they move out.
engine::Routine MZMenuControl::IEnumCloseGame() {
    co_await SlideCutoff(0, 1, GameRetButtTimeSec, GameRetButtEase);
    if (MZGridProperties* grid = GRP.get())
        grid->SwitchGridEffect(false);
}

void MZMenuControl::ReturnToMainMenuFromGame() {
    GameOpen = false;
    ShowWellDone(false);
    HideBackButton();
    if (GRP) {
        GRP->GSP.XCutoff = 0;
        // The tiles slide away for a moment; taps meanwhile are the menu's.
        if (GRP->ClickCanvas)
            GRP->ClickCanvas->SetActive(false);
    }
    // Kept so that continuing or starting a game within the slide can stop it.
    closing_ = StartRoutine(IEnumCloseGame());
    ShowMainMenu(VideoControl::PlayingMZVid());
    if (MZGameCanvas)
        MZGameCanvas->SetActive(false);
    SetContinueButton();
}

void MZMenuControl::HandleBackButton(bool /*test*/) {
    // The back key closes what lies on top first: a picker, the add-video panel, the options.
    if (auto* picker = engine::FindFirst<FolderBrowserDialog>()) {
        picker->Cancel();
        return;
    }
    if (auto* adding = object()->GetComponent<VidClipPanel>();
        adding && adding->UIEVidClipPanel && adding->UIEVidClipPanel->activeSelf()) {
        adding->ClosePanel();
        return;
    }
    // VOD is held as the general dialog type; only a VDOptionsPanel has a panel that can be open
    // here.
    if (auto* options = dynamic_cast<VDOptionsPanel*>(VOD.get());
        options && options->OptionsPanel && options->OptionsPanel->activeSelf()) {
        options->CloseOptions();
        return;
    }
    // The dialog service's "Game Options": closed as its own Close does.
    if (auto* dialogs = engine::FindFirst<DialogDisplay>();
        dialogs && VDOptionsdialog::ShowingDialog)
        if (auto* copy = dynamic_cast<VDOptionsPanel*>(dialogs->MZ.get())) {
            copy->CloseOptions();
            return;
        }
    // With nothing on top, one press closes the open puzzle and a later one leaves the scene.
    if (GameOpen)
        ReturnToMainMenuFromGame();
    else
        MainMenuFromMoszel();
}

void MZMenuControl::ShowWellDone(bool enable) {
    engine::ui::Label* text = welldonetext.get();
    if (!text)
        return;
    text->SetEnabled(enable);
    text->object()->SetActive(enable);
    text->text = App::CSI->WellDonetext;
}

// Sets the scale from the clock, so it has to be called in each frame for a smooth pulse. One beat
// lasts a second: 0.7 at t = 0, 1.0 at 0.25 and 0.4 at 0.75.
void MZMenuControl::WellDoneAnimate() {
    engine::ui::Label* text = welldonetext.get();
    if (!text)
        return;
    const double t = engine::Time::time();
    const float s = static_cast<float>(0.7 + 0.3 * std::sin(2 * std::numbers::pi * t));
    text->object()->transform.localScale.x = s;
    text->object()->transform.localScale.y = s;
}

void MZMenuControl::MainMenuFromMoszel() {
    // A puzzle still in the grid (open, or closed but not replaced) is recorded as left:
    // completed when solved.
    if (MZGridProperties* grid = GRP.get())
        RecordPuzzle(*grid);
    // These shared values aren't part of this object, so they are put back before leaving;
    // otherwise this scene's picture size and fill mode would stay set.
    DrawObjects::OverrideVideoRes = {0, 0};
    DrawObjects::VideoFillScreen = false;
    if (auto* main = engine::FindFirst<MoszelMain>())
        main->ExitApp();
}

void MZMenuControl::SetupSwitchCameraButton() {
    if (!SwitchCameraButton)
        return;
    const bool cameraGame = App::CG && App::CG->Type == CurrentGame::CGLoadType::MZCam;
    // The button needs a camera game and at least two cameras to switch between.
    SwitchCameraButton->SetActive(cameraGame && CV && CV->WebCamCount() > 1);
}

void MZMenuControl::TestControlsCamera() {
    if (ControlsCamera)
        ControlsCamera->SetActive(!App::CSI->TestSomethingMode);
}

int MZMenuControl::DefCam() {
    return engine::Prefs::GetInt(kDefaultCamKey, 0);
}

void MZMenuControl::SetDefCam(int id) {
    engine::Prefs::SetInt(kDefaultCamKey, id);
}

void MZMenuControl::SwitchToCameraDefault() {
    SwitchToCamera(DefCam());
}

// Steps on from the stored camera, not the one playing, and stores the new number as the default.
void MZMenuControl::SwitchToNextCamera() {
    int id = DefCam() + 1;
    engine::Log::Info("SwitchToNextCamera {}", id);
    // Past the last camera it wraps to the first: with three cameras 2 becomes 3 and then 0.
    // Without a camera view the count is 0, so the number is 0 too.
    if (id > (CV ? CV->WebCamCount() : 0) - 1)
        id = 0;
    SetDefCam(id);
    SwitchToCamera(id);
}

void MZMenuControl::SwitchToCamera(int id) {
    if (VideoControl* control = VC.get()) {
        // The video is stopped before its object is switched off and the camera takes over.
        control->Stop();
        control->object()->SetActive(false);
    }
    if (WebCamPlane)
        WebCamPlane->SetActive(true);
    if (CamView* camera = CV.get()) {
        camera->Play(id);
        // The tiles get the camera's texture only if it really started; otherwise they get null,
        // as when switching back to video.
        if (VideoControl* control = VC.get())
            control->ShowPictureInTiles(CamView::IsPlaying ? camera->Texture() : nullptr);
    }
}

void MZMenuControl::SwitchToVideo() {
    if (VideoControl* control = VC.get()) {
        // SwitchToCamera switched this object off, so it is activated before Play is called.
        control->object()->SetActive(true);
        control->ShowPictureInTiles(nullptr);
        control->Play();
    }
    if (CamView* camera = CV.get())
        camera->Stop();
    if (WebCamPlane)
        WebCamPlane->SetActive(false);
}
