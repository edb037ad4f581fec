// GameLog: recording finds and misses, and the tap penalty.
#include "core/app/app.h"
#include "core/screen/screen_resolution_chged.h"
#include "core/settings/current_settings.h"
#include "core/sound/music_player.h"
#include "core/zrf/zrf_tracker_lists.h"
#include "play/game_log.h"
#include "play/miss_sprite.h"
#include "play/scr.h"
#include "play/sprite_manager.h"

#include <chrono>

namespace {

// The magnifier's state as it was at the tap, with its running use time counted in.
std::optional<MagnGlProperties> Copy(const MagnGlProperties* MGProp) {
    if (!MGProp)
        return std::nullopt;
    MagnGlProperties copy;
    copy.Clone(*MGProp);
    return copy;
}

// Only section 1 of a two-player game uses slot 1; every other case falls to slot 0, so the result
// always fits the two-element arrays.
int Slot(int sectionno) {
    return scr::CPS.TwoPlayer && sectionno == 1 ? 1 : 0;
}

}  // namespace

void GameLog::AddGameClickSuccessEvent(int trackerno, float clicktime, int frameno, int x, int y,
                                       int sectionno, bool UsingMagnGlass, bool IsBonus,
                                       const MagnGlProperties* MGProp) {
    const GameClickEvent click{trackerno, clicktime, frameno, x, y, UsingMagnGlass, Copy(MGProp)};
    // Ids of zero or below leave no trace: no count, event, sound or record.
    if (trackerno <= 0)
        return;
    if (UsingMagnGlass)
        ++FoundWithMagnGlassCount;
    const int slot = Slot(sectionno);
    TrackerFind find;
    find.x = x;
    find.y = y;
    find.TrackerNo = trackerno;
    find.IsBonus = IsBonus;
    find.GameClickTime = clicktime;
    find.FrameNo = frameno;
    find.SectionNo = sectionno;
    find.UsingMagnGlass = UsingMagnGlass;
    find.MissClick = static_cast<int>(PlayerMissClicksTrackers[0].size());
    find.MultiTapPen = PlayerTapPenCount[0];
    find.CurrentMissedNo = SpriteManager::OpenMissedSpriteCount(slot);
    find.BonusFound = FoundBonusCount;
    // Read before CheckFreeHint below runs, so the event tells whether the hint was shown when the
    // find was made.
    find.HintShown = Hints.HintShown(trackerno);
    find.MGProp = click.MGProp;
    if (scr::level)
        TFEL.CreateTrackerFoundEvent(*scr::level, find);
    MusicPlayer::PlayGameMusic(IsBonus ? "Bonus" : "Success");
    FoundTrackersGCE.push_back(click);
    // Misses before the find no longer count toward a burst. Game time, like the misses and
    // the lock ends, so a resumed level's window is measured on one clock.
    PlayerTapPenaliseEndTime[static_cast<std::size_t>(slot)] =
        static_cast<float>(CurrentGameSeconds());
    if (!finished && App::CSI && App::CSI->GiveFreeHints)
        Hints.CheckFreeHint(nullptr);
    if (IsBonus)
        ScreenResolutionChged::CallBonusEventEvent();
}

