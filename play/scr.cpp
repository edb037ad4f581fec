/*
 * Starts, drives and takes down the controller of the play scene and resets its class-wide state.
 * Start collects the sibling components, connects the key, quit and hint callbacks, and only then
 * resets the game and reads its settings. Update passes each frame to the start-up or to the frame
 * loop, depending on Initialised. OnDestroy undoes the links that point back into this object.
 * StutterSource gives the stutter monitor its view of the controller, the level and the game log.
 */
#include "play/scr.h"

#include "core/boot/connecting_text.h"
#include "core/services/current_game_access.h"
#include "core/services/services.h"
#include "core/transitions/iris_transition.h"
#include "core/transitions/logo_circles.h"
#include "core/ui/frame_rate_script.h"
#include "core/video/android41_fix.h"
#include "core/zrf/zrf_frame_rate.h"
#include "engine/core/class_state.h"
#include "engine/core/device.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "play/game_display.h"
#include "play/game_handle_key_presses.h"
#include "play/game_log.h"
#include "play/level_hints.h"
#include "play/score_manager.h"
#include "play/sprite_manager.h"
#include "play/video_stutter_behaviour.h"

namespace {

// The view used while no content loader is registered: a game that never loads.
class NoCurrentGame : public ICurrentGameAccess {
  public:
    bool HasGame() const override { return false; }
    bool IsReady() const override { return false; }
    bool IsFailed() const override { return false; }
    int Progress() const override { return 0; }
    std::string ErrorMessage() const override { return ""; }
    std::shared_ptr<levelobj> Level() const override { return nullptr; }
    std::string LevelErrorMessage() const override { return ""; }
    bool DownLoadVidFiles() const override { return false; }
    bool TestVidStream() const override { return false; }
    void SetTestVidStream(bool) override {}
    bool FastFade() const override { return true; }
    bool VideoFileReady() const override { return false; }
    bool VideoIsWebSource() const override { return false; }
    std::string PlayFileName() const override { return ""; }
    std::string VidFileName() const override { return ""; }
    bool VideoIsBundle() const override { return false; }
    int Moviequality() const override { return 0; }
    std::string LevelCode() const override { return ""; }
    int HintsVersionNo() const override { return 0; }
    PlaySettings PS() const override { return PlaySettings(); }
    void Reset() override {}
    void StartDownloads(engine::Behaviour&) override {}
    void CancelDownload() override {}
};

}  // namespace

const char* GMGameErrorName(GMGameError e) {
    switch (e) {
        case GMGameError::NoError:
            return "NoError";
        case GMGameError::VidFileNotFound:
            return "VidFileNotFound";
        case GMGameError::VidLoadTimedOut:
            return "VidLoadTimedOut";
        case GMGameError::VidPrepareFail:
            return "VidPrepareFail";
        case GMGameError::VidPrepareTimedOut:
            return "VidPrepareTimedOut";
        case GMGameError::VidPlayFail:
            return "VidPlayFail";
        case GMGameError::BlankVideo:
            return "BlankVideo";
        case GMGameError::UnknownError:
            return "UnknownError";
        case GMGameError::VidDataLoadFailed:
            return "VidDataLoadFailed";
    }
    // Reached only by a value outside the listed enumerators, such as one cast from an integer.
    return "UnknownError";
}

ICurrentGameAccess& scr::CG() {
    // Looked up at each call, so a loader registered later is used from the next call on. The
    // fallback lives for the whole program, so callers need no null test.
    if (auto& access = App::gameServices().CurrentGameAccess)
        return *access;
    static NoCurrentGame none;
    return none;
}

int scr::CurrentFrame() {
    // Searches for the controller at each call, so no pointer to a destroyed one is kept.
    const scr* controller = engine::FindFirst<scr>();
    return controller ? controller->CurrentFrameNo : 0;
}

namespace {
// The variable exists for its initialiser, which registers the reset during static initialisation.
const bool registered = engine::ClassState::Register(&scr::ResetClassState);
}  // namespace

// Repeats the in-class initial values of the header by hand: a new class-wide field must be added
// here too, or it keeps its value from the previous run.
void scr::ResetClassState() {
    VP.reset();
    GD.reset();
    // A blank level, not null, just as at program start.
    level = std::make_shared<levelobj>("", "");
    startloadtime = FinishLoadtime = startvidloadtime = finishvidloadtime = FarAhead();
    StartPrepareTime = engine::Clock::Now();
    // No real count equals -1, so the first normal score line after a reset counts as changed and
    // is written.
    LastFoundTrackerCount = LastFoundBonusTrackerCount = -1;
    AvgFrameRate = 0;
    ExitingApplication = false;
    TestMode = false;
    TestNumber = 1;
    CSI.reset();
    VidFileName.clear();
    VidPlayFullFileName.clear();
    CPS = PlaySettings();
    VSB.reset();
    TestMenuSystemFile.clear();
    TestLevelCode.clear();
    RunAlone = false;
    PlaysItself = false;
}

