#pragma once
// The play scene's window of hint pictures. The hints button makes sure the scene's hint
// bundle is loaded (waiting for it at most HintDownloadTimeout seconds, and telling the
// player when it failed), lists the open hints as a grid of lines, opens the first hint by
// itself and shows it large, and lets the player open more while the allowance lasts. The
// hint choice and the charge are the game log's LevelHints; the pictures come from the
// scene's HintImageManager. Taps on the video are off while the dialog is open.
//
// The lines live as long as the scene and serve every level of a chain by tracker id; a
// charged hint always gets its line, also for trackers the hint order leaves out or that
// were found when the lines were first built.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween.h"
#include "engine/ui/view.h"
#include "play/hint_line_panel.h"

#include <map>
#include <memory>
#include <string>

class GameDisplay;
class HintImageManager;
class LevelHints;
struct levelobj;
struct trackerobj;

class DialogHintsManager : public engine::Behaviour {
  public:
    // Shown in place of a silent wait when the bundle could not be loaded.
    static constexpr const char* kHintsNotLoadedText =
        "The hints could not be loaded. Please try again later.";

    engine::Ref<HintImageManager> HIM;
    engine::Ref<GameDisplay> GD;

    // The interface, set by the scene's builder. Without a line template the lines are bare
    // elements; without the other elements the dialog keeps only its state.
    engine::Ref<HintLinePanel> HintLineTemplate;
    engine::Ref<engine::ui::RectTransform> ParentRect;
    engine::Ref<engine::ui::GridLayout> GLG;
    engine::Ref<engine::ui::UIView> HelpDownloadUIE;
    // Its looping animation: a filling ring.
    engine::Ref<engine::ui::Image> HelpDownloadRing;
    engine::Ref<engine::ui::UIView> UIEHintDialog;
    engine::Ref<engine::ui::UIView> UIEAddHint;
    engine::Ref<engine::ui::UIView> UIEBigHint;
    engine::Ref<engine::ui::Button> BHButton;
    engine::Ref<engine::ui::RectTransform> BigHintRawimageParent;
    engine::Ref<engine::ui::Label> TitleLabel;
    // Where a failed load is told; it goes after kMessageSeconds.
    engine::Ref<engine::ui::UIView> MessageUIE;
    engine::Ref<engine::ui::Label> MessageLabel;
    static constexpr double kMessageSeconds = 4;

    std::map<int, engine::Ref<HintLinePanel>> TrackerHintList;
    engine::Ref<HintLinePanel> LastHintLinePanel;
    int ShownHintsCount = 0;
    std::string orientation;
    bool ShowingHints = false;
    std::shared_ptr<levelobj> level;
    int HintsVersionNo = 0;
    bool GameHintsDialogInit = false;
    bool ShowingBigHint = false;
    engine::Ref<engine::Object> OldImageParent;
    engine::Ref<engine::ui::Image> OldHintImage;
    // The line whose picture is shown large.
    engine::Ref<HintLinePanel> BigHintLine;

    // What the dialog shows.
    bool WaitingForDownload = false;  // the download animation runs
    std::string Message;              // a load failure, shown while the dialog is closed
    std::string TitleText;
    bool TitleVisible = true;
    bool AddHintVisible = false;
    int GridColumns = 0;
    int GridCellSize = 0;

    static int MaxShownHintsCount();

    void SetHintsBundle(const levelobj& olevel, int iHintsVersionNo);
    void ShowHints();
    // AddNewHint; a picture shown large makes way for the new line in the grid.
    void AddNewHintButton();
    engine::Ref<HintLinePanel> AddNewHint();
    void ShowBigHint(HintLinePanel& line);
    void HideBigHint();
    void HandleBackButton();
    void CloseHintDialogButton() { CloseHintDialog(); }
    bool CloseHintDialog();
    bool MaxHintsShown() const { return MaxShownHintsCount() >= ShownHintsCount; }
    bool AllowHintsAddHints() const { return ShownHintsCount < MaxShownHintsCount(); }

    void CalcShownHintsCount(const levelobj& lvl, const std::vector<int>& Hints);
    void SetUpLevelHintsLine(const levelobj& lvl, const std::vector<int>& Hints, bool ShowHints);
    void SetupHintDialog(bool InitialSetup);
    void SetGridProperties();
    // Layout check for a developer control: five lines numbered 1 to 5, labelled a to e.
    void SetUpHints();

  private:
    engine::Routine DownloadWait();
    engine::Routine FirstHint();
    void OpenDialog();
    void SetUpInitHintLines(const levelobj& lvl);
    // The tracker's line, made when it is missing and its picture is loaded.
    engine::Ref<HintLinePanel> EnsureLine(const trackerobj& tracker);
    // A copy of the line template under the grid, inactive.
    HintLinePanel* MakeLine(int id, const std::string& name,
                            std::shared_ptr<engine::Texture> picture);
    void ClearLines();
    void ShowTitle(const std::string& text, bool visible, double seconds);
    void ShowMessage(const std::string& text);
    engine::Routine HideMessage();
    engine::Object* LineParent();
    bool LineEligible(const trackerobj& tracker) const;
    LevelHints* Hints() const;

    // The scene code whose pictures the lines hold.
    std::string linesScene_;
    bool waitRunning_ = false;
    engine::ui::Tween titleTween_;
    engine::ui::Tween ringTween_;
    engine::RoutineHandle messageRoutine_;
};
