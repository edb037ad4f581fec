#pragma once
// The connecting panel: a status text with animated dots and a progress bar, drawn over the
// iris while the program connects, signs in, loads its settings or loads a level. One panel
// lives for the whole run (kept across scene loads, so a text set in one scene stays up while
// the next loads); a second copy in a later scene removes itself. The sign-in sequence moves
// the bar through fixed steps by raising "PROGRESSBAREVENT" on the event bus, one step per
// event, and any screen may put its own text in the panel (download counts, error texts).
//
// The panel is made by CreateConnectingPanel (core/boot/connecting_panel_builder.h); every scene
// gives it its camera when it starts.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/tween.h"
#include "engine/ui/view.h"

#include <memory>
#include <string>
#include <vector>

class connectingtext : public engine::Behaviour {
  public:
    // The stages of connecting; the step table below gives each its text and bar.
    enum class enumProgressSteps : int {
        Start = 0,
        Connect = 1,
        Authent = 2,
        GameSettings = 3,
        Process = 4,
        Setup = 5,
        End = 6,
    };

    // The panel in use; empty before the first panel wakes and after it is destroyed.
    static inline engine::Ref<connectingtext> instance;
    // The panel's canvas and its fading group, kept when the panel is initialised.
    static inline engine::Ref<engine::ui::Canvas> ConnectionCanvasCV;
    static inline engine::Ref<engine::ui::CanvasGroup> ConnectionCanvasCG;

    // Parts of the panel, set by its builder.
    engine::Ref<engine::ui::Label> ConnectText;
    engine::Ref<engine::ui::Canvas> ConnectionCanvas;
    engine::Ref<engine::ui::UIView> ConnectTextUIE;
    engine::Ref<engine::ui::Image> ProgressImage;  // filled image, 0..1
    // Spinner images; nothing shows or moves them.
    engine::Ref<engine::ui::Image> ConnectionSprite, ConnectionInnerSprite;

    std::string TextDots;  // the dots now behind the text
    bool Initialised = false;
    bool IsRunning = false;  // the dot routine runs
    bool ShowingText = false;

    // The step table, indexed by enumProgressSteps. The row Start is the state after set-up;
    // no step applies it.
    std::vector<std::string> ProgressStepstext{
        "Starting",   "Connecting", "Logging on", "Checking for updates",
        "Setting up", "Setting up", "Ready"};
    std::vector<float> ProgessStepAmt{0, 20, 35, 50, 60, 99, 100};  // percent of the bar
    std::vector<float> ProgessStepSecs{0, 3, 5, 15, 5, 6, 1};       // tween seconds
    enumProgressSteps CurrentProcessStep = enumProgressSteps::Start;
    engine::ui::Tween tw;  // the running bar tween
    bool SetupProgressInit = false;

    // Shows the panel when hidden, sets the text and starts the dots.
    void SetConnectingText(const std::string& NewStr);
    // Sets up the bar (reset to 0, listening to "PROGRESSBAREVENT") and shows the panel with
    // the text element's show animation, played from hidden.
    void ShowConnectText();
    // After Delay seconds (at least the next frame): HideConnectText and, when the logo
    // circles exist, hides them too.
    void HideAll(float Delay);
    // Hides the text element (animated), stops the bar and the listening.
    void HideConnectText();
    void SetupProgress();
    void StopProgress();
    // The "PROGRESSBAREVENT" handler: one step further; nothing beyond End.
    void SetNextProgress();
    // Tweens the bar to ProgressPercent / 100 from where it is.
    void SetProgress(float ProgressPercent, float duration);
    // Initialises the panel when not yet done and gives its canvas the scene's camera.
    void SetCamera(engine::Object* MainCamera);
    // Activates the panel and starts the dots unless they run.
    void StartDots();

    // The camera the panel's canvas draws for; null once that camera's scene has gone.
    engine::Object* CanvasCamera() const { return canvasCamera_.lock().get(); }
    // The status text without its dots.
    const std::string& BaseText() const { return baseText_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Initialise();
    engine::Routine ChangeTextDots();
    engine::Routine HideAfter(float Delay);

    bool duplicate_ = false;
    // The dots go behind this text, so full stops of the text itself (a "12.5" of a download
    // count) stay where they are.
    std::string baseText_;
    engine::RoutineHandle dots_;
    std::weak_ptr<engine::Object> canvasCamera_;
};
