/*
 * Runs text loads as routines of this component and folds their states into one flag. The flag is
 * a snapshot: nothing here refreshes it when a web load ends, so whoever waits for one has to call
 * CheckFiles again. The static helpers do not touch the list; reading and writing both take their
 * path from pathForDocumentsFile, so a name written by one is found by the other.
 */
#include "data/content/file_load_manager.h"

#include "data/content/xml_functions.h"
#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"

#include <algorithm>

namespace {

// Drops the last part of a path: "/a/b" gives "/a", while "/a" and a path without a slash both
// give "".
std::string CutAtLastSlash(std::string folder) {
    auto slash = folder.rfind('/');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

std::string JoinPath(const std::string& a, const std::string& b) {
    if (a.empty())
        return b;
    return a + "/" + b;
}

}  // namespace

void FileLoadManager::Start() {
    engine::Log::Info("FileLoadManager Start");
    xmlf = object() ? object()->GetComponent<XMLFunctions>() : nullptr;
}

std::shared_ptr<FileLoad> FileLoadManager::AddFile(const std::string& filename) {
    engine::Log::Info("AddFile {}", filename);
    auto load = std::make_shared<FileLoad>("");
    AllFilesLoaded = false;
    LoadingFileslst.push_back(load);
    StartRoutine(load->Load(filename), load);
    // A local load is finished by now, so this can set the flag straight back to true; a web load
    // leaves it false.
    CheckFiles();
    return load;
}

// A Failed load is not Ready either, so one failure holds the flag at false until the list is
// reset.
void FileLoadManager::CheckFiles() {
    AllFilesLoaded = std::all_of(LoadingFileslst.begin(), LoadingFileslst.end(),
                                 [](auto& l) { return l->Initialised == enumLoadStatus::Ready; });
}

std::shared_ptr<FileLoad> FileLoadManager::FindFileLoad(const std::string& filename) const {
    for (auto& load : LoadingFileslst)
        if (load->filename.find(filename) != std::string::npos)
            return load;
    return nullptr;
}

void FileLoadManager::ResetManager() {
    LoadingFileslst.clear();
    AllFilesLoaded = true;
}

std::string FileLoadManager::pathForDocumentsFile(const std::string& filename) {
    // The name is joined to a folder of ours: one that could leave it gives no path at all.
    if (!engine::Paths::IsSafeRelative(filename)) {
        engine::Log::Warning("pathForDocumentsFile refused '{}'", filename);
        return "";
    }
    const std::string appData = engine::Paths::ContentDir().generic_string();
    switch (engine::Device::platform()) {
        case engine::RuntimePlatform::IPhonePlayer: {
            // Five characters go first, then the last folder: "/x/My.app/Data" becomes
            // "/x/My.app", then "/x", and the file lands in "/x/Documents". The size test keeps
            // the subtraction from wrapping round.
            std::string path = appData.size() > 5 ? appData.substr(0, appData.size() - 5) : "";
            return JoinPath(JoinPath(CutAtLastSlash(path), "Documents"), filename);
        }
        case engine::RuntimePlatform::Android:
            return JoinPath(CutAtLastSlash(engine::Paths::DataDir().generic_string()), filename);
        default:
            return JoinPath(CutAtLastSlash(appData), filename);
    }
}

void FileLoadManager::writeStringToFile(const std::string& str, const std::string& filename) {
    const std::string path = pathForDocumentsFile(filename);
    if (!path.empty())
        XMLFunctions::SaveTextFile(path, str + "\n");
}

std::string FileLoadManager::readStringFromFile(const std::string& filename) {
    const std::string path = pathForDocumentsFile(filename);
    if (path.empty() || !XMLFunctions::LocalFileExists(path))
        return "";
    std::string text = XMLFunctions::ReadTextFile(path);
    auto end = text.find('\n');
    std::string line = end == std::string::npos ? text : text.substr(0, end);
    // The search stops at the line feed, so a file with CR LF line ends would otherwise leave a
    // carriage return on the text.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}
