/*
 * Runs the hint window from the button to the grid of pictures. SetHintsBundle must have given a
 * level before ShowHints does anything; ShowHints then opens the dialog at once when the pictures
 * are there, or starts DownloadWait, which opens it or reports the failure. OpenDialog builds the
 * lines, refreshes them from the open hints and starts FirstHint. The open hints belong to
 * App::GL, indexed by tracker id, and TrackerHintList holds the lines by the same id.
 * ShownHintsCount is counted from both and helps decide whether another hint may be added.
 */
#include "play/dialog_hints_manager.h"

#include "core/app/app.h"
#include "core/ui/language.h"
#include "core/zrf/zrf_options.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/tween_targets.h"
#include "play/game_display.h"
#include "play/game_log.h"
#include "play/hint_image_manager.h"
#include "play/hints_info.h"
#include "play/level_obj.h"

#include <fmt/format.h>

int DialogHintsManager::MaxShownHintsCount() {
    return App::CSI->MaxShownHintsCount;
}

LevelHints* DialogHintsManager::Hints() const {
    return App::GL ? &App::GL->Hints : nullptr;
}

void DialogHintsManager::SetHintsBundle(const levelobj& olevel, int iHintsVersionNo) {
    level = std::make_shared<levelobj>(olevel);
    HintsVersionNo = iHintsVersionNo;
    if (App::CSI->DownLoadHintsImmed && HIM)
        HIM->Setup(olevel, iHintsVersionNo, false, true);
}

void DialogHintsManager::ShowHints() {
    // waitRunning_ keeps repeated taps from starting a second wait while one is polling.
    if (!HIM || !level || ShowingHints || waitRunning_)
        return;
    ShowMessage("");
    // Ready pictures may belong to another scene, so the scene code must match as well.
    if (HIM->ImagesReady() && HIM->Scenecode == level->scenecode) {
        OpenDialog();
        return;
    }
    HIM->Setup(*level, HintsVersionNo, false, true);
    waitRunning_ = true;
    StartRoutine(DownloadWait());
}

engine::Routine DialogHintsManager::DownloadWait() {
    WaitingForDownload = true;
    if (HelpDownloadUIE) {
        HelpDownloadUIE->object()->SetActive(true);
        HelpDownloadUIE->Show();
    }
    if (HelpDownloadRing) {
        HelpDownloadRing->SetFill(0, engine::ui::FillMethod::Radial360);
        ringTween_ = engine::ui::tween::Fill(HelpDownloadRing.get(), 1, 1)
                         .SetLoops(-1)
                         .SetLink(HelpDownloadRing->object());
    }
    const double start = engine::Time::time();
    double elapsed = 0;
    const double timeout = App::CSI->HintDownloadTimeout;
    // A failed load ends the wait at once: the player is told instead of waiting in silence.
    while (!HIM->ImagesReady() && !HIM->LoadFailed() && elapsed < timeout) {
        elapsed = engine::Time::time() - start;
        co_await engine::Seconds(0.3);
    }
    WaitingForDownload = false;
    // Cleared on both outcomes, or ShowHints would refuse later taps; the ring's tween loops
    // without end and has to be killed.
    waitRunning_ = false;
    ringTween_.Kill();
    if (HelpDownloadUIE)
        HelpDownloadUIE->Hide();
    // Asked again rather than judged by how the loop ended, so pictures that arrive during the
    // last pause still open the dialog.
    if (HIM->ImagesReady()) {
        OpenDialog();
    } else {
        // What went wrong on a line of its own: a damaged bundle is not mended by waiting.
        const std::string cause =
            HIM->LoadFailed() ? "The hint bundle of " + HIM->Scenecode + ": " + HIM->LoadError
                              : fmt::format("The hint bundle of {} did not arrive within {} s.",
                                            HIM->Scenecode, timeout);
        ShowMessage(std::string(kHintsNotLoadedText) + "\n" + cause);
        engine::Log::Warning("hints dialog: the hint bundle of {} is not ready ({})",
                             level ? level->scenecode : "",
                             HIM->LoadFailed() ? HIM->LoadError : "timed out");
    }
}

