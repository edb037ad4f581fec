/*
 * Builds a modal folder dialog in code and runs it until one answer is given. Show reads a folder
 * into a sorted list, ShowPage puts one page of it into the list view, and Picked turns a row back
 * into an entry, opening a folder or remembering a file. Choose and Cancel both end in Finish,
 * which takes the dialog down and then calls back. The page number and the remembered file belong
 * to the folder shown and are reset when another is read.
 */
#include "moszel/folder_browser.h"

#include "engine/core/log.h"
#include "engine/ui/builders.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;
namespace ui = engine::ui;

namespace {

constexpr int kCanvasOrder = 60;  // over the scene's canvases and its dialogs
constexpr engine::Vec2 kReference{1920, 1080};
constexpr engine::Vec2 kPanelSize{1300, 960};
constexpr engine::Vec2 kButtonSize{220, 70};
constexpr float kRowHeight = 52;

ui::Button* PanelButton(const char* name, engine::Object* parent, const char* caption, float x) {
    ui::Button* b = ui::CreateButton(name, parent, caption);
    ui::RectOf(b->object())->Place({0.5f, 0}, kButtonSize, {x, 60});
    return b;
}

template <typename F>
void Bind(ui::Button* button, engine::Ref<FolderBrowserDialog> dialog, F action) {
    // Captures a reference rather than the dialog's pointer, so a click arriving after the dialog
    // is destroyed does nothing.
    button->onClick.Add([dialog, action] {
        if (FolderBrowserDialog* d = dialog.get())
            (d->*action)();
    });
}

}  // namespace

FolderBrowserDialog* FolderBrowserDialog::Open(const FilePickRequest& request, bool folders,
                                               LocalFilePicker::Result done) {
    ui::Canvas* canvas = ui::CreateCanvas(kCanvasName, kCanvasOrder, kReference);
    ui::Image* shade = ui::CreateImage("FolderBrowserShade", canvas->object(), {0, 0, 0, 0.6f});
    ui::RectOf(shade->object())->Stretch();  // takes the taps meant for what lies under it
    ui::Image* panel = ui::CreateImage("FolderBrowser", canvas->object(), {0.15f, 0.15f, 0.2f, 1});
    ui::RectOf(panel->object())->Place({0.5f, 0.5f}, kPanelSize);
    engine::Object* p = panel->object();
    auto* dialog = p->AddComponent<FolderBrowserDialog>();
    // The mode and the endings must be set before the first Show below, which filters by them.
    dialog->folders_ = folders;
    dialog->endings_ = request.endings;
    dialog->done_ = std::move(done);

    dialog->TitleText = ui::CreateLabel("TitleText", p, request.title, 40);
    ui::RectOf(dialog->TitleText->object())->Place({0.5f, 1}, {1200, 60}, {0, -45});
    dialog->PathText = ui::CreateLabel("PathText", p, "", 26);
    ui::RectOf(dialog->PathText->object())->Place({0.5f, 1}, {1200, 40}, {0, -100});
    // Paths are shown literally, so a folder name that looks like markup is not taken as
    // formatting.
    dialog->PathText->richText = false;
    dialog->ErrorText = ui::CreateLabel("ErrorText", p, "", 26);
    ui::RectOf(dialog->ErrorText->object())->Place({0.5f, 0}, {1200, 40}, {0, 130});
    dialog->ErrorText->color = {1, 0.45f, 0.45f, 1};
    dialog->ErrorText->richText = false;
    dialog->PageText = ui::CreateLabel("PageText", p, "", 24);
    ui::RectOf(dialog->PageText->object())->Place({1, 1}, {200, 40}, {-120, -100});

    ui::RectTransform* list = ui::CreateElement("Entries", p);
    // Exactly one page high: 12 rows of 52 make 624.
    list->Place({0.5f, 1}, {1200, kRowHeight * kPageRows}, {0, -130});
    list->pivot = {0.5f, 1};
    dialog->Entries = list->object()->AddComponent<ui::ListView>();
    dialog->Entries->itemHeight = kRowHeight;
    engine::Ref<FolderBrowserDialog> self(dialog);
    dialog->Entries->onSelectionChanged.Add([self](int row) {
        if (FolderBrowserDialog* d = self.get())
            d->Picked(row);
    });

    Bind(PanelButton("UpButton", p, "Up", -510), self, &FolderBrowserDialog::Up);
    Bind(PanelButton("PreviousPageButton", p, "<", -270), self, &FolderBrowserDialog::PreviousPage);
    Bind(PanelButton("NextPageButton", p, ">", -30), self, &FolderBrowserDialog::NextPage);
    Bind(PanelButton("ChooseButton", p, "Choose", 240), self, &FolderBrowserDialog::Choose);
    Bind(PanelButton("CancelButton", p, "Cancel", 500), self, &FolderBrowserDialog::Cancel);

    // A request without a start folder opens at the picker's default one.
    const fs::path start = request.start.empty() ? LocalFilePicker::StartFolder() : request.start;
    if (!dialog->Show(start))
        dialog->ShowPage();  // an empty list under the reason, from where Up still works
    return dialog;
}

