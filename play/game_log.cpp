#include "play/game_log.h"

#include "core/app/app.h"
#include "core/player/user_data.h"

GameLog::GameLog() {
    Hints.SetupGameHints();
}

std::chrono::system_clock::duration GameLog::CurrentGameTime() {
    if (starttime_offset > 10'000'000.f)
        starttime_offset = 999'999.f;
    const auto offset = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(starttime_offset));
    return engine::Clock::Now() - (starttime - offset);
}

GameLogIncrements GameLog::TakeIncrements() {
    const float played =
        static_cast<float>(std::chrono::duration<double>(engine::Clock::Now() - starttime).count());
    const int misses = static_cast<int>(PlayerMissClicksTrackers[0].size());
    const int locks = PlayerTapPenCount[0];
    GameLogIncrements inc;
    inc.TimesPlayed = counted_.TimesPlayed == 0 ? 1 : 0;
    inc.PlaySeconds = std::max(0.f, played - counted_.PlaySeconds);
    inc.MissClicks = std::max(0, misses - counted_.MissClicks);
    inc.TapPens = std::max(0, locks - counted_.TapPens);
    counted_.TimesPlayed = 1;
    counted_.PlaySeconds = std::max(counted_.PlaySeconds, played);
    counted_.MissClicks = std::max(counted_.MissClicks, misses);
    counted_.TapPens = std::max(counted_.TapPens, locks);
    return inc;
}

void GameLog::SaveGameDetails(bool MidGameSave, const MagnGlProperties* MagProp,
                              const MagnGlProperties* ZoomMagProp) {
    ++saveCount_;
    if (MidGameSave)
        ++midGameSaveCount_;
    const GameLogIncrements inc = TakeIncrements();
    // The played-game record, the found events and the level and scene states come with
    // the game's records; they take the same increments.
    (void)MagProp;
    (void)ZoomMagProp;
    if (!App::UDIA)
        App::UDIA = std::make_shared<UserDataInc>();
    UserDataInc& totals = *App::UDIA;
    totals.TotalPlayTime += inc.PlaySeconds;
    totals.TotalGamesPlayed += inc.TimesPlayed;
    totals.TotalMissedClicks += inc.MissClicks;
    totals.TotalNoTapPen += inc.TapPens;
    totals.Updated(true);
    App::UpDateUserDataRunningTotalsAndSave();
}