void DialogHintsManager::OpenDialog() {
    ShowingHints = true;
    if (UIEHintDialog) {
        UIEHintDialog->object()->SetActive(true);
        UIEHintDialog->Show();
    }
    if (GD)
        GD->EnableTrackClick(false);
    if (App::GL)
        ++App::GL->OpenHintsCount;
    LevelHints* hints = Hints();
    static const std::vector<int> kNone;
    const std::vector<int>& open = hints ? hints->Hints : kNone;
    // Lines of another scene's pictures are no use for this level.
    if (GameHintsDialogInit && linesScene_ != level->scenecode)
        ClearLines();
    // The add button is set up from this count, which covers the lines that exist so far. When
    // none are built yet it is 0; SetUpLevelHintsLine counts again once they are, and FirstHint
    // relies on that second count.
    CalcShownHintsCount(*level, open);
    SetupHintDialog(true);
    if (!GameHintsDialogInit) {
        SetUpInitHintLines(*level);
        GameHintsDialogInit = true;
    }
    SetUpLevelHintsLine(*level, hints ? hints->Hints : kNone, true);
    StartRoutine(FirstHint());
}

engine::Routine DialogHintsManager::FirstHint() {
    if (ShownHintsCount != 0)
        co_return;
    auto line = AddNewHint();
    if (!line)
        co_return;
    co_await engine::Seconds(0.7);
    if (ShowingHints)
        ShowBigHint(*line);
}

// Decides which trackers get a line up front: in use, not yet found, with a loaded picture, and
// for bonus trackers a difficulty of at least ShowBonusHintsDifficulty. Without user settings the
// difficulty counts as 0.
bool DialogHintsManager::LineEligible(const trackerobj& tracker) const {
    if (!tracker.use || tracker.Success != 0)
        return false;
    if (tracker.bonus) {
        const int difficulty = App::US ? App::US->UC.GetThisGameDifficulty() : 0;
        if (difficulty < App::CSI->ShowBonusHintsDifficulty)
            return false;
    }
    return HIM && HIM->HintImageAvailable(tracker.trackid);
}

engine::Ref<HintLinePanel> DialogHintsManager::EnsureLine(const trackerobj& tracker) {
    auto it = TrackerHintList.find(tracker.trackid);
    // An entry whose line has been destroyed is empty and gets a new line under the same id.
    if (it != TrackerHintList.end() && it->second)
        return it->second;
    if (!HIM || !HIM->HintImageAvailable(tracker.trackid))
        return nullptr;
    HintLinePanel* line =
        MakeLine(tracker.trackid, tracker.TrackerName(), HIM->ReturnHintImage(tracker.trackid));
    TrackerHintList[tracker.trackid] = line;
    return line;
}

void DialogHintsManager::SetUpInitHintLines(const levelobj& lvl) {
    ShownHintsCount = 0;
    linesScene_ = lvl.scenecode;
    const auto& trackers = lvl.Trackers();
    // Entries are positions in the level's tracker list, and a repeated one adds nothing. With
    // five trackers, an order of 3, 9, 3 gives at most one line: 9 lies outside 0 to 4, and the
    // second 3 finds its line already made.
    auto consider = [&](int position) {
        // The order comes from a downloaded bundle: positions outside the level are skipped.
        if (position < 0 || position >= static_cast<int>(trackers.size()))
            return;
        const trackerobj& t = trackers[position];
        if (!TrackerHintList.count(t.trackid) && LineEligible(t))
            EnsureLine(t);
    };
    if (const HintsInfo* info = HIM ? HIM->CurrHintsInfo() : nullptr) {
        for (const int entry : info->HintOrder)
            consider(entry);
    } else {
        // No hint order in the bundle: the level's own order.
        for (int t = 1; t <= lvl.LastTrackerPosition(); ++t)
            consider(t);
    }
    if (HintLineTemplate)
        HintLineTemplate->object()->SetActive(false);
}

// Hints is indexed by tracker id, with 1 for an open hint: {0, 1, 0, 1} has 1 and 3 open. Trackers
// that are found, unused or without a line are not counted.
void DialogHintsManager::CalcShownHintsCount(const levelobj& lvl, const std::vector<int>& Hints) {
    ShownHintsCount = 0;
    orientation = lvl.orientation;
    if (Hints.empty())
        return;
    const auto& trackers = lvl.Trackers();
    for (int p = 1; p <= lvl.LastTrackerPosition() && p < static_cast<int>(trackers.size()); ++p) {
        const trackerobj& t = trackers[p];
        if (TrackerHintList.count(t.trackid) && t.use && t.Success == 0 && t.trackid >= 0 &&
            t.trackid < static_cast<int>(Hints.size()) && ShownHintsCount <= MaxShownHintsCount() &&
            Hints[t.trackid] == 1)
            ++ShownHintsCount;
    }
}

