#pragma once
// One level as its level JSON describes it: the clip's layout and its trackers. Public
// fields are the file's keys, letter for letter, in the file's order; keys a file lacks keep
// the constructor's defaults. After reading, ProcessJSONLevel expands the trackers' key
// frames and rebuilds the id lists; play then asks positions, hit tests and marker
// placements frame by frame.
//
// Tracker ids are positions in TrackObjs (the reader rejects files where they differ).
// `trackers` and `TrackObjs` are one shared list once the level is processed, as the game
// has always kept them; a copy of a levelobj shares it too (engine::json::Clone does not).
#include "play/level_type.h"
#include "play/tracker_obj.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct MagnGlProperties;

struct levelobj {
    using TrackerVec = std::vector<trackerobj>;

    explicit levelobj(std::string name = "", std::string filename = "");

    std::string name;
    std::string LevelPath;
    std::string levelcode;
    std::string scenecode;
    std::string RScode;
    float framerateval = 25;
    int framenumoffset = 0;
    float moviescale = 1;
    float trackertimescale = 1;
    float trackscrheight = 1080;
    float trackscrwidth = 1920;
    std::string DiffBName;
    std::string DiffAName;
    std::string levelname = "LN";
    std::string levelfilename;
    int disp_xoffset = 0;
    int disp_yoffset = 0;
    int numtracks = 0;
    int numframes = 0;
    int numsuccesstracks = 0;
    int numbonustracks = 0;
    bool includesreverse = true;
    bool includesmirror = false;
    bool includesdoublereverse = false;
    int maxframes = 3000;
    std::string leveltype = "H";
    std::string orientation;
    float zoom = 1;
    std::string movement = "S";
    bool AisMirror = false;
    bool BisMirror = false;
    std::string compcode;
    std::string tag;
    int Difficulty = 0;
    bool Additional = false;
    bool ShowSceneALL = false;
    bool Lesson = false;
    bool ShowHints = true;
    float speed = 1;
    // Comma-wrapped id lists (",3,5,"), rebuilt by ProcessJSONLevel.
    std::string trackerList;
    std::string BonusTrackerList;
    std::string SuccessTrackerList;
    int VersionNo = 1;
    int HintVersionNo = 0;
    int MinSuccessScore = 0;
    std::shared_ptr<TrackerVec> trackers = std::make_shared<TrackerVec>(1);
    std::shared_ptr<TrackerVec> TrackObjs = std::make_shared<TrackerVec>(1);
    bool DontRecordFoundTrackers = false;

    // Prepares a freshly read level: minimum tracker sizes, frame arrays, id lists, counts.
    void ProcessJSONLevel();

    // levelcode, with "-" + compcode appended unless it already ends with it.
    std::string FullLevelCode() const;
    // Vert for "V", Horz for everything else.
    LevelType LevelScreenType() const;

    // Track-screen centre of tracker t in a frame, scaled and shifted by the display offsets;
    // mirror flips X within the half. -1000 (unscaled) when the tracker or the scene-motion
    // tracker is outside the picture in that frame.
    float GetTrackerX(int t, int frame, bool mirror) const;
    float GetTrackerY(int t, int frame) const;
    // The tracker's own expanded value; -1000 for a tracker or frame out of range.
    float GetActualTrackerX(int t, int frame) const;
    float GetActualTrackerY(int t, int frame) const;

    // Tests a tap (the tapped half's coordinates) against every used tracker, all of them
    // even after a hit; true when any was hit. Hits on unfound trackers are finds.
    bool checktrackers(int frame, int xoffset, int yoffset, int x, int y, bool mirror, int section,
                       bool magnused, const MagnGlProperties* magnprops);

    // Positions the found markers of both halves for a frame.
    void drawALLtrackers(int frame, bool cheat, const std::string& trackertypereq);
    // One half: section 0 (offsets 0) or 1 (offset by one half).
    void drawtrackers(int frame, float xoffset, float yoffset, bool mirror,
                      const std::string& trackertypereq, int section, bool cheat);

    // Listed trackers: used, id above 0, not the lower-id member of a pair; as id texts.
    std::vector<std::string> GetTrackerArr() const;
    std::vector<std::string> GetBonusTrackerArr() const;
    int MaxTrackersCount();
    int MaxBonusTrackersCount();
    // The finds that complete the level, computed on first use and kept for the level's
    // lifetime (so the difficulty at the first call holds for the whole level).
    int MaxScore();

    // A used, unfound tracker on screen in the frame: the first bonus one, else the first
    // (requiredFirst: the first that is not a bonus, else the first bonus); the last
    // candidate instead when that is the one returned last time. Null when none.
    trackerobj* GetFreeTracker(int frame, bool requiredFirst = false);

    // Marks the tracker at position t found, and its partner.
    void MarkTrackerFound(int t);

    // Uploads the level, then each tracker with its key frames, through the database.
    void SaveLevelInParts();
    // The same, with the outcome: `done(ok, first error)` once every part's write has ended.
    void SaveLevelInParts(std::function<void(bool ok, const std::string& error)> done);

    // The tracker list in use (`trackers`, else `TrackObjs`); never null.
    const TrackerVec& Trackers() const;
    TrackerVec& Trackers();
    // Highest position the per-tracker operations visit: numtracks, within the list.
    int LastTrackerPosition() const;

  private:
    int maxScore_ = -1;
    int maxTrackersCount_ = -1;
    int maxBonusTrackersCount_ = -1;
    int lastFreeTracker_ = -1;
};
BOOST_DESCRIBE_STRUCT(levelobj, (),
                      (name, LevelPath, levelcode, scenecode, RScode, framerateval, framenumoffset,
                       moviescale, trackertimescale, trackscrheight, trackscrwidth, DiffBName,
                       DiffAName, levelname, levelfilename, disp_xoffset, disp_yoffset, numtracks,
                       numframes, numsuccesstracks, numbonustracks, includesreverse, includesmirror,
                       includesdoublereverse, maxframes, leveltype, orientation, zoom, movement,
                       AisMirror, BisMirror, compcode, tag, Difficulty, Additional, ShowSceneALL,
                       Lesson, ShowHints, speed, trackerList, BonusTrackerList, SuccessTrackerList,
                       VersionNo, HintVersionNo, MinSuccessScore, trackers, TrackObjs,
                       DontRecordFoundTrackers))
