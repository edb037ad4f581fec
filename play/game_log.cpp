/*
 * Keeps two clocks for the level being played: one that includes earlier attempts through
 * starttime_offset, and one measured from starttime alone, which splits the play between saves.
 */
#include "play/game_log.h"

GameLog::GameLog() {
    Hints.SetupGameHints();
}

std::chrono::system_clock::duration GameLog::CurrentGameTime() {
    if (starttime_offset > 10'000'000.f)
        starttime_offset = 999'999.f;
    const auto offset = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(starttime_offset));
    // Moving the start back adds the offset: started 10 s ago with an offset of 50 s gives 60 s.
    return engine::Clock::Now() - (starttime - offset);
}

GameLogIncrements GameLog::TakeIncrements() {
    const float played =
        static_cast<float>(std::chrono::duration<double>(engine::Clock::Now() - starttime).count());
    const int misses = static_cast<int>(PlayerMissClicksTrackers[0].size());
    const int locks = PlayerTapPenCount[0];
    const int hints = UserAddHints;
    GameLogIncrements inc;
    inc.TimesPlayed = counted_.TimesPlayed == 0 ? 1 : 0;
    inc.PlaySeconds = std::max(0.f, played - counted_.PlaySeconds);
    const float toFinish =
        finished ? static_cast<float>(std::chrono::duration<double>(finishtime - starttime).count())
                 : played;
    // Saved at 40 s, finished at 100 s and saved again at 120 s: PlaySeconds gains 80 and this
    // gains 60.
    inc.FinishPlaySeconds = std::max(0.f, std::min(played, toFinish) - counted_.PlaySeconds);
    inc.MissClicks = std::max(0, misses - counted_.MissClicks);
    inc.TapPens = std::max(0, locks - counted_.TapPens);
    inc.UserAddHints = std::max(0, hints - counted_.UserAddHints);
    // Remembered only after the differences are taken, and never lowered, so a clock set back
    // cannot count play twice.
    counted_.TimesPlayed = 1;
    counted_.PlaySeconds = std::max(counted_.PlaySeconds, played);
    counted_.MissClicks = std::max(counted_.MissClicks, misses);
    counted_.TapPens = std::max(counted_.TapPens, locks);
    counted_.UserAddHints = std::max(counted_.UserAddHints, hints);
    return inc;
}
