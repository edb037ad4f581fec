/*
 * Turns a link or a picked file into an MZVid, lets the player edit it and passes it on to be
 * stored and played. Both ways in meet in ShowPanelEdit, which makes the video CurrentMZVid and
 * fills the text fields from it. The fields are read back only when Add is pressed, so until then
 * typing changes nothing in the video. Closing, a cancelled pick and a picker that cannot open all
 * end in ClosePanel, which decides whether the scene is left.
 */
#include "moszel/vid_clip_panel.h"

#include "core/dialogs/dialog.h"
#include "core/dialogs/dialog_display.h"
#include "core/zrf/zrf_paths.h"
#include "data/content/current_game.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "moszel/device_gallery_picker.h"
#include "moszel/moszel_main.h"
#include "moszel/mz_vid.h"
#include "moszel/site_thumbnail.h"
#include "moszel/vd_options_panel.h"

#include <cctype>

namespace {

// The search goes on from the place of the last removal. The part must not be empty, since an
// empty one would be found at the same place without end.
void RemoveAll(std::string& text, const std::string& part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string VidClipPanel::Clipboard() {
    return engine::Application::ClipboardText();
}

void VidClipPanel::SetClipboard(const std::string& text) {
    engine::Application::SetClipboardText(text);
}

// The options panel's controller comes first; the scene is searched only when there is no panel or
// it holds no controller.
MoszelMainController* VidClipPanel::Main() const {
    if (VDOptionsPanel* options = VOD.get())
        if (MoszelMainController* main = options->MZM.get())
            return main;
    return engine::FindFirst<MoszelMainController>();
}

void VidClipPanel::ShowPanel(bool show) {
    if (UIEVidClipPanel)
        UIEVidClipPanel->SetActive(show);
}

void VidClipPanel::AddNewVid(int CGLT) {
    // ClosePanel reads this, so that giving up on an add started here leaves the scene.
    BackToMainMenuAtFail = true;
    switch (static_cast<CurrentGame::CGLoadType>(CGLT)) {
        case CurrentGame::CGLoadType::AddMZVidYT:
            ShowPanelNew();
            break;
        case CurrentGame::CGLoadType::AddMZVidGal:
        case CurrentGame::CGLoadType::AddMZVidFB:
            PickVideo();
            break;
        default:
            break;
    }
}

void VidClipPanel::ShowPanelNew() {
    auto video = std::make_shared<MZVid>();
    // The type is set even when the clipboard holds no link: SetupCurrentMZVid looks for a site id
    // in typed text only for a video of this type.
    video->VidType = static_cast<int>(MZVidType::YouTubeVideo);
    const std::string text = Clipboard();
    if (!text.empty()) {
        const std::string id = VideoSiteHosts::VideoIdFromLink(text);
        if (!id.empty()) {
            video->FullFilePath = VideoSiteHosts::NormalisedLink(text);
            video->Name = "";
            // The text as pasted is kept here, because the path holds the normalised form.
            video->Description = text;
            video->SetYoutubeID(id);
        }
    }
    ShowPanelEdit(video);
}

void VidClipPanel::ShowPanelEdit(std::shared_ptr<MZVid> NewMZVid) {
    if (!NewMZVid)
        NewMZVid = std::make_shared<MZVid>();
    CurrentMZVid = NewMZVid;
    SetupMZVid(NewMZVid);
    // Clears the message a failed Add may have left from the last time.
    if (ErrorText)
        ErrorText->text = "";
    ShowPanel(true);
}

void VidClipPanel::SetupMZVid(std::shared_ptr<MZVid> NewMZVid) {
    CurrentMZVid = std::move(NewMZVid);
    if (!CurrentMZVid)
        return;
    if (Title)
        Title->SetTextWithoutNotify(CurrentMZVid->Name);
    if (FullFileName)
        FullFileName->SetTextWithoutNotify(CurrentMZVid->FullFilePath);
}

// Copies the fields back into the video. The title is taken each time, but the path only when its
// text differs, so an untouched link keeps the id, path and description worked out when it was
// pasted.
void VidClipPanel::SetupCurrentMZVid() {
    if (!CurrentMZVid)
        return;
    if (Title)
        CurrentMZVid->Name = Title->text();
    if (FullFileName && FullFileName->text() != CurrentMZVid->FullFilePath) {
        const std::string typed = FullFileName->text();
        CurrentMZVid->FullFilePath = typed;
        // A typed link is another video: its site id is worked out from it again, and a link
        // of one of the site's forms is kept in the stored form, as a pasted one is.
        CurrentMZVid->SetYoutubeID("");
        // Typed text that gives no id stays as the path just as typed, with the site id left
        // empty.
        if (CurrentMZVid->enumVidType() == MZVidType::YouTubeVideo)
            if (const std::string id = VideoSiteHosts::VideoIdFromLink(typed); !id.empty()) {
                CurrentMZVid->FullFilePath = VideoSiteHosts::NormalisedLink(typed);
                CurrentMZVid->Description = typed;
                CurrentMZVid->SetYoutubeID(id);
            }
    }
}

// Reads the fields first, so the check for an empty path sees what was typed and not what the
// panel was opened with.
void VidClipPanel::AddButtonPressed() {
    SetupCurrentMZVid();
    if (!CurrentMZVid || CurrentMZVid->FullFilePath.empty()) {
        // Nothing to play: the panel stays for a path, and no id is handed out.
        if (ErrorText)
            ErrorText->text = "Paste or type the video's link or file first";
        return;
    }
    // The library takes the video before it is played, so ChangeVideo gets it with the id that
    // AddVidClip gives it.
    if (VDOptionsPanel* options = VOD.get())
        options->AddVidClip(CurrentMZVid);
    ShowPanel(false);
    if (MoszelMainController* main = Main())
        main->ChangeVideo(CurrentMZVid);
}

void VidClipPanel::ClosePanel() {
    ShowPanel(false);
    if (BackToMainMenuAtFail)
        if (MoszelMainController* main = Main())
            main->ExitApp();
}

void VidClipPanel::PickVideo() {
    // The callback holds a reference and not a bare pointer, because the panel may be gone by the
    // time the picker answers.
    engine::Ref<VidClipPanel> self(this);
    std::string why;
    const GalleryPermission permission = DeviceGalleryPicker::GetVideoFromGallery(
        [self](std::optional<std::string> path) {
            VidClipPanel* panel = self.get();
            if (!panel)
                return;
            engine::Log::Info("Video path: {}", path.value_or(""));
            if (!path || path->empty()) {
                panel->ClosePanel();
                return;
            }
            const std::string p = "file://" + *path;
            panel->ShowPanelEdit(
                std::make_shared<MZVid>(p, NormFileName(p), "", MZVidType::Normal));
        },
        "Select a video", "video/*", &why);
    engine::Log::Info("Permission result: {}", PermissionName(permission));
    if (permission == GalleryPermission::Denied)
        PickerUnavailable(why);
}

void VidClipPanel::PickerUnavailable(const std::string& why) {
    // Said, then back as a cancelled pick would go.
    engine::Ref<VidClipPanel> self(this);
    auto* dialogs = engine::FindFirst<DialogDisplay>();
    Dialog* dialog = dialogs && dialogs->dialogPrefab ? dialogs->dialogPrefab->Clone() : nullptr;
    // With no dialog to show the reason in, the panel closes at once, so the player still gets
    // back.
    if (!dialog) {
        ClosePanel();
        return;
    }
    dialog->Show("Zarvo", "The video picker cannot open:\n" + why,
                 {{"Close",
                   [self] {
                       // The dialog can outlive the panel, so the reference is checked when Close
                       // is pressed.
                       if (VidClipPanel* panel = self.get())
                           panel->ClosePanel();
                       return true;
                   }}},
                 "Close", std::nullopt, nullptr, true, {}, engine::Color{0, 0, 0, 0.8f}, nullptr,
                 true);
}

// For "/videos/my_trip.mov" the name goes from "my_trip.mov" to "my trip.mov", then "my trip",
// then "My trip". A name left empty is returned as it is, since it has no first letter to change.
std::string VidClipPanel::NormFileName(const std::string& FN) {
    std::string n = ZRF::X::RemoveFilePath(FN);
    for (char& c : n)
        if (c == '_')
            c = ' ';
    if (Upper(n).ends_with(".MP4"))
        RemoveAll(n, ".mp4");
    if (Upper(n).ends_with(".MOV"))
        RemoveAll(n, ".mov");
    if (!n.empty())
        n[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
    return n;
}

void VidClipPanel::GetYouTubeThumbNail(std::shared_ptr<MZVid> CurrMZVid) {
    LoadSiteThumbnail(iconRemoteImageBehaviour.get(), std::move(CurrMZVid), false);
}
