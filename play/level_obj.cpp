/*
 * Answers per-frame questions about a level's trackers: where they are, whether a tap hits one,
 * which found markers to show and which tracker to offer next. ProcessJSONLevel has to run first,
 * as it has the key frames expanded into the frame arrays that the position methods read. Tracker
 * 0 carries the scene's motion, which is added to the other trackers, so the loops over findable
 * trackers start at 1. They reach the list through Trackers() and stop at LastTrackerPosition.
 */
#include "play/level_obj.h"

#include "core/zrf/zrf_screen.h"
#include "engine/core/class_state.h"
#include "play/found_marker_placer.h"
#include "play/kept_lookup.h"
#include "play/score_rules.h"
#include "play/tracker_find_handler.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

// The list a level without trackers answers with.
const levelobj::TrackerVec& NoTrackers() {
    static const levelobj::TrackerVec none;
    return none;
}

}  // namespace

levelobj::levelobj(std::string name_, std::string filename)
    : name(std::move(name_)), levelfilename(std::move(filename)) {}

// Until ProcessJSONLevel joins them, trackers and TrackObjs can be two different lists, and
// trackers wins. The const form cannot create a list, so it falls back to a shared empty one.
const levelobj::TrackerVec& levelobj::Trackers() const {
    if (trackers)
        return *trackers;
    if (TrackObjs)
        return *TrackObjs;
    return NoTrackers();
}

levelobj::TrackerVec& levelobj::Trackers() {
    if (!trackers && !TrackObjs)
        TrackObjs = std::make_shared<TrackerVec>();
    return trackers ? *trackers : *TrackObjs;
}

// Covers a numtracks that disagrees with the list: numtracks 5 with 4 entries gives 3, and an
// empty list gives -1, so loops from 1 do not run.
int levelobj::LastTrackerPosition() const {
    const int last = static_cast<int>(Trackers().size()) - 1;
    return std::min(numtracks, last);
}

void levelobj::ProcessJSONLevel() {
    // The leading comma lets ",3," be searched for without matching 13 or 30.
    trackerList = SuccessTrackerList = BonusTrackerList = ",";
    if (!TrackObjs)
        TrackObjs = std::make_shared<TrackerVec>();
    TrackerVec& list = *TrackObjs;
    numtracks = static_cast<int>(list.size()) - 1;

    const int minSize = ZRF::X::RetCalcMinTrackerSize();
    int successes = 0, bonuses = 0;
    for (int i = 0; i <= numtracks; ++i) {
        trackerobj& t = list[static_cast<std::size_t>(i)];
        t.Height = std::max(t.Height, minSize);
        t.Width = std::max(t.Width, minSize);
        // Tracker 0 is expanded even when it is not in use, because the other trackers' positions
        // add its frames.
        if (!t.use && i != 0)
            continue;
        t.loadtrackerDetailsJSON(numframes, includesreverse, includesdoublereverse,
                                 trackertimescale);
        // A pair counts as one difference and is listed under its higher id: for 2 and 5, tracker
        // 2 is skipped as 5 >= 2 and tracker 5 is listed as 2 < 5.
        if (!t.use || i == 0 || (t.Paired != 0 && t.Paired >= i))
            continue;
        const std::string id = std::to_string(i) + ",";
        (t.bonus ? BonusTrackerList : SuccessTrackerList) += id;
        (t.bonus ? bonuses : successes) += 1;
        trackerList += id;
    }
    numsuccesstracks = successes;
    numbonustracks = bonuses;
    // From here both pointers share one list, so a find marked through either is seen through the
    // other.
    trackers = TrackObjs;
}

std::string levelobj::FullLevelCode() const {
    const std::string suffix = "-" + compcode;
    // The size test keeps the subtraction from wrapping when levelcode is shorter than the suffix.
    // With compcode "B", "L7" becomes "L7-B" and "L7-B" stays as it is.
    if (levelcode.size() >= suffix.size() &&
        std::string_view(levelcode).substr(levelcode.size() - suffix.size()) == suffix)
        return levelcode;
    return levelcode + suffix;
}

LevelType levelobj::LevelScreenType() const {
    return leveltype == "V" ? LevelType::Vert : LevelType::Horz;
}

float levelobj::GetActualTrackerX(int t, int frame) const {
    const TrackerVec& list = Trackers();
    if (t < 0 || t >= static_cast<int>(list.size()) || frame < 0)
        return trackerobj::OffScreen;
    const auto& slots = list[static_cast<std::size_t>(t)].trackerframesX;
    // The slot count is checked per tracker, so one with fewer slots than the clip has frames
    // reads as off screen.
    if (frame >= static_cast<int>(slots.size()))
        return trackerobj::OffScreen;
    return slots[static_cast<std::size_t>(frame)];
}

