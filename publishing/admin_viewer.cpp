/*
 * Lets the makers browse the scenes of a menu system with their levels, hint texts and pictures.
 * LoadMenuSystem groups the menu's levels by scene into SDDict and keeps the order of first
 * appearance in Scenelist; the list view then shows all scenes or a filtered part. Selecting a row
 * sets CurrSceneCode, from which the document and picture paths are built, so a selection has to
 * come before the document and picture buttons are of use. Pictures arrive later, through the file
 * loader queue.
 */
#include "publishing/admin_viewer.h"

#include "core/app/app.h"
#include "core/menu_system/menu_system.h"
#include "core/zrf/zrf_paths.h"
#include "data/content/fileloader_queue.h"
#include "engine/core/log.h"
#include "publishing/admin_screen.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

void AdminViewer::Start() {
    if (auto* list = LVSelection.get()) {
        // The handler holds a reference it can test, as the list may still call it when the viewer
        // has gone.
        engine::Ref<AdminViewer> self(this);
        list->onSelectionChanged.Add([self](int) {
            if (auto* viewer = self.get())
                viewer->ListViewSelectionChanged();
        });
    }
}

void AdminViewer::LoadMenuSystem() {
    AdminScreen* screen = ADS.get();
    if (!screen)
        return;
    const std::string file = screen->Text("ExpMenuJSONFileName");
    auto menu = screen->GetMenuSystem(file);
    if (!menu)
        return;
    MS = menu;
    // The game's path rules then point into the makers' local tree; the admin screen puts
    // the game's own menu system back when it goes.
    App::MS = MS;
    if (MS->OverrideDirLocations)
        MS->OverrideDirLocations->RootDir =
            ZRF::X::ReturnFilePath(file.empty() ? screen->Text("ImpMenuJSONFileName") : file);
    // Cleared together, because GetList looks up each listed scene with at(), which throws when
    // the details are missing.
    Scenelist.clear();
    SDDict.clear();
    SHL = ScenesHintsList::Load();
    for (const auto& list : MS->MenuList.value_or(std::vector<std::shared_ptr<MenuList>>{})) {
        if (!list)
            continue;
        for (const auto& entry :
             list->MenuListItems.value_or(std::vector<std::shared_ptr<MenuListItem>>{})) {
            if (!entry || entry->LevelCode.empty() || entry->IsDevLevel() ||
                screen->RefusedCodes(*entry))
                continue;
            const std::string scene = entry->SceneCode();
            const bool portrait = entry->orientation == "P";
            // Each scene gets one row, with the titles of the first level met. Levels A1 and A2 of
            // one scene give "A1,A2,", and a single portrait level is enough to set Port.
            if (auto known = SDDict.find(scene); known != SDDict.end()) {
                known->second.Levels += entry->LevelCode + ",";
                known->second.Port = known->second.Port || portrait;
                continue;
            }
            SDDict[scene] = SceneDetails{scene,
                                         entry->title,
                                         list->title,
                                         false,
                                         portrait,
                                         SHL.SceneInList(scene) != nullptr,
                                         entry->LevelCode + ","};
            Scenelist.push_back(scene);
        }
    }
    LoadListView(Scenelist);
}

void AdminViewer::ShowAllScenes() {
    LoadListView(Scenelist);
}
void AdminViewer::ShowNOPortrait() {
    GetList(true, false);
}
void AdminViewer::ShowNOHints() {
    GetList(false, true);
}

// The flags ask for what a scene lacks, so a scene with hints but no portrait level shows for
// NoPOrt and not for NoHints. With both set, lacking either one is enough.
void AdminViewer::GetList(bool NoPOrt, bool NoHints) {
    std::vector<std::string> shown;
    for (const std::string& scene : Scenelist) {
        const SceneDetails& details = SDDict.at(scene);
        if ((NoHints && !details.Hints) || (NoPOrt && !details.Port))
            shown.push_back(scene);
    }
    LoadListView(shown);
}

void AdminViewer::LoadListView(const std::vector<std::string>& LS) {
    auto* list = LVSelection.get();
    if (!list)
        return;
    list->Clear();
    // The list is shown sorted.
    std::vector<std::string> sorted = LS;
    // Sorts a copy, so Scenelist keeps the menu's order.
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& item : sorted)
        list->Add(item);
    list->Resize();
}

