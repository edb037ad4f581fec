// Copies between the makers' trees: the development tree (one folder per scene and level,
// the tree the web store gets) filled from the render tree's encodes, the test output tree
// filled from the development tree, and the video-grid game's videos given their version.
#include "core/zrf/zrf_file_names.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "publishing/admin_screen.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

using Items = std::vector<std::shared_ptr<MenuListItem>>;
using Lists = std::vector<std::shared_ptr<MenuList>>;

// Existing folders are no error, and missing parents are made too. A failure is only logged here;
// copies into the missing folder then fail and log themselves.
void MakeDir(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec)
        engine::Log::Error("Can not create {}: {}", dir, ec.message());
}

}  // namespace

// Accepts what can stand as one path component: not empty, without separators, not "." and without
// ".." anywhere, so even "a..b" is refused. CreateDevLevelsScene depends on this before it deletes
// a folder, as an empty name or "." could point at the tree itself.
bool AdminScreen::IsPlainName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." &&
           name.find("..") == std::string_view::npos;
}

// Flattens the lists in menu order. Missing lists count as empty and null entries are dropped, so
// callers can dereference each result.
std::vector<std::shared_ptr<MenuListItem>> AdminScreen::MenuEntries(const MenuSystem& menu) {
    std::vector<std::shared_ptr<MenuListItem>> entries;
    for (const auto& list : menu.MenuList.value_or(Lists{}))
        if (list)
            for (const auto& entry : list->MenuListItems.value_or(Items{}))
                if (entry)
                    entries.push_back(entry);
    return entries;
}

// True means the entry must be skipped, and the refusal is logged. An empty level code is allowed,
// for an entry that stands for a scene alone; an empty scene code is not.
bool AdminScreen::RefusedCodes(const MenuListItem& entry) {
    const std::string scene = entry.SceneCode();
    if (IsPlainName(scene) && (entry.LevelCode.empty() || IsPlainName(entry.LevelCode)))
        return false;
    AddErrorLog("Refused scene or level code " + scene + " " + entry.LevelCode, true);
    return true;
}

// High-quality codes have the size of their base code. 7, 17 and codes not listed get 1920 by
// 1080, and portrait swaps the sides, so 3 becomes 480 by 854.
std::pair<float, float> AdminScreen::MovQualRes(const std::string& MovieQuality, bool IsPortrait) {
    std::pair<float, float> size{1920, 1080};
    if (MovieQuality == "1" || MovieQuality == "11")
        size = {640, 360};
    else if (MovieQuality == "3" || MovieQuality == "13")
        size = {854, 480};
    else if (MovieQuality == "5" || MovieQuality == "15")
        size = {1280, 720};
    if (IsPortrait)
        std::swap(size.first, size.second);
    return size;
}

