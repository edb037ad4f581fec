/*
 * Runs the panel that tells the player what the start-up is doing: a status text with moving dots
 * and a bar that fills step by step. Showing the panel resets the bar and subscribes to the
 * progress event; each event then moves one step on and takes its text, percentage and duration
 * from tables. Hiding it unsubscribes again. Initialise hides the whole object, so it has to run
 * before the first show, whichever call comes first.
 */
#include "core/boot/connecting_text.h"

#include "core/app/event_manager.h"
#include "core/transitions/logo_circles.h"
#include "engine/core/log.h"
#include "engine/ui/ease.h"
#include "engine/ui/tween_targets.h"
#include "engine/ui/tweens.h"

namespace {

constexpr double kDotSeconds = 0.3;
constexpr std::size_t kMaxDots = 4;
// Step numbers from 7 upwards show nothing, even if the tables are longer.
constexpr int kStepCount = 7;

}  // namespace

void connectingtext::Awake() {
    if (instance && instance.get() != this) {
        duplicate_ = true;
        engine::Destroy(object());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(object());
}

void connectingtext::Update() {
    // SetCamera or ShowConnectText may have initialised the panel already; doing it again would
    // hide it.
    if (!duplicate_ && !Initialised)
        Initialise();
}

void connectingtext::Initialise() {
    ConnectionCanvasCV = ConnectionCanvas.get();
    ConnectionCanvasCG = ConnectionCanvas
                             ? ConnectionCanvas->object()->GetComponent<engine::ui::CanvasGroup>()
                             : nullptr;
    Initialised = true;
    if (ConnectionCanvas)
        ConnectionCanvas->object()->SetActive(false);
    object()->SetActive(false);
}

void connectingtext::OnDisable() {
    // A hidden panel animates nothing; the next StartDots begins a fresh cycle.
    IsRunning = false;
    StopRoutine(dots_);
    dots_ = {};
}

void connectingtext::OnDestroy() {
    tw.Kill();
    // The listener is registered with this object's address, so it must not stay behind when the
    // object goes.
    EventManager::StopListening(EventManager::PROGRESSBAREVENT, this,
                                &connectingtext::SetNextProgress);
    // When a duplicate goes, instance points to the kept panel, whose references must stay.
    if (instance.get() == this || !instance) {
        instance.reset();
        ConnectionCanvasCV.reset();
        ConnectionCanvasCG.reset();
    }
}

void connectingtext::SetCamera(engine::Object* MainCamera) {
    if (!Initialised)
        Initialise();
    // Held weakly, since the panel outlives the scene the camera belongs to; a null camera clears
    // it.
    canvasCamera_ = MainCamera ? MainCamera->weak_from_this() : std::weak_ptr<engine::Object>();
}

void connectingtext::SetConnectingText(const std::string& NewStr) {
    // Showing resets the bar and the step, so a text that replaces another on a visible panel must
    // not show it again.
    if (!ShowingText)
        ShowConnectText();
    baseText_ = NewStr;
    if (ConnectText)
        ConnectText->text = NewStr;
    StartDots();
}

void connectingtext::ShowConnectText() {
    // A show before the first frame must not be undone by the first frame's initialisation.
    if (!Initialised)
        Initialise();
    SetupProgress();
    object()->SetActive(true);
    if (ConnectionCanvas)
        ConnectionCanvas->object()->SetActive(true);
    if (ConnectTextUIE) {
        ConnectTextUIE->object()->SetActive(true);
        // Puts the element in its hidden state first, so that Show plays the whole animation even
        // if the panel was visible.
        ConnectTextUIE->InstantHide();
        ConnectTextUIE->Show();
    }
    ShowingText = true;
}

void connectingtext::HideAll(float Delay) {
    StartRoutine(HideAfter(Delay));
}

engine::Routine connectingtext::HideAfter(float Delay) {
    // The text and the logo circles stay up for the delay and then go together.
    co_await engine::Seconds(Delay);
    HideConnectText();
    if (LogoCircles::instance)
        LogoCircles::instance->HideCicles();
}

void connectingtext::HideConnectText() {
    if (ConnectTextUIE)
        ConnectTextUIE->Hide();
    StopProgress();
    ShowingText = false;
}

void connectingtext::SetupProgress() {
    engine::Log::Info("Connect text SetupProgress");
    engine::ui::tween::Init();
    // Removed before it is added, so repeated set-ups leave one registration; with two, a single
    // event would move two steps on.
    EventManager::StopListening(EventManager::PROGRESSBAREVENT, this,
                                &connectingtext::SetNextProgress);
    EventManager::StartListening(EventManager::PROGRESSBAREVENT, this,
                                 &connectingtext::SetNextProgress);
    if (ProgressImage)
        ProgressImage->fillAmount = 0;
    SetupProgressInit = true;
    CurrentProcessStep = enumProgressSteps::Start;
}

void connectingtext::StopProgress() {
    // Ended before the fill is cleared, or a running tween would write over the zero.
    tw.Kill();
    EventManager::StopListening(EventManager::PROGRESSBAREVENT, this,
                                &connectingtext::SetNextProgress);
    if (ProgressImage)
        ProgressImage->fillAmount = 0;
    CurrentProcessStep = enumProgressSteps::Start;
}

void connectingtext::SetNextProgress() {
    const int step = static_cast<int>(CurrentProcessStep) + 1;
    // Stored even when nothing can be shown for it, so later events go on counting from there.
    CurrentProcessStep = static_cast<enumProgressSteps>(step);
    const auto have = [step](const auto& table) {
        return static_cast<std::size_t>(step) < table.size();
    };
    // Each table is checked by itself, as their lengths may differ: with a table of 4 entries,
    // step 3 is the last one shown.
    if (step >= kStepCount || !have(ProgressStepstext) || !have(ProgessStepAmt) ||
        !have(ProgessStepSecs))
        return;
    SetConnectingText(ProgressStepstext[step]);
    SetProgress(ProgessStepAmt[step], ProgessStepSecs[step]);
}

void connectingtext::SetProgress(float ProgressPercent, float duration) {
    // Lets a caller set progress without having shown the panel first.
    if (!SetupProgressInit)
        SetupProgress();
    engine::Log::Info("Connect text SetProgress {}", ProgressPercent);
    auto ease = engine::ui::Ease::InOutCirc;
    if (tw.valid()) {
        // Catching up with a bar still on its way: no slow start.
        if (tw.IsPlaying())
            ease = engine::ui::Ease::OutQuad;
        // Two tweens would both write the same fill, so the old one goes first; its playing state
        // had to be read before this.
        tw.Kill();
    }
    if (!ProgressImage) {
        tw = {};
        return;
    }
    // Percent becomes a fraction: 45 gives a fill of 0.45.
    tw = engine::ui::tween::Fill(ProgressImage.get(), ProgressPercent / 100.0f, duration)
             .SetEase(ease);
}

void connectingtext::StartDots() {
    // The dots loop ends at once on an inactive object, so activation comes first.
    object()->SetActive(true);
    // A running loop is left alone and picks up the new baseText_ on its next tick, so a change of
    // text does not start a second loop.
    if (!IsRunning)
        dots_ = StartRoutine(ChangeTextDots());
}

engine::Routine connectingtext::ChangeTextDots() {
    IsRunning = true;
    while (object()->activeInHierarchy() && IsRunning) {
        co_await engine::Seconds(kDotSeconds);
        // Checked again because the panel may have been hidden or stopped during the wait.
        if (!object()->activeInHierarchy() || !IsRunning)
            break;
        // Goes from no dots to four and back to none: five states of 0.3 s, 1.5 s a round.
        if (TextDots.size() < kMaxDots)
            TextDots += ".";
        else
            TextDots.clear();
        if (ConnectText)
            ConnectText->text = baseText_ + TextDots;
    }
    IsRunning = false;
}
