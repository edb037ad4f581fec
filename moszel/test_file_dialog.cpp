/*
 * Opens the file or folder picker and routes its answer back to the panel. From builds the request
 * out of a template and currentValue, and Answer wraps two member functions, one for a chosen
 * value and one for a cancel. The selection handlers write currentValue, which decides where the
 * next picker starts.
 */
#include "moszel/test_file_dialog.h"

#include "engine/core/log.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

namespace {

std::string Slashes(std::string path) {
    std::ranges::replace(path, '\\', '/');
    return path;
}

// A copy of the template that starts where the last value points: its folder, or the folder
// itself.
FilePickRequest From(const std::string& value, FilePickRequest request) {
    // The request is a by-value copy, so the panel's template keeps its own start; with no last
    // value that start is used unchanged.
    if (value.empty())
        return request;
    std::error_code ec;
    const std::filesystem::path p(value);
    // A last value of "/a/b.mp4" starts in "/a", while an existing folder "/a/c" starts in itself.
    // If the result is no longer a folder, the start is cleared below.
    request.start = std::filesystem::is_directory(p, ec) ? p : p.parent_path();
    if (!std::filesystem::is_directory(request.start, ec))
        request.start.clear();
    return request;
}

template <typename Chosen, typename Cancelled>
LocalFilePicker::Result Answer(engine::Ref<TestFileDialogPanel> self, Chosen chosen,
                               Cancelled cancelled) {
    // The answer may come after the panel is gone, so the closure keeps a Ref and looks the panel
    // up when called instead of holding a raw pointer.
    return [self, chosen, cancelled](std::optional<std::string> value) {
        TestFileDialogPanel* panel = self.get();
        if (!panel)
            return;
        if (value)
            (panel->*chosen)(*value);
        else
            (panel->*cancelled)();
    };
}

}  // namespace

void TestFileDialogPanel::Test() {
    LocalFilePicker::Current().PickFile(
        From(currentValue, PickerTemplate),
        Answer(engine::Ref<TestFileDialogPanel>(this), &TestFileDialogPanel::ValueSelected,
               &TestFileDialogPanel::Canceled));
}

void TestFileDialogPanel::ValueSelected(const std::string& value) {
    currentValue = value;
    engine::Log::Info("value: {}", value);
}

void TestFileDialogPanel::Canceled() {
    engine::Log::Info("canceled");
}

void TestFileDialogPanel::ShowFilePicker() {
    LocalFilePicker::Current().PickFile(
        From(currentValue, PickerTemplate),
        Answer(engine::Ref<TestFileDialogPanel>(this), &TestFileDialogPanel::ShowValueSelected,
               &TestFileDialogPanel::ShowCanceled));
}

void TestFileDialogPanel::ShowFolderPicker() {
    LocalFilePicker::Current().PickFolder(
        From(currentValue, FolderPickerTemplate),
        Answer(engine::Ref<TestFileDialogPanel>(this), &TestFileDialogPanel::ShowFolderSelected,
               &TestFileDialogPanel::ShowCanceled));
}

void TestFileDialogPanel::ShowValueSelected(const std::string& value) {
    // Stored before the ending is tested, so a file shown as "Canceled" still sets the next
    // picker's start folder.
    currentValue = value;
    engine::Log::Info("ShowValueSelected: {}", value);
    const std::string p = Slashes(value);
    if (p.empty() || !(p.ends_with(".mp4") || p.ends_with(".mov"))) {
        ShowCanceled();
        return;
    }
    if (Info)
        Info->text = "Value: " + p;
}

void TestFileDialogPanel::ShowFolderSelected(const std::string& value) {
    currentValue = value;
    engine::Log::Info("ShowValueSelected: {}", value);
    const std::string p = Slashes(value);
    // Only an empty path is turned down here; a folder has no ending to test.
    if (p.empty()) {
        ShowCanceled();
        return;
    }
    if (Info)
        Info->text = "Value: " + p;
}

void TestFileDialogPanel::ShowCanceled() {
    if (Info)
        Info->text = "Canceled";
}
