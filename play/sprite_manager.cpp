/*
 * Keeps static tables of found and miss markers, which the other code reaches by tracker id or
 * ring slot. CreateGameSprites empties the tables, destroys the previous markers, then fills both
 * tables through the scene's maker functions and records each marker's object in AllSpritesList
 * for the next clearing. SetInitTrackers works on the level and the find counters, not on the
 * markers; CreateGameSprites reads the trackers' Success afterwards to pick the cheat markers.
 * Placement and activation calls go through Found, so ids outside the table are ignored.
 */
#include "play/sprite_manager.h"

#include "core/app/app.h"
#include "core/app/event_manager.h"
#include "core/zrf/zrf_tracker_lists.h"
#include "engine/core/object.h"
#include "play/game_log.h"
#include "play/level_obj.h"
#include "play/miss_sprite.h"
#include "play/score_rules.h"
#include "play/scr.h"
#include "play/success_sprite.h"

#include <algorithm>
#include <charconv>

namespace {

// Reads the leading number of an id. Text without one, or a number too large for int, leaves the
// -1, which SetInitTrackers drops with its t < 1 test.
int ToInt(const std::string& id) {
    int v = -1;
    std::from_chars(id.data(), id.data() + id.size(), v);
    return v;
}

}  // namespace

void SpriteManager::Awake() {
    Register(this);
}

// Unregisters only while this instance is the current one, so a manager destroyed after its
// successor's Awake does not remove the successor.
void SpriteManager::OnDestroy() {
    if (Current() == this)
        Register(nullptr);
}

void SpriteManager::ResetClassState() {
    SuccSpritesArray.clear();
    MissSpritesArray.clear();
    MaxMissSpritesArrayIndex = 5;
    PlayerMissSpritesArrayIndex = {0, 0};
}

void SpriteManager::SetInitTrackers(levelobj& level, bool Reset, bool TestMode) {
    const auto earlier = App::UseLevelScores()
                             ? App::GetUserLevelFoundTrackers(level.FullLevelCode(), App::UserName)
                             : App::GetUserSceneFoundTrackers(level.scenecode, App::UserName);
    if (!earlier)
        return;
    // Only earlier finds that are also in this level's tracker array count. Bonus finds are a
    // subset of them: 5 found with 2 bonus is judged as 3 ordinary and 2 bonus.
    const auto found = ZRF::X::IntersectTrackerArrays(earlier, level.GetTrackerArr());
    const auto bonus = ZRF::X::IntersectTrackerArrays(level.GetBonusTrackerArr(), found);
    const int foundCount = found ? static_cast<int>(found->size()) : 0;
    const int bonusCount = bonus ? static_cast<int>(bonus->size()) : 0;
    const bool completed = ZRF::X::LevelCompleted(foundCount - bonusCount, bonusCount,
                                                  level.MaxScore(), level.ShowSceneALL);
    if (!TestMode && Reset && completed)
        return;
    if (!found)
        return;
    auto& list = level.Trackers();
    for (const std::string& id : *found) {
        const int t = ToInt(id);
        if (t < 1 || t >= static_cast<int>(list.size()))
            continue;
        trackerobj& tracker = list[static_cast<std::size_t>(t)];
        // A tracker already marked is skipped so that the counters below do not count it twice.
        // Trackers not in use are marked in test mode only.
        if (tracker.Success != 0 || !(tracker.use || TestMode))
            continue;
        if (App::GL)
            (tracker.bonus ? App::GL->FoundBonusCount : App::GL->FoundTrackerCount) += 1;
        level.MarkTrackerFound(t);
    }
}

void SpriteManager::ClearGameSprites() {
    // The list holds weak references, so markers already gone or already being destroyed are
    // passed over.
    for (auto& weak : AllSpritesList)
        if (auto o = weak.lock(); o && !o->destroyed())
            engine::Destroy(o.get());
    AllSpritesList.clear();
}

void SpriteManager::CreateGameSprites(levelobj& level) {
    // One row more than numtracks lets a tracker id index its row directly: 7 tracks give rows 0
    // to 7. A negative count is taken as 0.
    SuccSpritesArray.assign(static_cast<std::size_t>(std::max(level.numtracks, 0)) + 1, {});
    MissSpritesArray.assign(static_cast<std::size_t>(MaxMissSpritesArrayIndex), {});
    ClearGameSprites();
    // Must come before the loops below, because SetSprite subscribes each new found marker to
    // these two events.
    EventManager::ResetListening(EventManager::LEVELCLOSE);
    EventManager::ResetListening(EventManager::TRACKERFOUND);
    const bool cheat = App::CSI->Cheat;
    const int last = level.LastTrackerPosition();
    for (int i = 0; i <= last && MakeFoundMarker; ++i) {
        const trackerobj& t = level.Trackers()[static_cast<std::size_t>(i)];
        if (!t.use || t.trackid == 0 || t.trackid > level.numtracks)
            continue;
        for (int half = 0; half < 2; ++half) {
            auto* panel = half == 0 ? LeftGamePanel.get() : RightGamePanel.get();
            SuccessSprite* marker = MakeFoundMarker(panel ? panel->object() : nullptr);
            if (!marker)
                continue;
            // The flags are set before SetSprite, which reads them to choose picture and colour.
            // Only cheat markers start active; the others wait for SetMarkerActive.
            marker->IsBonus = t.bonus;
            marker->IsCheat = cheat && t.Success == 0;
            marker->IsActive(marker->IsCheat);
            marker->SetSprite(i);
            SuccSpritesArray[static_cast<std::size_t>(t.trackid)][half] = marker;
            AllSpritesList.push_back(marker->object()->weak_from_this());
        }
    }
    const int players = scr::CPS.TwoPlayer ? 2 : 1;
    for (int slot = 0; slot < MaxMissSpritesArrayIndex && MakeMissMarker; ++slot)
        for (int p = 0; p < players; ++p) {
            MissSprite* marker = MakeMissMarker(MissPanel ? MissPanel->object() : nullptr);
            if (!marker)
                continue;
            MissSpritesArray[static_cast<std::size_t>(slot)][p] = marker;
            AllSpritesList.push_back(marker->object()->weak_from_this());
        }
}

int SpriteManager::OpenMissedSpriteCount(int SectionNo) {
    if (SectionNo < 0 || SectionNo > 1)
        return 0;
    int open = 0;
    for (const auto& row : MissSpritesArray)
        if (MissSprite* m = row[static_cast<std::size_t>(SectionNo)].get(); m && m->IsActive)
            ++open;
    return open;
}

// Both indexes are checked here, so callers need only test for null, which is also the answer for
// a tracker that got no marker.
SuccessSprite* SpriteManager::Found(int trackid, int section) {
    if (trackid < 0 || trackid >= static_cast<int>(SuccSpritesArray.size()) || section < 0 ||
        section > 1)
        return nullptr;
    return SuccSpritesArray[static_cast<std::size_t>(trackid)][static_cast<std::size_t>(section)]
        .get();
}

void SpriteManager::SetHDRect(int trackid, int sectionno, const HDRect& position,
                              bool BackOnScreen) {
    if (SuccessSprite* marker = Found(trackid, sectionno))
        marker->SetHDRect(position, BackOnScreen);
}

void SpriteManager::SetMarkerActive(int trackid, int sectionno, bool active) {
    SuccessSprite* marker = Found(trackid, sectionno);
    // Acts only on a change, so repeated calls with the same state do not touch the object.
    if (marker && marker->IsActive() != active)
        marker->IsActive(active);
}