bool AdminScreen::CopyFile(const std::string& source, const std::string& dest) {
    engine::Log::Info("CopyFile  {}  {}", source, dest);
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) {
        engine::Log::Error("Copy File not Exists {}", source);
        return false;
    }
    // The copy goes to a file beside the target and is renamed when complete, so a copy that
    // breaks off doesn't leave a half-written file under the real name. The target folder must
    // already exist.
    fs::path temporary = dest;
    temporary += ".copying";
    fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::rename(temporary, dest, ec);
    if (ec) {
        engine::Log::Error("Copy of {} to {} failed: {}", source, dest, ec.message());
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

void AdminScreen::CopyAllLevelVideos() {
    CopyAllLevelVideos(false, false);
}

void AdminScreen::CopyHQOnlyLevelVideos() {
    CopyAllLevelVideos(true, false);
}

void AdminScreen::CopyLevelFiles() {
    IEnumCopyLevelFiles();
}

void AdminScreen::CopyAllLevelVideos(bool OnlyHQ, bool ClearFolder) {
    // Has to come before the copying: CopyLevelVideosMQC asks LL which levels have high-quality
    // files.
    LoadLevelList();
    CheckCounter = 0;
    auto menu = GetJSONMenuSysFromFile(Text("CheckMenuJSONFileName"));
    if (!menu)
        return;
    MakeDir(Text("CheckLocalDir") + "/");
    std::set<std::string> scenes;
    for (const auto& entry : MenuEntries(*menu)) {
        if (!entry || RefusedCodes(*entry))
            continue;
        const std::string scene = entry->SceneCode();
        // A scene's folder is prepared at its first entry only. Doing it again with ClearFolder
        // would delete the levels copied since.
        if (scenes.insert(scene).second)
            CreateDevLevelsScene(scene, ClearFolder);
        engine::Log::Info("Copying level {}", entry->LevelCode);
        if (entry->LevelCode.empty())
            continue;
        const std::string& code = entry->LevelCode;
        MakeDir(DevLevelDir(code));
        for (const bool beaut : {false, true}) {
            const std::string name = ZRF::X::LevelJsonFilename(code, entry->VersionNo, beaut);
            CopyFile(LevelVidTmpOutPutDir(code) + name, DevLevelDir(code) + name);
        }
        CopyLevelVideos(code, entry->VersionNo, OnlyHQ);
    }
    AddtoStatus("Level videos copied");
}

void AdminScreen::CreateDevLevelsScene(const std::string& Scenecode, bool ClearFolder) {
    const std::string dir = DevSceneDir(Scenecode);
    std::error_code ec;
    // Only a scene's own folder inside the tree is ever cleared.
    if (ClearFolder && IsPlainName(Scenecode) && fs::is_directory(dir, ec))
        fs::remove_all(dir, ec);
    MakeDir(dir);
    std::string upper = Scenecode;
    // toupper is undefined for most negative values, which a plain char can have, hence the
    // unsigned type.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::string icon = SceneVidTmpOutPutDir(Scenecode) + "icon.jpg00000";
    // The icon is optional: without one, nothing is copied or logged.
    if (fs::is_regular_file(icon, ec))
        CopyFile(icon, dir + upper + ".jpg");
}

void AdminScreen::CopyLevelVideos(const std::string& Levelcode, int VersionNo, bool OnlyHQ) {
    for (const std::string& q : MQListConvert)
        CopyLevelVideosMQC(Levelcode, q, VersionNo, OnlyHQ);
}

void AdminScreen::CopyLevelVideosMQC(const std::string& Levelcode, const std::string& MQC,
                                     int VersionNo, bool OnlyHQ) {
    for (const std::string& c : ConvertChar) {
        // OnlyHQ leaves out the base file. The list is asked with the base code: L1-7 in it brings
        // the file of quality 17.
        if (!OnlyHQ)
            CopyLevelVidToDev(Levelcode, MQC, VersionNo, c);
        if (LL.LevelInList(Levelcode + "-" + MQC))
            CopyLevelVidToDev(Levelcode, "1" + MQC, VersionNo, c);
    }
}

void AdminScreen::CopyLevelVidToDev(const std::string& Levelcode, const std::string& MQC,
                                    int VersionNo, const std::string& prefix) {
    const std::string name = ZRF::X::VidFilename(Levelcode, MQC, VersionNo, prefix);
    const std::string source = HBFinalOutPutDir(Levelcode) + name;
    const std::string target = DevLevelDir(Levelcode) + name;
    engine::Log::Info("{}\n{}", source, target);
    std::error_code ec;
    // A missing encode is logged and the callers' loops go on, so one gap doesn't stop a level.
    if (!fs::is_regular_file(source, ec)) {
        engine::Log::Error("CopyLevelVidToDev Source not exists {}", source);
        return;
    }
    CopyFile(source, target);
}

// Fills the test output tree from the development tree, building file names from the menu's codes
// and versions. It runs to its end within the call, and LL must be loaded before the loop asks it
// for high-quality files.
void AdminScreen::IEnumCopyLevelFiles() {
    MakeDir(TestOutputDir);
    LoadLevelList();
    if (!CheckJSONMenuDir())
        return;
    CheckCounter = 0;
    auto menu = GetJSONMenuSysFromFile(Text("CheckMenuJSONFileName"));
    if (!menu)
        return;
    ErrorLog.clear();
    const std::string root = Text("CheckLocalDir");
    std::set<std::string> scenes;
    for (const auto& entry : MenuEntries(*menu)) {
        if (!entry || RefusedCodes(*entry))
            continue;
        const std::string scene = entry->SceneCode();
        const std::string& code = entry->LevelCode;
        const std::string sceneOut = TestOutputDir + "/" + scene + "/";
        const std::string levelOut = sceneOut + code + "/";
        // Also makes the scene folder, which the image copy below needs because CopyFile makes
        // none. For an entry without a level code the path is the scene folder itself.
        MakeDir(levelOut);
        if (scenes.insert(scene).second) {
            // CheckCounter counts attempted copies, whether or not they succeed.
            ++CheckCounter;
            CopyFile(root + "/" + scene + "/" + scene + ".jpg", sceneOut + scene + ".jpg");
        }
        if (code.empty())
            continue;
        const std::string levelDir = root + "/" + scene + "/" + code + "/";
        const std::string levelFile = ZRF::X::LevelJsonFilename(code, entry->VersionNo);
        ++CheckCounter;
        CopyFile(levelDir + levelFile, levelOut + levelFile);
        for (const std::string& q : MQListConvert) {
            for (const std::string& c : ConvertChar) {
                // With L1-7 in the list, both 7 and 17 are copied for each prefix.
                std::vector<std::string> qualities{q};
                if (LL.LevelInList(code + "-" + q))
                    qualities.push_back("1" + q);
                for (const std::string& quality : qualities) {
                    const std::string name =
                        ZRF::X::VidFilename(code, quality, entry->VersionNo, c);
                    ++CheckCounter;
                    CopyFile(levelDir + name, levelOut + name);
                }
            }
        }
    }
    // Set after the loop, so the early returns above leave MS unchanged.
    MS = menu;
    engine::Log::Info("CopyLevelFiles Count {}", CheckCounter);
    AddtoStatus("CopyLevelFiles Count " + std::to_string(CheckCounter));
}

// Renames files that lack a version to the name of version 1, in place. A second run no longer
// finds the plain names and passes them over.
void AdminScreen::ProcessMZFiles() {
    auto files = AddMoszelFiles();
    if (!files)
        return;
    const std::string root = Text("CheckLocalDir");
    for (const MZFile& file : files->FileList.value_or(std::vector<MZFile>{})) {
        const std::string code = "MOSZEL-" + file.Code;
        if (!IsPlainName(code)) {
            AddErrorLog("Refused level code " + code, true);
            continue;
        }
        const std::string dir = root + "/" + ZRF::X::SceneCode(code) + "/" + code + "/";
        for (const std::string& q : MQListConvert) {
            const std::string versioned = ZRF::X::VidFilename(code, q, 1, "");
            std::string plain = versioned;
            // Removes the -1 before the extension: NAME-1.mp4 gives NAME.mp4. The search runs from
            // the end, so an earlier match in the name is left alone.
            if (auto at = plain.rfind("-1."); at != std::string::npos)
                plain.replace(at, 3, ".");
            std::error_code ec;
            if (!fs::is_regular_file(dir + plain, ec))
                continue;
            engine::Log::Info("{}  {}{}", dir + plain, dir, versioned);
            // The rename replaces a versioned file that already exists. A failure is logged and
            // the next quality is tried.
            fs::rename(dir + plain, dir + versioned, ec);
            if (ec)
                engine::Log::Info("Fail");
        }
    }
}
