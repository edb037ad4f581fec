#pragma once
// The panel's picker check (the core's TestFileDialog): opens the file or folder picker
// from the last value and shows what came back; a file that is not one of the two video
// endings, an empty folder choice and a cancel show "Canceled". The dialog service's
// "Change Video" opens its folder picker.
#include "core/services/moszel_services.h"
#include "engine/ui/label.h"
#include "moszel/local_file_picker.h"

#include <string>

class TestFileDialogPanel : public TestFileDialog {
  public:
    // What each picker is opened with; the start follows the last value.
    FilePickRequest PickerTemplate{"Select a file", {}, {}};
    FilePickRequest FolderPickerTemplate{"Select a folder", {}, {}};
    engine::Ref<engine::ui::Label> Info;
    std::string currentValue;

    void Test();
    void ValueSelected(const std::string& value);
    void Canceled();
    void ShowFilePicker();
    void ShowFolderPicker() override;
    void ShowValueSelected(const std::string& value);
    void ShowFolderSelected(const std::string& value);
    void ShowCanceled();
};