void scr::Start() {
    // SaveGamePlayDetails measures from this moment when it records a level that did not start.
    startloadtime = engine::Clock::Now();
    ZRF::X::SetScreenFrameRate();
    engine::Object* self = object();
    SCM = self->GetComponent<ScoreManager>();
    VSB = self->GetComponent<VideoStutterBehaviour>();
    GD = self->GetComponent<GameDisplay>();
    AF = self->GetComponent<Android41Fix>();
    FRS = self->GetComponent<FrameRateScript>();
    SM = self->GetComponent<SpriteManager>();
    // The monitor gets a raw pointer to a member of this controller, which OnDestroy has to take
    // back before the member is gone.
    if (VSB)
        VSB->SCR = &stutterSource_;
    if (auto* keys = self->GetComponent<GameHandleKeyPresses>()) {
        keys->BackAction = [this](bool) { HandleBackButton(); };
        keys->PauseAction = [this](bool paused) {
            if (paused)
                HandlePauseButton();
        };
    }
    if (AF)
        AF->VP = GVP;
    // Shares ownership with GVP: the player lives on until both pointers have let go.
    VP = GVP;
    CSI = App::CSI;
    // Reads scr::level at the time of the call, so it follows a level that is replaced later. The
    // raw pointer passes no ownership.
    LevelHints::PlayLevel = [] { return scr::level.get(); };
    // The callback holds a bare this, so it must be removed with this token before the controller
    // is destroyed.
    quitToken_ = engine::Application::AddWantsToQuit([this] { return HandleQuit(); });
    quitListening_ = true;

    ResetGame();
    if (!CG().HasGame())
        TestStartUp();
    // Copied after TestStartUp, so that a game set up by then is the one whose settings are taken.
    // CPS is a copy and does not follow later changes.
    CPS = CG().PS();
    SetCameras();
    TestMode = App::TestMode;
    TestNumber = App::TestNumber;
    engine::Screen::SetSleepTimeout(-1);
}

void scr::OnDestroy() {
    // The flag, not the token, tells whether the callback is registered, so OnDestroy without a
    // prior Start removes nothing.
    if (quitListening_)
        engine::Application::RemoveWantsToQuit(quitToken_);
    quitListening_ = false;
    // Token 0 stands for no handler registered on the player.
    if (errorToken_ != 0 && GVP)
        GVP->errorReceived.Remove(errorToken_);
    errorToken_ = 0;
    if (VideoBundle)
        VideoBundle->Unload();
    VideoBundle.reset();
    // Cleared only while it still names this controller's player: a newer controller may have put
    // its own there, and that one must stay. The stutter source below is tested for the same
    // reason.
    if (VP == GVP)
        VP.reset();
    if (VSB && VSB->SCR == &stutterSource_)
        VSB->SCR = nullptr;
    LevelHints::PlayLevel = nullptr;
}

void scr::Update() {
    // The exit routine sets Finished as well, so UpdateGame keeps being called while a level is
    // closing, even one that never began to play.
    if (Initialised == GMProgressStatus::Finished)
        UpdateGame();
    else
        StartUpUpdate();
}

void scr::SetCameras() {
    // The overlays below are reached through their class-wide instances, and each may be absent; a
    // scene running alone leaves their cameras as they are.
    if (EditorSceneTest || !MainCamera)
        return;
    if (auto* text = connectingtext::instance.get())
        text->SetCamera(MainCamera);
    if (auto* iris = IrisTransition::instance.get())
        iris->SetCamera(MainCamera);
    if (auto* circles = LogoCircles::instance.get())
        circles->SetCamera(MainCamera);
}

void scr::ClearText() {
    if (status)
        status->text.clear();
    if (FrameNumberText)
        FrameNumberText->text.clear();
    if (SCM)
        SCM->ClearText();
}

void scr::SetCanvas(engine::ui::Canvas* canvas, bool enable, float alpha) {
    if (!canvas)
        return;
    canvas->SetEnabled(enable);
    // The group is optional: a canvas without one is still switched on or off, and only its alpha
    // is left alone.
    if (auto* group = canvas->object()->GetComponent<engine::ui::CanvasGroup>())
        group->alpha = alpha;
}

void scr::EnableAllMainMenuCanvas(bool enable) {
    SetCanvas(SpriteCanvas.get(), enable, enable ? 1.f : 0.f);
    SetCanvas(MagCanvas.get(), enable, enable ? 1.f : 0.f);
}

// What the stutter monitor reads ---------------------------------------------------------

bool scr::StutterSource::IsLevelPlaying() const {
    // Stays true during the exit routine too, since that sets the same status.
    return owner_.Initialised == GMProgressStatus::Finished;
}
int scr::StutterSource::CurrentVidFrameNo() const {
    return owner_.CurrentFrameNo;
}
int scr::StutterSource::LevelNumFrames() const {
    // Level data falls back to 0 or an empty string without a level, so the monitor can ask at any
    // time.
    return scr::level ? scr::level->numframes : 0;
}
int scr::StutterSource::VidLoopCount() const {
    return owner_.VidLoopCount;
}
float scr::StutterSource::GameLogSeconds() const {
    return App::GL ? static_cast<float>(App::GL->CurrentGameSeconds()) : 0.f;
}
float scr::StutterSource::AvgFrameRate() const {
    return scr::AvgFrameRate;
}
std::string scr::StutterSource::MovieQuality() const {
    return std::to_string(CG().Moviequality());
}
std::string scr::StutterSource::SceneCode() const {
    return scr::level ? scr::level->scenecode : "";
}
std::string scr::StutterSource::LevelCode() const {
    return scr::level ? scr::level->FullLevelCode() : "";
}
void scr::StutterSource::PauseVideo() {
    if (owner_.GVP)
        owner_.GVP->Pause();
}
void scr::StutterSource::PlayVideo() {
    if (owner_.GVP)
        owner_.GVP->Play();
}
