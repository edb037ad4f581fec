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

namespace {

// The parts' outcomes gathered into one: the first failure's text, reported once the last
// part has ended.
struct PartsOutcome {
    int waiting = 0;
    bool ok = true;
    std::string error;
    std::function<void(bool, const std::string&)> done;

    void Ended(bool partOk, const std::string& partError) {
        if (!partOk && ok) {
            ok = false;
            error = partError;
        }
        if (--waiting == 0 && done)
            done(ok, error);
    }
};

}  // namespace

void levelobj::SaveLevelInParts() {
    SaveLevelInParts(nullptr);
}

void levelobj::SaveLevelInParts(std::function<void(bool ok, const std::string& error)> done) {
    IdbAccess* db = App::dbAccess();
    if (!db) {
        engine::Log::Warning("Level {} not uploaded: no database", levelcode);
        if (done)
            done(false, "no database");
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

    auto outcome = std::make_shared<PartsOutcome>();
    outcome->waiting = numtracks + 2;
    outcome->done = std::move(done);
    const auto write = [&](const DbObject& part, const std::string& path,
                           const JavaScriptOBJ& search) {
        if (outcome->done)
            db->ObjToGSSearchReported(
                part, "Levels", &search, path, false,
                [outcome](bool ok, const std::string& error) { outcome->Ended(ok, error); });
        else
            db->ObjToGSSearch(part, "Levels", &search, path, false, false);
    };
    JavaScriptOBJ search("levelcode", levelcode);
    search.AddGSScrhDocStr("tag", tag);
    write(*this, "", search);
    for (int n = 0; n <= numtracks; ++n) {
        trackerobj& t = list[static_cast<std::size_t>(n)];
        t.TrackPositions = std::move(keyFrames[static_cast<std::size_t>(n)]);
        write(t, "TrackObjs." + std::to_string(n), search);
    }
}