void GameLog::AddGameClickMissedEvent(int trackerno, float clicktime, int frameno, int x, int y,
                                      int sectionno, bool UsingMagnGlass, bool /*IsBonus*/,
                                      const MagnGlProperties* MGProp, int HDx, int HDy) {
    GameClickEvent click{trackerno, clicktime, frameno, HDx, HDy, UsingMagnGlass, Copy(MGProp)};
    // Only zero is dropped here; a negative id is recorded as a miss.
    if (trackerno == 0)
        return;
    const auto slot = static_cast<std::size_t>(Slot(sectionno));
    auto& misses = PlayerMissClicksTrackers[slot];
    // Added before the step count, so this miss is itself the newest of a possible burst.
    misses.push_back(click);
    // The slot's place in the marker pool; an index outside the pool leaves marker null, and the
    // miss is recorded without one.
    const int ring = SpriteManager::PlayerMissSpritesArrayIndex[slot];
    MissSprite* marker = nullptr;
    if (ring >= 0 && static_cast<std::size_t>(ring) < SpriteManager::MissSpritesArray.size())
        marker = SpriteManager::MissSpritesArray[static_cast<std::size_t>(ring)][slot].get();
    const int step = ReturnMissedStepNumber(clicktime, misses, static_cast<int>(slot));
    // Read before the penalty check below, so the miss that sets off the lock still looks and
    // sounds like an ordinary one.
    const bool locked = PlayerTapPenalise[slot];
    if (marker)
        marker->SetActive(x, y, true, step - 1, locked);
    // The next miss takes the next marker and old ones are reused: with MaxMissSpritesArrayIndex 5
    // the index runs from 0 to 4, then back to 0.
    int next = ring + 1;
    if (next > SpriteManager::MaxMissSpritesArrayIndex - 1)
        next = 0;
    SpriteManager::PlayerMissSpritesArrayIndex[slot] = next;
    if (locked) {
        MusicPlayer::PlayGameMusic("NotTelling");
        // -2 marks a miss made during a lock; it stays in the list, so it still counts in the
        // totals.
        misses.back().trackerno = -2;
    } else {
        MusicPlayer::PlayGameMusic("Miss");
    }
    // A running lock is not extended by further misses. At clicktime 30 with TapPenWait 5 the end
    // becomes 35, which also bars earlier misses from the next burst.
    if (scr::CPS.UseTapPenalty() && !locked &&
        CheckMissClickFault(clicktime, misses, static_cast<int>(slot))) {
        PlayerTapPenalise[slot] = true;
        PlayerTapPenCount[slot] += 1;
        PlayerTapPenaliseEndTime[slot] = clicktime + static_cast<float>(scr::CPS.TapPenWait);
    }
}

// Looks back over the slot's last TapPenCount misses and returns the largest i whose miss is
// recent enough and not older than PlayerTapPenaliseEndTime. The size test keeps the index from
// running below the start of the list.
int GameLog::ReturnMissedStepNumber(float clicktime, const std::vector<GameClickEvent>& misses,
                                    int slot) const {
    const int count = scr::CPS.TapPenCount;
    if (static_cast<int>(misses.size()) <= count || slot < 0 || slot > 1)
        return 0;
    const float from = PlayerTapPenaliseEndTime[static_cast<std::size_t>(slot)];
    int steps = 0;
    // With count 3, TapPenSecs 2 and misses at 1, 10, 10.5 and 11, a clicktime of 11 gives 3; had
    // the slot's end time been 10.2, the miss at 10 would drop out and leave 2.
    for (int i = 1; i <= count; ++i) {
        const GameClickEvent& miss = misses[misses.size() - static_cast<std::size_t>(i)];
        if (clicktime - miss.clicktime <= scr::CPS.TapPenSecs && miss.clicktime >= from)
            steps = i;
    }
    return steps;
}

bool GameLog::CheckMissClickFault(float clicktime, const std::vector<GameClickEvent>& misses,
                                  int slot) const {
    return ReturnMissedStepNumber(clicktime, misses, slot) >= scr::CPS.TapPenCount;
}

std::string GameLog::ReturnFoundTrackersStr(const std::string& separator) const {
    std::string text;
    for (const GameClickEvent& find : FoundTrackersGCE)
        text += std::to_string(find.trackerno) + separator;
    return ZRF::X::RemoveStrEndComma(text);
}

std::vector<std::string> GameLog::ReturnFoundTrackersArray() const {
    std::vector<std::string> ids;
    for (const GameClickEvent& find : FoundTrackersGCE)
        ids.push_back(std::to_string(find.trackerno));
    return ids;
}