float levelobj::GetActualTrackerY(int t, int frame) const {
    const TrackerVec& list = Trackers();
    if (t < 0 || t >= static_cast<int>(list.size()) || frame < 0)
        return trackerobj::OffScreen;
    const auto& slots = list[static_cast<std::size_t>(t)].trackerframesY;
    if (frame >= static_cast<int>(slots.size()))
        return trackerobj::OffScreen;
    return slots[static_cast<std::size_t>(frame)];
}

// The scene-motion tracker moves every other tracker, so when either is outside the
// picture the sum means nothing: a panning scene would otherwise carry an off-screen
// tracker (-1000) back onto the screen. The mirror flips left and right within the half on
// every level type, so a "V" level marked as mirrored keeps its differences findable.
float levelobj::GetTrackerX(int t, int frame, bool mirror) const {
    const float own = GetActualTrackerX(t, frame);
    if (own == trackerobj::OffScreen)
        return trackerobj::OffScreen;
    float scene = 0;
    if (t > 0) {
        const float sceneX = GetActualTrackerX(0, frame);
        if (sceneX == trackerobj::OffScreen)
            return trackerobj::OffScreen;
        scene = sceneX + static_cast<float>(Trackers()[0].WidthOff);
    }
    const float widthOff = static_cast<float>(Trackers()[static_cast<std::size_t>(t)].WidthOff);
    // Mirroring reflects the whole sum within the track width. With scene 10, own 300, widthOff 5
    // and width 1920, x is 315 plain and 1605 mirrored; disp_xoffset 20 and moviescale 0.5 then
    // give 147.5 and 792.5. The display offset comes off after the flip, so it is not mirrored
    // itself.
    const float x = mirror ? trackscrwidth - (scene + own) - widthOff : scene + own + widthOff;
    return moviescale * (x - static_cast<float>(disp_xoffset));
}

float levelobj::GetTrackerY(int t, int frame) const {
    const float own = GetActualTrackerY(t, frame);
    if (own == trackerobj::OffScreen)
        return trackerobj::OffScreen;
    float scene = 0;
    if (t > 0) {
        scene = GetActualTrackerY(0, frame);
        if (scene == trackerobj::OffScreen)
            return trackerobj::OffScreen;
    }
    const float heightOff = static_cast<float>(Trackers()[static_cast<std::size_t>(t)].HeightOff);
    // Own 200, scene 10, disp_yoffset 20, heightOff 5 and moviescale 0.5 give 97.5.
    return moviescale * (own + scene - static_cast<float>(disp_yoffset) + heightOff);
}

bool levelobj::checktrackers(int frame, int xoffset, int yoffset, int x, int y, bool mirror,
                             int section, bool magnused, const MagnGlProperties* magnprops) {
    if (numtracks < 1)
        return false;
    bool hit = false;
    const int last = LastTrackerPosition();
    for (int i = 1; i <= last; ++i) {
        trackerobj& t = Trackers()[static_cast<std::size_t>(i)];
        if (!t.use)
            continue;
        // The |= still makes the call once hit is true; a short-circuiting || would leave the
        // remaining trackers untested, and a tap can find more than one.
        hit |= t.checktracker(*this, frame, i, xoffset, yoffset, x, y, mirror, section, magnused,
                              magnprops);
    }
    return hit;
}

void levelobj::drawALLtrackers(int frame, bool cheat, const std::string& trackertypereq) {
    drawtrackers(frame, 0, 0, false, "o", 0, cheat);
    // The second half repeats the trackers shifted by the track width for "H" or the track height
    // for "V"; with another leveltype the first half is drawn alone.
    if (leveltype == "H")
        drawtrackers(frame, trackscrwidth, 0, includesmirror, trackertypereq, 1, cheat);
    else if (leveltype == "V")
        drawtrackers(frame, 0, trackscrheight, includesmirror, trackertypereq, 1, cheat);
}

