#pragma once
// The player's video library (App::MVL): the videos in display order, most recently used
// first, stored as compact JSON under the setting "VidFileList". It is the only place that
// hands out video ids (from 10001 up, never reused). Also the play list of library videos
// that the scene plays one after another.
#include "moszel/mz_vid.h"

#include <boost/describe.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

struct MZVidList {
    static constexpr const char* kSettingKey = "VidFileList";
    // Where a stored library that could not be read is kept, for a later look.
    static constexpr const char* kUnreadableKey = "VidFileList-Unreadable";

    // Shared with the index, so a video changed in place (its end points, icon, title) is
    // saved as changed.
    std::vector<std::shared_ptr<MZVid>> VidList;
    // Run-time index by ID in decimal; not stored.
    std::map<std::string, std::shared_ptr<MZVid>> VidListDict;
    int LastID = 10000;

    MZVidList() = default;

    // The stored library; an empty one when none is stored or the text cannot be read.
    static std::shared_ptr<MZVidList> GetLastVidFileListSettings();
    // App::MVL, loaded from the settings on first use.
    static MZVidList& Current();

    void Save();
    // Gives the video an id when it has none, then moves it to the front (saves).
    void AddVid(std::shared_ptr<MZVid> video);
    // A file found by a folder scan, at the end of the library: nothing when the same file
    // is already there; a name taken by another file gets a number, "name (2)".
    void AddVid(const std::string& path);
    // By value: the caller may hand in an element of VidList itself.
    void MoveToFront(std::shared_ptr<MZVid> video);
    // Removes the video and its icon file from the cache; nothing when it is not held.
    void RemoveVid(const MZVid& video);
    // Removes every video (and their icon files) and saves. LastID stays, so a later video
    // never gets the id, and so the icon, of a removed one.
    void Clear();
    std::shared_ptr<MZVid> Find(const std::string& id) const;

    void InitDict();
    void InitArray();
    int GetNextID() { return ++LastID; }
    void SetID(MZVid& video);
};
BOOST_DESCRIBE_STRUCT(MZVidList, (), (VidList, LastID))

struct MZVidClipList {
    std::vector<MZVid> VidClipList;  // in the order the player chose them
    bool Random = false;             // random stretches instead of the stored end points
    float ClipLength = 0;            // seconds of a random stretch
};
BOOST_DESCRIBE_STRUCT(MZVidClipList, (), (VidClipList, Random, ClipLength))
