#pragma once
// The add-video panel of the video-grid scene. Opened by the scene's start-up for an add
// load type (a video-site link from the clipboard, a gallery video, the file browser) or by
// the options panel's "Add Video": it builds the new video, lets the player correct its
// title and path, and on Add hands it to the options panel (which gives it its id, puts it
// first in the library and stores it) and plays it. Opened from the main menu, closing it
// without adding leaves the scene.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"

#include <memory>
#include <string>

class IconImageBehaviour;
class MoszelMainController;
class VDOptionsPanel;
struct MZVid;

class VidClipPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::InputField> Title;
    engine::Ref<engine::ui::InputField> FullFileName;
    // The panel; shown and hidden by activation.
    engine::Object* UIEVidClipPanel = nullptr;
    engine::Ref<VDOptionsPanel> VOD;
    std::shared_ptr<MZVid> CurrentMZVid;
    bool BackToMainMenuAtFail = false;
    engine::Ref<IconImageBehaviour> iconRemoteImageBehaviour;
    // Says why Add did nothing.
    engine::Ref<engine::ui::Label> ErrorText;

    // The system clipboard's text.
    static std::string Clipboard();
    static void SetClipboard(const std::string& text);

    // Load types 3 (link), 4 (gallery) and 5 (file browser); others do nothing.
    void AddNewVid(int CGLT);
    void ShowPanelNew();
    void ShowPanelEdit(std::shared_ptr<MZVid> NewMZVid);
    void SetupMZVid(std::shared_ptr<MZVid> NewMZVid);
    void SetupCurrentMZVid();
    void AddButtonPressed();
    void ClosePanel();
    void PickVideo();
    // The gallery cannot open here: a dialog says why, and its Close goes on as a cancel.
    void PickerUnavailable(const std::string& why);
    void AddLocalVideo() { PickVideo(); }
    void StartNativeGetLocalVideo() { PickVideo(); }
    // A display name from a path: the file name, "_" as spaces, a lower-case ".mp4" or
    // ".mov" ending taken off, the first letter upper case.
    static std::string NormFileName(const std::string& FN);
    void GetYouTubeThumbNail(std::shared_ptr<MZVid> CurrMZVid);
    static std::string GetEditorWindowsVideo() { return ""; }

  private:
    MoszelMainController* Main() const;
    void ShowPanel(bool show);
};
