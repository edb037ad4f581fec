// Uploading a level for the publishing tools: the level without key frames as one
// document, then each tracker with its key frames into that document's TrackObjs list,
// so no single write carries every key frame of the level.
#include "core/app/app.h"
#include "core/db/db_access.h"
#include "core/db/javascript_obj.h"
#include "engine/core/log.h"
#include "play/level_obj.h"

#include <string>
#include <utility>
#include <vector>

void levelobj::SaveLevelInParts() {
    IdbAccess* db = App::dbAccess();
    if (!db) {
        engine::Log::Warning("Level {} not uploaded: no database", levelcode);
        return;
    }
    trackerList = ",";
    if (!TrackObjs)
        TrackObjs = std::make_shared<TrackerVec>();
    TrackerVec& list = *TrackObjs;
    numtracks = static_cast<int>(list.size()) - 1;

    std::vector<std::vector<CoordsFXY>> keyFrames;
    keyFrames.reserve(list.size());
    for (trackerobj& t : list)
        keyFrames.push_back(std::exchange(t.TrackPositions, {}));

    JavaScriptOBJ search("levelcode", levelcode);
    search.AddGSScrhDocStr("tag", tag);
    db->ObjToGSSearch(*this, "Levels", &search, "", false, false);
    for (int n = 0; n <= numtracks; ++n) {
        trackerobj& t = list[static_cast<std::size_t>(n)];
        t.TrackPositions = std::move(keyFrames[static_cast<std::size_t>(n)]);
        db->ObjToGSSearch(t, "Levels", &search, "TrackObjs." + std::to_string(n), false, false);
    }
}
