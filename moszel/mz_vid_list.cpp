/*
 * Keeps the video library as an ordered list and an index by id that share their entries. The
 * index decides which videos exist and the list decides their order: Save first rebuilds the list
 * from the index through InitArray, then stores it. Adding or removing a video can therefore touch
 * the index alone, while a change of order must go through the list and be followed by InitDict.
 */
#include "moszel/mz_vid_list.h"

#include "core/app/app.h"
#include "core/zrf/zrf_paths.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/prefs/prefs.h"

#include <set>

namespace {

std::string IdText(const MZVid& video) {
    return std::to_string(video.ID);
}

bool NameTaken(const MZVidList& list, const std::string& name) {
    for (const auto& v : list.VidList)
        if (v && v->Name == name)
            return true;
    return false;
}

}  // namespace

std::shared_ptr<MZVidList> MZVidList::GetLastVidFileListSettings() {
    const std::string text = engine::Prefs::GetString(kSettingKey, "");
    engine::Log::Info("VidFileList {}", text);
    auto list = std::make_shared<MZVidList>();
    if (text.empty())
        return list;
    auto read = engine::json::FromJson<MZVidList>(text);
    if (!read.ok()) {
        // The player's videos are not lost: the text stays aside until a later look.
        engine::Log::Error("VidFileList could not be read ({}); starting with no videos",
                           read.error().message);
        engine::Prefs::SetString(kUnreadableKey, text);
        return list;
    }
    *list = std::move(read.value());
    // The index is not stored, and without it the next Save would write an empty list.
    list->InitDict();
    return list;
}

MZVidList& MZVidList::Current() {
    if (!App::MVL)
        App::MVL = GetLastVidFileListSettings();
    return *App::MVL;
}

void MZVidList::Save() {
    InitArray();
    engine::Prefs::SetString(kSettingKey, engine::json::ToJson(*this));
}

void MZVidList::AddVid(std::shared_ptr<MZVid> video) {
    if (!video)
        return;
    SetID(*video);
    MoveToFront(video);
}

void MZVidList::AddVid(const std::string& path) {
    // The full path decides whether a file is already held; the name alone does not.
    for (const auto& v : VidList)
        if (v && v->FullFilePath == path)
            return;
    const std::string name = ZRF::X::RemoveFilePath(path);
    // Another file of the same name is another video: it gets a name of its own.
    std::string unique = name;
    // With "a.mp4" and "a.mp4 (2)" taken, the loop ends at "a.mp4 (3)".
    for (int n = 2; NameTaken(*this, unique); ++n)
        unique = name + " (" + std::to_string(n) + ")";
    auto video = std::make_shared<MZVid>(path, unique, unique, MZVidType::Normal);
    SetID(*video);
    VidListDict[IdText(*video)] = video;
    Save();
}

void MZVidList::MoveToFront(std::shared_ptr<MZVid> video) {
    if (!video)
        return;
    // Taking the video out of the index makes InitArray drop its old place in the list; otherwise
    // the insert below would leave it there twice. InitDict then indexes it again.
    VidListDict.erase(IdText(*video));
    InitArray();
    VidList.insert(VidList.begin(), video);
    InitDict();
    Save();
}

void MZVidList::RemoveVid(const MZVid& video) {
    const auto it = VidListDict.find(IdText(video));
    if (it == VidListDict.end())
        return;
    // The icon's name is copied before the erase, which may release the video. The list entry goes
    // when Save rebuilds the list.
    const std::string icon = it->second->IconCode() + ".jpg";
    VidListDict.erase(it);
    Save();
    VidDownLoadManager::DeleteCacheFile(icon);
}

void MZVidList::Clear() {
    // Icon names are gathered first, since the ids they are made from are gone once the index is
    // cleared.
    std::vector<std::string> icons;
    for (const auto& [id, v] : VidListDict)
        icons.push_back(v->IconCode() + ".jpg");
    VidList.clear();
    VidListDict.clear();
    Save();
    for (const std::string& icon : icons)
        VidDownLoadManager::DeleteCacheFile(icon);
}

std::shared_ptr<MZVid> MZVidList::Find(const std::string& id) const {
    const auto it = VidListDict.find(id);
    return it == VidListDict.end() ? nullptr : it->second;
}

// Also gives an id to listed videos that have none and fills their cached site ids, so both are
// stored at the next Save.
void MZVidList::InitDict() {
    VidListDict.clear();
    for (const auto& v : VidList) {
        if (!v)
            continue;
        SetID(*v);
        v->YoutubeID();
        VidListDict[IdText(*v)] = v;
    }
}

void MZVidList::InitArray() {
    std::vector<std::shared_ptr<MZVid>> list;
    std::set<std::string> placed;
    for (const auto& v : VidList) {
        if (!v)
            continue;
        const auto it = VidListDict.find(IdText(*v));
        // The insert into placed succeeds once per id, so a repeated id keeps its first place and
        // the entry the index holds.
        if (it != VidListDict.end() && placed.insert(it->first).second)
            list.push_back(it->second);
    }
    // Entries added to the index alone go at the end.
    for (const auto& [id, v] : VidListDict)
        if (placed.insert(id).second)
            list.push_back(v);
    VidList = std::move(list);
}

void MZVidList::SetID(MZVid& video) {
    if (video.ID == 0)
        video.ID = GetNextID();
}