// Reads into a local list and touches the members only after the whole folder was read, so a
// failure halfway leaves the shown page and the remembered file as they were.
bool FolderBrowserDialog::Show(const fs::path& folder) {
    std::error_code ec;
    std::vector<Entry> found;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    // An error while stepping also ends the loop with ec set, and the partial list is then thrown
    // away.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with("."))
            continue;
        // A separate error code for each entry: one whose kind cannot be read is left out, without
        // ending the listing or marking the folder as failed.
        std::error_code kind;
        if (it->is_directory(kind))
            found.push_back({name, true});
        else if (!folders_ && it->is_regular_file(kind) &&
                 LocalFilePicker::HasEnding(name, endings_))
            found.push_back({name, false});
    }
    if (ec) {
        const std::string reason =
            fmt::format("This folder cannot be read: {} ({})", folder.string(), ec.message());
        engine::Log::Warning("{}", reason);
        if (ErrorText)
            ErrorText->text = reason;
        // Only when the very first folder fails: it is still recorded, so that Up has a path to
        // start from.
        if (folder_.empty())
            folder_ = folder;
        return false;
    }
    std::ranges::sort(found, [](const Entry& a, const Entry& b) {
        // Folders come before files, and names compare byte by byte, so "Zoo" stands before
        // "apple".
        return a.folder != b.folder ? a.folder : a.name < b.name;
    });
    folder_ = folder;
    entries_ = std::move(found);
    page_ = 0;
    // Forgets the file picked in the folder just left, so Choose cannot hand it back from here.
    chosenFile_.clear();
    if (ErrorText)
        ErrorText->text = "";
    ShowPage();
    return true;
}

void FolderBrowserDialog::ShowPage() {
    if (PathText)
        PathText->text = folder_.string();
    // Rounds up, with at least one page: 0 or 12 entries give 1, and 13 give (13 + 11) / 12 = 2.
    const int pages = std::max(1, static_cast<int>((entries_.size() + kPageRows - 1) / kPageRows));
    // The page buttons step without a test and rely on this clamp: "<" on the first page goes to
    // -1 and comes back to 0.
    page_ = std::clamp(page_, 0, pages - 1);
    if (PageText)
        PageText->text = fmt::format("{} / {}", page_ + 1, pages);
    ui::ListView* list = Entries.get();
    if (!list)
        return;
    list->Clear();
    const std::size_t first = static_cast<std::size_t>(page_) * kPageRows;
    for (std::size_t i = first; i < entries_.size() && i < first + kPageRows; ++i)
        list->Add(entries_[i].folder ? "[" + entries_[i].name + "]" : entries_[i].name);
}

// The row counts within the page: row 3 on the second page is entry 12 + 3 = 15.
void FolderBrowserDialog::Picked(int row) {
    const std::size_t index = static_cast<std::size_t>(page_) * kPageRows + row;
    // The sign needs its own test: on the second page, row -1 would give index 11, a real entry of
    // the page before.
    if (row < 0 || index >= entries_.size())
        return;
    // A copy, so nothing here points into entries_ when Show replaces it.
    const Entry entry = entries_[index];
    if (entry.folder) {
        Show(folder_ / entry.name);
        return;
    }
    chosenFile_ = (folder_ / entry.name).string();
}

void FolderBrowserDialog::Up() {
    const fs::path parent = folder_.parent_path();
    // At the root the parent is the root itself, and a relative path of one name has an empty
    // parent; in both cases Up does nothing.
    if (!parent.empty() && parent != folder_)
        Show(parent);
}

void FolderBrowserDialog::NextPage() {
    ++page_;
    ShowPage();
}

void FolderBrowserDialog::PreviousPage() {
    --page_;
    ShowPage();
}

void FolderBrowserDialog::Choose() {
    if (folders_) {
        Finish(folder_.string());
        return;
    }
    // The picked file survives turning pages, since only reading a folder clears it.
    if (chosenFile_.empty()) {
        if (ErrorText)
            ErrorText->text = "Pick a file first";
        return;
    }
    Finish(chosenFile_);
}

void FolderBrowserDialog::Cancel() {
    Finish(std::nullopt);
}

void FolderBrowserDialog::Finish(std::optional<std::string> path) {
    // Once: the dialog goes before the answer, which may open another picker.
    LocalFilePicker::Result done = std::move(done_);
    // A moved-from function has no defined content, so it is emptied explicitly; a second Finish
    // then finds nothing to call.
    done_ = nullptr;
    // This component sits on the panel, whose parent is the dialog's own canvas. Destroying that
    // takes the shade along with the panel.
    engine::Object* canvas = object()->parent();
    canvas->SetActive(false);
    engine::Destroy(canvas);
    if (done)
        done(std::move(path));
}

// Returns once the dialog is up; the answer comes through done when the player chooses or cancels.
void FolderBrowser::PickFile(const FilePickRequest& request, Result done) {
    FolderBrowserDialog::Open(request, false, std::move(done));
}

void FolderBrowser::PickFolder(const FilePickRequest& request, Result done) {
    FolderBrowserDialog::Open(request, true, std::move(done));
}
