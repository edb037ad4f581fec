// GameLog: turning the log into the player's records when a level is left or paused.
#include "core/app/app.h"
#include "core/db/db_access.h"
#include "core/player/level_states.h"
#include "core/player/user_data.h"
#include "core/player/user_settings.h"
#include "core/services/current_game_access.h"
#include "core/services/game_state_summary.h"
#include "core/services/services.h"
#include "core/settings/current_settings.h"
#include "core/zrf/zrf_screen.h"
#include "core/zrf/zrf_tracker_lists.h"
#include "engine/core/device.h"
#include "play/game_log.h"
#include "play/game_state.h"
#include "play/level_obj.h"
#include "play/magn_gl_properties.h"
#include "play/score_rules.h"
#include "play/scr.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using List = std::vector<std::string>;

List Items(const std::optional<List>& list) {
    return list ? *list : List{};
}

// A stored comma list ("3,5,7") as ids; "" gives none.
List SplitIds(const std::string& text) {
    List ids;
    std::string item;
    for (char c : text) {
        // Empty items are skipped, so "3,,5," gives 3 and 5.
        if (c == ',') {
            if (!item.empty())
                ids.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    if (!item.empty())
        ids.push_back(item);
    return ids;
}

std::string Joined(const List& ids) {
    return ZRF::X::ArrayStr(std::optional<List>(ids), ",");
}

float Seconds(std::chrono::system_clock::duration d) {
    return static_cast<float>(std::chrono::duration<double>(d).count());
}

// A load time; 0 for a load that has not finished (its end is still far ahead).
float LoadSeconds(engine::Clock::time_point start, engine::Clock::time_point finish) {
    // A finish before the start also gives 0, so a load time is never negative.
    if (finish > engine::Clock::Now() || finish < start)
        return 0;
    return Seconds(finish - start);
}

// Created on first use, so a save works when App holds no states yet; the reference is to the
// shared object, so changes made through it are seen wherever App's states are read.
LevelStates& States() {
    if (!App::UserLevelScores)
        App::UserLevelScores = std::make_shared<LevelStates>();
    return *App::UserLevelScores;
}

// The one set of totals that UpdateLevelState and UpdateCurrUserData both add to during a save.
UserDataInc& Totals() {
    if (!App::UDIA)
        App::UDIA = std::make_shared<UserDataInc>();
    return *App::UDIA;
}

std::string DbUserId() {
    IdbAccess* db = App::dbAccess();
    return db ? db->UserId() : "";
}

std::string ScreenRes() {
    char diag[32];
    std::snprintf(diag, sizeof diag, "%g", ZRF::X::ScreenDiameterInches());
    // Width, height and diagonal parted by backslashes, such as 1080\1920\6.5; %g drops trailing
    // zeros.
    return std::to_string(engine::Screen::width()) + "\\" +
           std::to_string(engine::Screen::height()) + "\\" + diag;
}

int Difficulty() {
    return App::US ? App::US->UC.GetThisGameDifficulty() : 0;
}

}  // namespace

// Order matters here: the finds stored earlier are read and the played-game record is written
// before SaveLevelState changes the states, so both describe the player as he was before this
// save.
void GameLog::SaveGameDetails(bool MidGameSave, const MagnGlProperties* MagProp,
                              const MagnGlProperties* ZoomMagProp) {
    ++saveCount_;
    if (MidGameSave)
        ++midGameSaveCount_;
    // Taken once per save and handed on; a second call would find almost nothing left to count.
    const GameLogIncrements inc = TakeIncrements();
    // A log without a level of its own (the video-grid game's) writes its played-game
    // record and the running totals, never the states of a level it did not play.
    const bool ownLevel = level_ && level_ == scr::level;
    // The blank level keeps the reads below valid, so a log without its own level needs no
    // separate path.
    levelobj blank;
    levelobj& level = ownLevel ? *level_ : blank;

    // With finds 3, 5, 7 and 3 already stored for the scene, SF holds 3, 5, 7 and NF only 5, 7.
    const List F = ReturnFoundTrackersArray();
    const auto S0 = App::GetUserSceneFoundTrackers(level.scenecode, App::UserName);
    const List SF = Items(ZRF::X::CombineTrackerArrays(F, S0));
    const List LF = Items(ZRF::X::CombineTrackerArrays(
        F, App::GetUserLevelFoundTrackers(level.FullLevelCode(), App::UserName)));
    const List NF = F.empty() ? List{} : Items(ZRF::X::DifferenceTrackerArrays(F, S0));

    const GameState game = SaveLastGameState(NF, LF, SF, MidGameSave, MagProp, ZoomMagProp);
    if (ownLevel) {
        // DontRecordFoundTrackers holds back only the find events; the states below are still
        // updated.
        if (!level.DontRecordFoundTrackers)
            TFEL.Save(S0, game);
        if (inc.UserAddHints > 0 && App::US)
            App::US->UpdateHints(0);
        SaveLevelState(NF, F, SF, Hints.newHints, inc);
    } else {
        // With no level there are no new finds, points or openings to add, only play time, misses,
        // locks, hints and the game count.
        UpdateCurrUserData(0, 0, false, 0, 0, inc);
    }
    if (App::signInServices().SaveGameDetails)
        App::signInServices().SaveGameDetails();
}

GameState GameLog::SaveLastGameState(const List& NewFound, const List& LevelFound,
                                     const List& SceneFound, bool MidGameSave,
                                     const MagnGlProperties* MagProp,
                                     const MagnGlProperties* ZoomMagProp) {
    const bool ownLevel = level_ && level_ == scr::level;
    levelobj blank;
    levelobj& level = ownLevel ? *level_ : blank;
    const std::string full = level.FullLevelCode();
    const LevelStates& states = States();
    const LevelState* before = states.Item(full);

    GameState g;
    g.SceneCode = level.scenecode;
    g.LevelCode = full;
    g.StartDateDT(starttime);
    // The whole play since starttime, not the share since the last save; play from earlier
    // attempts in starttime_offset is left out.
    g.PlayTime = Seconds(engine::Clock::Now() - starttime);
    g.SceneFoundTrackers = Joined(SceneFound);
    g.FoundTrackers = Joined(LevelFound);
    g.NewFoundTrackers = Joined(NewFound);
    g.FoundTrackersCount = static_cast<int>(LevelFound.size());
    g.NewFoundTrackersCount = static_cast<int>(NewFound.size());
    g.AlreadyCompleted = before && before->Completed;
    g.ScreenSize = ZRF::X::ScreenDiameterInches();
    g.VidSize = ZRF::X::VideoDiameterInches();
    g.TotalLogins = App::CurrUserData ? App::CurrUserData->TotalLogins : 0;
    g.GameLogKey = App::GameLogKey;
    g.LevelLogKey = App::LevelLogKey;
    g.TwoPlayer = scr::CPS.TwoPlayer;
    g.MissedClicks = static_cast<int>(PlayerMissClicksTrackers[0].size());
    g.NoTapPen = PlayerTapPenCount[0];
    g.Cheat = App::CSI && App::CSI->Cheat;
    // A log without its own level is never completed and has -1 as its maximum.
    g.Completed = ownLevel && ZRF::X::LevelCompleted(*this, level);
    g.Difficulty = Difficulty();
    g.MaxTrackers = ownLevel ? level.MaxScore() : -1;
    g.UserId = DbUserId();
    g.UserName = App::UserName;
    g.LogKey = App::GameLogKey + App::LevelLogKey;
    g.VideoFileName = scr::VidFileName;
    g.VidPlaybackSpeed = App::CSI ? App::CSI->VidPlaybackSpeed : 1;
    g.AvgFrameRate = scr::AvgFrameRate;
    g.MovieQuality = std::to_string(scr::CG().Moviequality());
    g.VidLoadTime = LoadSeconds(scr::startvidloadtime, scr::finishvidloadtime);
    g.LevelLoadTime = LoadSeconds(scr::startloadtime, scr::FinishLoadtime);
    g.ScreenRes = ScreenRes();
    g.deviceModel = engine::Device::info().model;
    g.devicePlatform = ZRF::X::PlatformName();
    g.NewHints = ZRF::X::ArrayStr(std::optional<std::vector<int>>(Hints.newHints), ",");
    g.FirstSceneGame = !states.LevelStateBeenPlayed(level.scenecode);
    g.FirstLevelGame = !states.LevelStateBeenPlayed(full);
    if (App::CSI && App::CSI->SaveFoundClicksData)
        g.FoundClickList = FoundTrackersGCE;
    if (App::CSI && App::CSI->SaveMissedClicksData)
        g.MissedClickList = PlayerMissClicksTrackers[0];
    g.UserAddHints = UserAddHints;
    g.FreeAddHints = FreeAddHints;
    g.OpenHintsCount = OpenHintsCount;
    g.OpenMagnGlassCount = OpenMagnGlassCount;
    g.FoundWithMagnGlassCount = FoundWithMagnGlassCount;
    g.GameOrder = (App::CurrUserData ? App::CurrUserData->TotalGamesPlayed : 0) + 1;
    g.ThisGameOrder = (App::CurrGameUserData ? App::CurrGameUserData->TotalGamesPlayed : 0) + 1;
    if (ZoomMagProp) {
        // ZoomCount takes in SngClckMagCount, which is split off here: 7 and 2 give 5.
        g.ZoomUseCount = ZoomMagProp->ZoomCount - ZoomMagProp->SngClckMagCount;
        g.SngClckMagCount = ZoomMagProp->SngClckMagCount;
        g.ZoomUseTime = ZoomMagProp->TotalZoomTime;
    }
    if (MagProp) {
        g.MagUseCount = MagProp->ZoomCount;
        g.MagUseTime = MagProp->TotalZoomTime;
    }
    g.MidGameSave = MidGameSave;
    g.SaveToGS();

    if (App::signInServices().SaveLastGameState) {
        GameStateSummary summary{g.SceneCode, g.LevelCode, g.StartDate,
                                 g.ScreenRes, g.Completed, g.FoundTrackersCount};
        App::signInServices().SaveLastGameState(summary, g.NewFoundTrackersCount);
    }
    return g;
}

// Needs level_ set; SaveGameDetails calls it only for the log's own level. The scene is updated
// before the level, because the level's points are read from the table the scene call refreshes.
void GameLog::SaveLevelState(const List& NewFound, const List& Found, const List& SceneFound,
                             const std::vector<int>& NewHints, const GameLogIncrements& inc) {
    levelobj& level = *level_;
    LevelStates& states = States();
    // What existed before is noted now, because UpdateLevelState adds a missing state and changes
    // an existing one in place.
    const LevelState* sceneBefore = states.Item(level.scenecode);
    const bool newScene = sceneBefore == nullptr;
    const int pointsBefore = sceneBefore ? sceneBefore->Points : 0;
    const bool levelBefore = states.Item(level.FullLevelCode()) != nullptr;
    const int n = static_cast<int>(NewFound.size());
    int points = 0;
    const LevelState scene =
        UpdateLevelState(SceneFound, level.scenecode, n, NewHints, true, true, inc, points);
    UpdateLevelState(Found, level.FullLevelCode(), n, NewHints, false, true, inc, points);
    // The player gains the scene's rise alone, so a find that scores in both scene and level
    // counts once: a scene going from 40 to 55 gives 15. This call comes last because it also
    // saves the totals the two calls above added to.
    UpdateCurrUserData(n, scene.Points - pointsBefore, true, newScene ? 1 : 0, levelBefore ? 0 : 1,
                       inc);
    if (n > 0)
        UpdateLastMenuScore();
}

// Called twice per save, for the scene and for the level. It merges the finds, notes completion,
// scores the new finds, then adds this save's increments and stores the state; the copy returned
// is not touched by later calls.
LevelState GameLog::UpdateLevelState(const List& Found, const std::string& code, int NewFoundCount,
                                     const std::vector<int>& NewHints, bool IsScene,
                                     bool UpdateScores, const GameLogIncrements& inc, int& Points) {
    levelobj& level = *level_;
    LevelStates& states = States();
    UserDataInc& totals = Totals();
    // The test concerns the level in both calls, so completing the level marks its scene completed
    // as well.
    const bool completedNow = ZRF::X::LevelCompleted(*this, level);
    // A save that completes the level counts its play up to the finish.
    const float e = completedNow ? inc.FinishPlaySeconds : inc.PlaySeconds;
    List earlier;
    LevelState* st = states.Item(code);
    if (st) {
        // Kept before the merge, because CalcLevelScore must tell this save's finds from the older
        // ones.
        earlier = SplitIds(st->FoundTrackers);
        st->FoundTrackers = Joined(Items(ZRF::X::CombineTrackerArrays(Found, earlier)));
        if (st->Completed) {
            // Player totals are touched only in the level call, or the scene call would count the
            // same game again.
            if (!IsScene) {
                // TimesPlayed is 1 only in the log's first save, so a later save of the same game
                // is no further reopening.
                totals.TotalCompletedLevelsReopened += inc.TimesPlayed;
                if (completedNow)
                    totals.TotalLevelsReCompleted += inc.TimesPlayed;
            }
        } else if (completedNow) {
            st->Completed = true;
            st->TimesPlayedToFinish = st->TimesPlayed + 1;
            // TotalPlayTime gets e only further down, so it is added here: 120 s before and 30 s
            // now give 150.
            st->PlayTimeToFinish = st->TotalPlayTime + e;
            st->FinishDateDT(finishtime);
            if (!IsScene)
                totals.TotalLevelsCompleted += 1;
        }
    } else {
        LevelState fresh(code, IsScene ? "Scene" : "Level");
        fresh.StartDateDT(starttime);
        fresh.Completed = completedNow;
        fresh.FoundTrackers = Joined(Found);
        fresh.UserId = DbUserId();
        if (completedNow) {
            fresh.FinishDateDT(finishtime);
            if (!IsScene)
                totals.TotalLevelsCompleted += 1;
            fresh.TimesPlayedToFinish = 1;
            fresh.PlayTimeToFinish = e;
        }
        states.Add(code, fresh);
        // Fetched again so that the changes below go to the stored state, not to the local fresh.
        st = states.Item(code);
    }
    const int difficulty = Difficulty();
    const int maxScore = level.MaxScore();
    if (completedNow) {
        // These values only rise, so an easier replay does not lower what was reached.
        st->CompletedDifficulty = std::max(st->CompletedDifficulty, difficulty);
        st->CompletedMaxTrackers = std::max(st->CompletedMaxTrackers, maxScore);
    }
    st->Difficulty = std::max(st->Difficulty, difficulty);
    st->MaxTrackers = std::max(st->MaxTrackers, maxScore);

    // Points come from the scene's table in both calls: the scene call uses its own state, the
    // level call looks up its parent, which may be null.
    LevelState* scene = st;
    if (IsScene) {
        const List listed =
            App::CurrLevelTrackers ? *App::CurrLevelTrackers : level.GetTrackerArr();
        // Must precede CalcLevelScore, which reads the table set here.
        st->SetTrackerMaxPoints(listed, App::CurrLevelPoints, level.numtracks);
    } else {
        scene = states.ReturnParent(code);
    }
    const LevelState blank;
    // Earlier finds never earn points again, also on a replay of a completed level.
    Points = CalcLevelScore(scene ? *scene : blank, Found, earlier);
    st->AddHints(NewHints, level.numtracks);
    st->UpdateTrackerPoints(scene ? scene->MaxTrackerPoints : std::nullopt, Found, level.numtracks);
    if (UpdateScores)
        st->Points += Points;
    st->TotalPlayTime += e;
    st->TotalMissedClicks += static_cast<float>(inc.MissClicks);
    st->TimesPlayed += inc.TimesPlayed;
    st->FoundTrackersCount += NewFoundCount;
    st->TotalNoTapPen += static_cast<float>(inc.TapPens);
    st->UpdatedDT(engine::Clock::Now());
    // Last, so that the stored state has every change above.
    st->SaveToDB();
    return *st;
}

// Uses PlaySeconds even when the level was completed, so the player's total includes the time
// after the finish that the level's state leaves out.
void GameLog::UpdateCurrUserData(int NewFoundCount, int PointsGained, bool UpdateScores,
                                 int ScenesOpened, int LevelsOpened, const GameLogIncrements& inc) {
    UserDataInc& totals = Totals();
    totals.TotalLevelsOpened += LevelsOpened;
    totals.TotalScenesOpened += ScenesOpened;
    totals.TotalHintsUsed += inc.UserAddHints;
    totals.TotalPlayTime += inc.PlaySeconds;
    if (NewFoundCount > 0 && UpdateScores) {
        totals.CurrentScore += PointsGained;
        totals.TotalTrackersFound += NewFoundCount;
    }
    totals.TotalGamesPlayed += inc.TimesPlayed;
    totals.TotalMissedClicks += inc.MissClicks;
    totals.TotalNoTapPen += inc.TapPens;
    totals.Updated(true);
    App::UpDateUserDataRunningTotalsAndSave();
}

void GameLog::UpdateLastMenuScore() {
    App::SaveLastMenuScore();
}

int GameLog::CalcLevelScore(const LevelState& scene, const List& Found, const List& Earlier) {
    // Commas on both sides make the search match whole ids: with 15 and 7 stored the text is
    // ",15,7,", and ",5," is not found in it.
    std::string wrapped = ",";
    for (const std::string& id : Earlier)
        wrapped += id + ",";
    // Three new finds whose table entries are 10, -1 and 5 give 10 + 0 + 5 = 15.
    int sum = 0;
    for (const std::string& id : Found) {
        const auto t = LevelState::TrackerIndex(id, 199);
        // Skipped are ids without an index, ids found earlier, a scene without a table and an
        // index past the table's end.
        if (!t || wrapped.find("," + id + ",") != std::string::npos || !scene.MaxTrackerPoints ||
            *t >= static_cast<int>(scene.MaxTrackerPoints->size()))
            continue;
        // A tracker without points (-1) earns none.
        sum += std::max(0, (*scene.MaxTrackerPoints)[static_cast<std::size_t>(*t)]);
    }
    return sum;
}