void DialogHintsManager::SetUpLevelHintsLine(const levelobj& lvl, const std::vector<int>& Hints,
                                             bool ShowHints) {
    ShownHintsCount = 0;
    orientation = lvl.orientation;
    if (Hints.empty())
        return;
    const auto& trackers = lvl.Trackers();
    for (int p = 1; p <= lvl.LastTrackerPosition() && p < static_cast<int>(trackers.size()); ++p) {
        const trackerobj& t = trackers[p];
        const bool open = t.use && t.Success == 0 && t.trackid >= 0 &&
                          t.trackid < static_cast<int>(Hints.size()) && Hints[t.trackid] == 1;
        // An open hint keeps its line even when it was found or left out of the order when
        // the lines were built (earlier levels of a chain).
        auto line = open ? EnsureLine(t) : nullptr;
        if (!line) {
            // The levels of a chain share the lines, so a tracker whose hint is not open here may
            // still have one showing; it is hidden rather than destroyed, ready for later use.
            auto it = TrackerHintList.find(t.trackid);
            if (it != TrackerHintList.end() && it->second)
                it->second->SetActive(false);
            continue;
        }
        if (ShownHintsCount <= MaxShownHintsCount()) {
            ++ShownHintsCount;
            line->SetActive(true);
            // AddNewHint passes false and calls Show on the new line alone.
            if (ShowHints)
                line->Show(true);
            LastHintLinePanel = line;
        } else {
            line->SetActive(false);
        }
    }
    SetGridProperties();
}

void DialogHintsManager::AddNewHintButton() {
    if (ShowingBigHint)
        HideBigHint();
    AddNewHint();
}

engine::Ref<HintLinePanel> DialogHintsManager::AddNewHint() {
    if (ShownHintsCount >= MaxShownHintsCount() || !level)
        return nullptr;
    LevelHints* hints = Hints();
    if (!hints)
        return nullptr;
    const int id = hints->AddRandomHint(HIM.get(), false);
    // The refresh comes first because it sets the visibility of the existing lines and
    // LastHintLinePanel; the new line is then moved to the end and takes that place.
    SetUpLevelHintsLine(*level, hints->Hints, false);
    engine::Ref<HintLinePanel> line;
    if (id > 0) {
        const auto& trackers = level->Trackers();
        if (id < static_cast<int>(trackers.size()))
            line = EnsureLine(trackers[id]);
        if (line) {
            line->SetActive(true);
            line->object()->SetAsLastSibling();  // the newest hint ends the grid
            line->Show(false);
            LastHintLinePanel = line;
        } else {
            engine::Log::Warning("hints dialog: hint {} has no picture to show", id);
        }
    }
    SetGridProperties();
    SetupHintDialog(false);
    return line;
}

// With a picture shown large, the first press returns to the grid and the next one closes the
// dialog.
void DialogHintsManager::HandleBackButton() {
    if (ShowingBigHint)
        HideBigHint();
    else
        CloseHintDialog();
}

void DialogHintsManager::SetupHintDialog(bool InitialSetup) {
    LevelHints* hints = Hints();
    const int next = hints ? hints->GetNextHint(HIM.get()) : 0;
    const int left = App::US ? App::US->HintsLefts : 0;
    const bool infinite = ZRF::X::IsInfinHintsUserSelected();
    std::string text;
    bool allowed = false;
    if (next > 0) {
        text = "Hints (" + std::to_string(left) + " left)";
        // With 3 left the title reads "Hints (3 left)", yet no more can be added once the maximum
        // is shown. A player with unlimited hints may add at 0 left, up to the same maximum.
        allowed = (left > 0 || infinite) && ShownHintsCount < MaxShownHintsCount();
    } else {
        text = Language::Text("NOHINTSLEFT");
    }
    // An allowance of 0 takes precedence, even when no hint remains to be opened.
    const std::string shown = left != 0 ? text : Language::Text("HINTSCOMEBACK");
    if (infinite) {
        // With unlimited hints the title stays hidden until there is no next hint, so the current
        // text is simply handed back.
        ShowTitle(next > 0 ? TitleText : Language::Text("NOHINTSLEFT"), next <= 0, 0);
    } else {
        // An empty allowance scrambles in the message that hints come back.
        ShowTitle(shown, true, left != 0 ? 0 : 1);
    }
    engine::ui::UIView* add = UIEAddHint.get();
    if (InitialSetup) {
        AddHintVisible = allowed;
        if (add && allowed) {
            add->object()->SetActive(true);
            add->Show();
        } else if (add) {
            add->InstantHide();
        }
    } else if (!allowed) {
        // After the opening the button can only be taken away: a hint just added may use up the
        // allowance or reach the maximum, and this method shows it again only on an initial setup.
        AddHintVisible = false;
        if (add)
            add->Hide();
    }
}
