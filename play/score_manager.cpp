/*
 * Turns the game log's counters into the score line, using the score rules and the class-wide
 * state of scr, and formats the game clock; missing labels are skipped. DrawScoresLines picks the
 * two-player, locked or normal form, then stores the counts in scr. The next call compares against
 * them, so a normal line with unchanged counts is not rebuilt.
 */
#include "play/score_manager.h"

#include "core/app/app.h"
#include "play/bonus_diffs.h"
#include "play/game_log.h"
#include "play/score_rules.h"
#include "play/scr.h"

#include <fmt/format.h>

#include <cmath>

void ScoreManager::ClearText() {
    pMaxScore.clear();
    if (MainScoretext)
        MainScoretext->text.clear();
}

const std::string& ScoreManager::MaxScore() {
    // An empty string means "not worked out yet": without a level nothing is cached and a later
    // call tries again, until ClearText empties it once more.
    if (pMaxScore.empty() && scr::level)
        pMaxScore = std::to_string(scr::level->MaxScore());
    return pMaxScore;
}

void ScoreManager::DrawScoresLines() {
    GameLog* gl = App::GL.get();
    if (!gl || !MainScoretext)
        return;
    const double t = gl->CurrentGameSeconds();
    if (scr::CPS.TwoPlayer) {
        MainScoretext->text = std::to_string(gl->FoundTrackerCount) + "/" + MaxScore();
    } else if (gl->PlayerTapPenalise[0]) {
        MainScoretext->text = "XX/XX" + PlayerPenalitySecs(t, 0);
    } else {
        if (gl->FoundTrackerCount != scr::LastFoundTrackerCount ||
            gl->FoundBonusCount != scr::LastFoundBonusTrackerCount) {
            const bool all = scr::level && scr::level->ShowSceneALL;
            MainScoretext->text = std::to_string(ZRF::X::LevelScoreCalc(gl->FoundTrackerCount,
                                                                        gl->FoundBonusCount, all)) +
                                  "/" + MaxScore();
        }
        if (gl->FoundBonusCount != scr::LastFoundBonusTrackerCount && Bonustrackers)
            Bonustrackers->SetNumber(gl->FoundBonusCount);
    }
    scr::LastFoundTrackerCount = gl->FoundTrackerCount;
    scr::LastFoundBonusTrackerCount = gl->FoundBonusCount;
}

std::string ScoreManager::PlayerPenalitySecs(double totalsec, int PlayerNum) const {
    const GameLog* gl = App::GL.get();
    if (!gl || PlayerNum < 0 || PlayerNum > 1 || !gl->PlayerTapPenalise[PlayerNum])
        return "";
    // With 1.2 s left this is trunc(3.4), three dots; at exactly 0 s one dot remains. The test
    // below keeps a negative value from being cast to an unsigned size.
    const double n = std::trunc((gl->PlayerTapPenaliseEndTime[PlayerNum] - totalsec) * 2 + 1);
    return n > 0 ? std::string(static_cast<std::size_t>(n), '.') : "";
}

std::string ScoreManager::FormatGameTime(std::int64_t secs) {
    if (secs < 0)
        secs = 0;
    // 125 s reads "2:05"; minutes are not split into hours, so 3600 s reads "60:00".
    return fmt::format("{}:{:02}", secs / 60, secs % 60);
}

void ScoreManager::SetGameTime(std::int64_t secs) {
    if (GameTimeText)
        GameTimeText->text = FormatGameTime(secs);
}
