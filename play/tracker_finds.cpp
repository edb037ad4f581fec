/*
 * Carries out a find in the play scene once the hit test has accepted a tap. A new find raises the
 * game log's counters, prepares and shows the markers of both halves, marks the tracker found in
 * the level and adds a log record. The completion test is a separate step that runs after every
 * hit, so it already sees the find just made. Without a game log the markers and the level's state
 * are still updated, but nothing is counted, recorded or completed.
 */
#include "play/tracker_finds.h"

#include "core/app/app.h"
#include "core/app/event_manager.h"
#include "core/settings/current_settings.h"
#include "play/game_log.h"
#include "play/level_obj.h"
#include "play/score_rules.h"
#include "play/scr.h"
#include "play/sprite_manager.h"
#include "play/success_sprite.h"

#include <chrono>

int TrackerFinds::FindCount() const {
    const GameLog* gl = App::GL.get();
    return gl ? gl->FoundTrackerCount + gl->FoundBonusCount : 0;
}

// Both members of a pair give the same id: 3 paired with 7 gives 7, and so does 7 paired with 3. A
// partner id beyond the level's list is ignored.
int TrackerFinds::ListedTrackerId(const levelobj& level, const trackerobj& tracker) {
    const int partner = tracker.Paired;
    if (partner > tracker.trackid && partner < static_cast<int>(level.Trackers().size()))
        return partner;
    return tracker.trackid;
}

void TrackerFinds::OnTrackerFound(levelobj& level, trackerobj& tracker, const TrackerTap& tap) {
    GameLog* gl = App::GL.get();
    const int id = tracker.trackid;
    SuccessSprite* first = SpriteManager::Found(id, 0);
    SuccessSprite* second = SpriteManager::Found(id, 1);
    const int slot = tap.section == 1 ? 1 : 0;
    // The counters go up before the trackers are drawn below, since found markers are positioned
    // only once FindCount is above zero.
    if (gl) {
        if (tracker.bonus) {
            ++gl->FoundBonusCount;
            ++gl->PlayerBonusTrackerCount[static_cast<std::size_t>(slot)];
        } else {
            ++gl->FoundTrackerCount;
            ++gl->PlayerFoundTrackerCount[static_cast<std::size_t>(slot)];
            if (tap.section == 1)
                for (SuccessSprite* m : {first, second})
                    if (m)
                        m->Player1Sel = false;
        }
    }
    EventManager::TriggerEvent("TRACKERFOUND");
    auto prepare = [&](SuccessSprite* m) {
        if (!m)
            return;
        m->IsCheat = false;
        m->IsBonus = tracker.bonus;
        m->IsActive(true);
        m->SetSprite(id);
    };
    prepare(first);
    tracker.Success = 100;
    prepare(second);
    level.drawALLtrackers(tap.frame, App::CSI && App::CSI->Cheat, "o");
    for (SuccessSprite* m : {first, second})
        if (m)
            m->ShowSprite();
    level.MarkTrackerFound(id);
    if (gl) {
        const double ms =
            std::chrono::duration<double, std::milli>(engine::Clock::Now() - gl->starttime).count();
        gl->AddGameClickSuccessEvent(ListedTrackerId(level, tracker),
                                     static_cast<float>(ms / 1000.0), tap.frame, tap.x, tap.y,
                                     tap.section, tap.magnused, tracker.bonus, tap.magnprops);
    }
}

void TrackerFinds::OnTrackerHit(levelobj& level, trackerobj&, const TrackerTap&) {
    GameLog* gl = App::GL.get();
    // A finaltime other than 0 skips the test, so hits after that leave the finish flags alone.
    if (gl && gl->finaltime == 0 && ZRF::X::LevelCompleted(*gl, level)) {
        gl->finished = true;
        gl->FinishEvent = false;
    }
}