void levelobj::drawtrackers(int frame, float xoffset, float yoffset, bool mirror,
                            const std::string& trackertypereq, int section, bool cheat) {
    if (numtracks < 1)
        return;
    const int last = LastTrackerPosition();
    if (!cheat) {
        int finds = 0;
        static engine::Ref<ITrackerFindHandler> keptHandler = engine::ClassWide(keptHandler);
        if (const auto* handler = FindKept(keptHandler)) {
            finds = handler->FindCount();
        } else {
            // What matters here is none or some, so the scan stops at the first found tracker.
            for (int i = 1; i <= last && finds == 0; ++i)
                finds += Trackers()[static_cast<std::size_t>(i)].IsFound() ? 1 : 0;
        }
        if (finds < 1)
            return;
    }
    static engine::Ref<IFoundMarkerPlacer> keptPlacer = engine::ClassWide(keptPlacer);
    IFoundMarkerPlacer* placer = FindKept(keptPlacer);
    for (int i = 1; i <= last; ++i) {
        trackerobj& t = Trackers()[static_cast<std::size_t>(i)];
        if (!t.use)
            continue;
        // drawtracker is reached just for found trackers or under cheat; for the other used ones
        // the placer is told false without a drawing call.
        const bool shown =
            (t.IsFound() || cheat) &&
            t.drawtracker(*this, frame, xoffset, yoffset, mirror, trackertypereq, section, cheat);
        if (placer)
            placer->SetMarkerActive(i, section, shown);
    }
}

namespace {

template <typename Pick>
std::vector<std::string> ListedTrackers(const levelobj& level, Pick pick) {
    std::vector<std::string> ids;
    const auto& list = level.Trackers();
    const int last = level.LastTrackerPosition();
    for (int i = 1; i <= last; ++i) {
        const trackerobj& t = list[static_cast<std::size_t>(i)];
        if (t.use && (t.Paired == 0 || t.Paired < i) && pick(t))
            ids.push_back(std::to_string(i));
    }
    return ids;
}

}  // namespace

std::vector<std::string> levelobj::GetTrackerArr() const {
    return ListedTrackers(*this, [](const trackerobj&) { return true; });
}

std::vector<std::string> levelobj::GetBonusTrackerArr() const {
    return ListedTrackers(*this, [](const trackerobj& t) { return t.bonus; });
}

int levelobj::MaxTrackersCount() {
    maxTrackersCount_ = static_cast<int>(GetTrackerArr().size());
    return maxTrackersCount_;
}

int levelobj::MaxBonusTrackersCount() {
    maxBonusTrackersCount_ = static_cast<int>(GetBonusTrackerArr().size());
    return maxBonusTrackersCount_;
}

int levelobj::MaxScore() {
    // A result of 0 or less is not kept, and the next call works it out again. The first count
    // passed includes the bonus trackers.
    if (maxScore_ <= 0)
        maxScore_ = ZRF::X::LevelMaxScoreCalc(MaxTrackersCount(), MaxBonusTrackersCount(),
                                              ShowSceneALL, MinSuccessScore, std::nullopt);
    return maxScore_;
}

trackerobj* levelobj::GetFreeTracker(int frame, bool requiredFirst) {
    trackerobj* first = nullptr;
    trackerobj* firstBonus = nullptr;
    trackerobj* firstRequired = nullptr;
    trackerobj* lastOne = nullptr;
    const int last = LastTrackerPosition();
    for (int i = 1; i <= last; ++i) {
        trackerobj& t = Trackers()[static_cast<std::size_t>(i)];
        if (!t.use || t.IsFound() || !t.IsTrackerOnScreen(*this, frame))
            continue;
        if (!first)
            first = &t;
        if (!firstBonus && t.bonus)
            firstBonus = &t;
        if (!firstRequired && !t.bonus)
            firstRequired = &t;
        lastOne = &t;
    }
    // With 1 and 4 required and 3 a bonus, all on screen and unfound, plain calls return 3, then
    // 4, then 3 again, while requiredFirst returns 1 until it is found. Both choices are null when
    // the loop met no candidate.
    trackerobj* chosen = requiredFirst ? (firstRequired ? firstRequired : firstBonus)
                                       : (firstBonus ? firstBonus : first);
    if (!chosen) {
        lastFreeTracker_ = -1;
        return nullptr;
    }
    // Another one than last time, for variety; but a required difference asked for first
    // stays the one until it is found (a bonus found instead could end the level).
    if (chosen->trackid == lastFreeTracker_ && !(requiredFirst && !chosen->bonus))
        chosen = lastOne;
    lastFreeTracker_ = chosen->trackid;
    return chosen;
}

void levelobj::MarkTrackerFound(int t) {
    auto& list = Trackers();
    if (t < 0 || t >= static_cast<int>(list.size()))
        return;
    trackerobj& tracker = list[static_cast<std::size_t>(t)];
    tracker.Success = 100;
    const int partner = tracker.Paired;
    // A partner of 0 means no pair. The partner's own Paired is not followed, so one call marks
    // two trackers at most.
    if (partner > 0 && partner < static_cast<int>(list.size()))
        list[static_cast<std::size_t>(partner)].Success = 100;
}