void AdminViewer::ListViewSelectionChanged() {
    auto* list = LVSelection.get();
    // A negative index means that no row is selected; the texts then stay as they were.
    if (!list || list->selectedIndex() < 0)
        return;
    CurrSceneCode = list->selectedItem();
    auto found = SDDict.find(CurrSceneCode);
    if (found == SDDict.end())
        return;
    const SceneDetails& details = found->second;
    std::string text = details.code + "\n" + details.title + "\n" + details.desc + "\n";
    if (!details.Levels.empty()) {
        std::string levels = details.Levels;
        // The closing comma goes first, so that "A1,A2," becomes two lines without an empty third.
        if (levels.back() == ',')
            levels.pop_back();
        for (char& c : levels)
            if (c == ',')
                c = '\n';
        text += levels + "\n";
    }
    if (auto* label = SceneInfo.get())
        label->text = text;
    SetHintstext();
}

void AdminViewer::SetHintstext() {
    if (auto* label = HintDetailInfo.get())
        label->text = GetHintstext(HintsDetailDoc());
    if (auto* label = HintOrderInfo.get())
        label->text = GetHintstext(HintsDoc());
}

// A missing file yields a message in place of the text, so the label tells which path was tried.
std::string AdminViewer::GetHintstext(const std::string& Filename) {
    std::error_code ec;
    if (!fs::is_regular_file(Filename, ec)) {
        engine::Log::Info("Can not find {}", Filename);
        return "Can not find " + Filename;
    }
    return AdminScreen::LoadFile(Filename);
}

// For scene S and "-SOR.json" this gives S/S-SOR.json below the overrides folder. No separator is
// added after that folder, so its text must end with one.
std::string AdminViewer::SceneDoc(const std::string& ending) const {
    return ScenesHintsList::OverRidesDir() + CurrSceneCode + "/" + CurrSceneCode + ending;
}

std::string AdminViewer::HintsDoc() const {
    return SceneDoc("-Hintinfo.json");
}
std::string AdminViewer::HintsDetailDoc() const {
    return SceneDoc("-HintinfoDetail.json");
}
std::string AdminViewer::AEScenesDoc() const {
    return SceneDoc("-SOR.json");
}
std::string AdminViewer::AELevelsDoc() const {
    return SceneDoc("-LOR.json");
}

// The scene code is part of the file path, so nothing is started unless it is a plain name. Editor
// and file are passed as separate arguments.
bool AdminViewer::ShowDoc(const std::string& file) {
    AdminScreen* screen = ADS.get();
    if (!screen || !AdminScreen::IsPlainName(CurrSceneCode))
        return false;
    return screen->RunCommandLine({TextEditor, file});
}

void AdminViewer::ShowHintsDoc() {
    ShowDoc(HintsDoc());
}
void AdminViewer::ShowHintsDetailDoc() {
    ShowDoc(HintsDetailDoc());
}
void AdminViewer::ShowAEScenesDoc() {
    ShowDoc(AEScenesDoc());
}
void AdminViewer::ShowAELevelsDoc() {
    ShowDoc(AELevelsDoc());
}

void AdminViewer::ShowAllHints() {
    if (AdminScreen* screen = ADS.get(); screen && AdminScreen::IsPlainName(CurrSceneCode))
        ShowImage(screen->SourceTempDir + "/" + CurrSceneCode + "/AllHints.png");
}

void AdminViewer::ShowAllDifferences() {
    if (AdminScreen* screen = ADS.get(); screen && AdminScreen::IsPlainName(CurrSceneCode))
        ShowImage(screen->SourceTempDir + "/" + CurrSceneCode + "/AllDifferences.png");
}

// The panel opens at once and the picture follows when the queue has read it. Until then, or if
// reading fails, the panel keeps its previous texture.
void AdminViewer::ShowImage(const std::string& filename) {
    if (auto* panel = UIEImage.get())
        panel->object()->SetActive(true);
    auto request = std::make_shared<FileloaderQueue::Request>();
    request->url = filename;
    engine::Ref<AdminViewer> self(this);
    request->onDone = [self, filename](const FileloaderQueue::Result& result) {
        auto* viewer = self.get();
        // Either the viewer or its image may be gone by the time the file has been read.
        if (!viewer || !viewer->DLGRawImg)
            return;
        if (auto texture = result.CreateTextureFromReceivedData())
            viewer->DLGRawImg->texture = std::move(texture);
        else
            engine::Log::Warning("Not a picture: {}", filename);
    };
    // Captures only the file name, so it works without the viewer.
    request->onError = [filename] { engine::Log::Warning("Can not read {}", filename); };
    // The request is given away here, so both handlers must be set before this call.
    FileloaderQueue::Instance().Enqueue(std::move(request));
}

// Only hides the panel: a request still waiting is not cancelled and may yet replace the texture.
void AdminViewer::HideImage() {
    if (auto* panel = UIEImage.get())
        panel->object()->SetActive(false);
}
