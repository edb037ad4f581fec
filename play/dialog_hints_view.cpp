// What the hints dialog shows: its lines copied from the template into the grid, the grid's
// columns, the title, the large view of one picture, the closing and the load-failure
// message. The choice of lines and hints is in dialog_hints_manager.cpp.
#include "engine/core/log.h"
#include "engine/ui/builders.h"
#include "engine/ui/clone.h"
#include "engine/ui/tween_targets.h"
#include "play/dialog_hints_manager.h"
#include "play/game_display.h"

namespace ui = engine::ui;

engine::Object* DialogHintsManager::LineParent() {
    return ParentRect ? ParentRect->object() : object();
}

// Copies the template under the line parent and asks the clone map for the copy's own panel. With
// no template, or no panel in the map, it builds a bare line holding only an image. The caller
// gets the line inactive and must store it in TrackerHintList itself, or ClearLines will not
// destroy it.
HintLinePanel* DialogHintsManager::MakeLine(int id, const std::string& name,
                                            std::shared_ptr<engine::Texture> picture) {
    HintLinePanel* line = nullptr;
    if (HintLineTemplate) {
        ui::CloneMap map;
        ui::Clone(HintLineTemplate->object(), LineParent(), &map);
        line = map.Map(HintLineTemplate.get());
    }
    if (!line) {
        ui::RectTransform* rt = ui::CreateElement("HintLine", LineParent());
        line = rt->object()->AddComponent<HintLinePanel>();
        line->HintImage = ui::CreateImage("HintImage", rt->object());
    }
    line->object()->SetName("HintLine-" + std::to_string(id));
    line->DHM = this;
    line->SetHintLine(id, name, std::move(picture));
    if (auto* button = line->object()->GetComponent<ui::Button>()) {
        // The handler holds a Ref and tests it at the click instead of keeping a raw pointer,
        // because ClearLines destroys lines.
        engine::Ref<HintLinePanel> self(line);
        button->onClick.Add([self] {
            if (auto* l = self.get())
                l->ShowBigHint();
        });
    }
    line->SetActive(false);
    return line;
}

void DialogHintsManager::ClearLines() {
    // The enlarged picture goes back under its line first. While enlarged it hangs in the big
    // view, so destroying the line's object would not take it along.
    if (ShowingBigHint)
        HideBigHint();
    for (auto& [id, line] : TrackerHintList)
        if (line)
            engine::Destroy(line->object());
    TrackerHintList.clear();
    LastHintLinePanel.reset();
    GameHintsDialogInit = false;
}

void DialogHintsManager::ShowTitle(const std::string& text, bool visible, double seconds) {
    TitleText = text;
    TitleVisible = visible;
    ui::Label* title = TitleLabel.get();
    if (!title)
        return;
    title->object()->SetActive(visible);
    // A title still being scrambled is stopped before the new text is written, or the old tween
    // would go on overwriting it.
    titleTween_.Kill();
    if (seconds <= 0) {
        title->text = text;
        return;
    }
    // The scramble set is the one the title was designed with.
    titleTween_ = ui::tween::Text(title, text, seconds, false, ui::ScrambleMode::All, "DOZUDEZIZI")
                      .SetLink(title->object());
}

// Only active lines count, so this must run after lines are switched on or off. More lines mean
// smaller cells in more columns: 12 lines in portrait give 4 columns of 200 in 3 rows, while 12 in
// landscape give 8 columns of 90 in 2 rows.
void DialogHintsManager::SetGridProperties() {
    int lines = 0;
    for (const auto& [id, line] : TrackerHintList)
        lines += line && line->Active() ? 1 : 0;
    if (orientation == "P") {
        GridColumns = lines <= 9 ? 3 : lines <= 16 ? 4 : 5;
        GridCellSize = lines <= 9 ? 300 : lines <= 16 ? 200 : 175;
    } else {
        GridColumns = lines <= 10 ? 5 : 8;
        GridCellSize = lines <= 10 ? 150 : 90;
    }
    if (ui::GridLayout* grid = GLG.get()) {
        grid->constraint = ui::GridLayout::Constraint::FixedColumnCount;
        grid->constraintCount = GridColumns;
        grid->cellSize = {static_cast<float>(GridCellSize), static_cast<float>(GridCellSize)};
    }
}

