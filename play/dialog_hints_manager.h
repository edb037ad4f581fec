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
#include "play/hint_line_panel.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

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

    std::map<int, std::shared_ptr<HintLinePanel>> TrackerHintList;
    // The grid's lines in their order.
    std::vector<int> GridOrder;
    std::shared_ptr<HintLinePanel> LastHintLinePanel;
    int ShownHintsCount = 0;
    std::string orientation;
    bool ShowingHints = false;
    std::shared_ptr<levelobj> level;
    int HintsVersionNo = 0;
    bool GameHintsDialogInit = false;
    bool ShowingBigHint = false;
    // The line whose picture is shown large.
    std::shared_ptr<HintLinePanel> BigHintLine;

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
    void AddNewHintButton() { AddNewHint(); }
    std::shared_ptr<HintLinePanel> AddNewHint();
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

  private:
    engine::Routine DownloadWait();
    engine::Routine FirstHint();
    void OpenDialog();
    void SetUpInitHintLines(const levelobj& lvl);
    // The tracker's line, made when it is missing and its picture is loaded.
    std::shared_ptr<HintLinePanel> EnsureLine(const trackerobj& tracker);
    bool LineEligible(const trackerobj& tracker) const;
    LevelHints* Hints() const;

    // The scene code whose pictures the lines hold.
    std::string linesScene_;
    bool waitRunning_ = false;
};