void DialogHintsManager::ShowBigHint(HintLinePanel& line) {
    // One picture at a time: another one shown large goes back to its line first.
    if (ShowingBigHint && BigHintLine.get() != &line)
        HideBigHint();
    ShowingBigHint = true;
    BigHintLine = &line;
    if (ui::UIView* view = UIEBigHint.get()) {
        view->object()->SetActive(true);
        view->Hide();
        view->Show();  // from where the hide began, so the show animation plays again
    }
    ui::Image* picture = line.HintImage.get();
    // The picture itself moves, not a copy, and its old parent is kept for the way back. If the
    // same line is shown twice, the picture already hangs in the big view; moving it again would
    // record that view as the old parent, and HideBigHint could not return it.
    if (picture && BigHintRawimageParent &&
        picture->object()->parent() != BigHintRawimageParent->object()) {
        OldImageParent = picture->object()->parent();
        OldHintImage = picture;
        picture->object()->SetParent(BigHintRawimageParent->object());
    }
    if (ui::Button* cover = BHButton.get()) {
        cover->onClick.Clear();
        engine::Ref<DialogHintsManager> self(this);
        cover->onClick.Add([self] {
            if (auto* d = self.get())
                d->HideBigHint();
        });
    }
}

void DialogHintsManager::HideBigHint() {
    ShowingBigHint = false;
    BigHintLine.reset();
    if (UIEBigHint)
        UIEBigHint->Hide();
    if (OldHintImage && OldImageParent)
        OldHintImage->object()->SetParent(OldImageParent.get());
    OldHintImage.reset();
    OldImageParent.reset();
    if (BHButton)
        BHButton->onClick.Clear();
}

bool DialogHintsManager::CloseHintDialog() {
    ShowingHints = false;
    if (ShowingBigHint)
        HideBigHint();
    if (UIEHintDialog)
        UIEHintDialog->Hide();
    if (GD)
        GD->EnableTrackClick(true);
    return false;
}

void DialogHintsManager::ShowMessage(const std::string& text) {
    Message = text;
    if (MessageLabel)
        MessageLabel->text = text;
    ui::UIView* view = MessageUIE.get();
    // Stopped before the new message is handled, so the timer of an earlier one cannot hide it too
    // soon or clear its text.
    StopRoutine(messageRoutine_);
    if (!view)
        return;
    if (text.empty()) {
        view->InstantHide();
        return;
    }
    view->object()->SetActive(true);
    view->Show();
    messageRoutine_ = StartRoutine(HideMessage());
}

engine::Routine DialogHintsManager::HideMessage() {
    co_await engine::Seconds(kMessageSeconds);
    Message.clear();
    if (MessageUIE)
        MessageUIE->Hide();
}

void DialogHintsManager::SetUpHints() {
    ClearLines();
    for (int n = 1; n <= 5; ++n) {
        // Placeholder lines without pictures, with ids 1 to 5 and names a to e: n = 3 gives 'a' +
        // 2, which is c.
        HintLinePanel* line = MakeLine(n, std::string(1, static_cast<char>('a' + n - 1)), nullptr);
        line->SetActive(true);
        line->Show(true);
        TrackerHintList[n] = line;
    }
    if (HintLineTemplate)
        HintLineTemplate->object()->SetActive(false);
    // Lines of no scene: the next opening builds the level's own.
    GameHintsDialogInit = true;
    linesScene_.clear();
    // Comes after the loop because it counts active lines: these five give 3 columns of 300 in
    // portrait or 5 of 150 in landscape.
    SetGridProperties();
}
