#pragma once
// The player's cumulative play counters, in three layers: counters that events outside
// play add (UserDataIncAdd), the play counters (UserDataInc), and the player's record
// (UserData). App::UDIA collects increments until they are committed; App::CurrUserData
// is the player's record as imported at sign-in. Every public field is a JSON key.
#include "core/db/db_object.h"

#include <boost/describe.hpp>

#include <string>
#include <vector>

struct UserDataIncAdd {
    int TotalDownLoadCount = 0;
    int TotalDownLoadedKb = 0;
    int AdsWatched = 0;
    int TotalGSConnect = 0;  // database calls since the last commit, set at the commit

    virtual ~UserDataIncAdd() = default;

    // The counters changed since the last commit.
    bool Updated() const { return UpdatedFlag; }
    void Updated(bool value) { UpdatedFlag = value; }

    // When the settings allow: clears Updated, sets TotalGSConnect and sends every counter
    // of this record (all its layers) as increments of the player's totals.
    void IncrementUserDataTotals();
    // TotalGSConnect = the database's call count, which is then reset.
    void SetTotalGSConnect();

    // This record as written, with every layer of its real type.
    virtual DbObject ToDbObject() const;

  private:
    bool UpdatedFlag = false;
};
BOOST_DESCRIBE_STRUCT(UserDataIncAdd, (),
                      (TotalDownLoadCount, TotalDownLoadedKb, AdsWatched, TotalGSConnect))

struct UserDataInc : UserDataIncAdd {
    int CurrentScore = 0;
    int TotalTrackersFound = 0;
    float TotalLogonTime = 0;  // seconds
    int TotalLogins = 0;
    float TotalPlayTime = 0;  // seconds
    int TotalGamesPlayed = 0;
    int TotalMissedClicks = 0;
    int TotalNoTapPen = 0;
    int TotalScenesOpened = 0;
    int TotalLevelsOpened = 0;
    int TotalHintsUsed = 0;
    int TotalHintsFound = 0;
    int TotalLevelsCompleted = 0;
    int TotalCompletedLevelsReopened = 0;
    int TotalLevelsReCompleted = 0;

    DbObject ToDbObject() const override;
};
BOOST_DESCRIBE_STRUCT(UserDataInc, (UserDataIncAdd),
                      (CurrentScore, TotalTrackersFound, TotalLogonTime, TotalLogins, TotalPlayTime,
                       TotalGamesPlayed, TotalMissedClicks, TotalNoTapPen, TotalScenesOpened,
                       TotalLevelsOpened, TotalHintsUsed, TotalHintsFound, TotalLevelsCompleted,
                       TotalCompletedLevelsReopened, TotalLevelsReCompleted))

struct UserAchievements {
    std::vector<int> Achievements;  // kept by the achievements check

    // Into the player's "UserData" document under "UA", merged.
    void SaveAchievements() const;
};
BOOST_DESCRIBE_STRUCT(UserAchievements, (), (Achievements))

struct UserData : UserDataInc {
    int LastMenuScore = 0;
    std::string LastLoginTime;  // dates in the common stored form
    UserAchievements UA;
    std::string FirstLoginTime;

    // FirstLoginTime now.
    UserData();

    // Adds every counter of the increment (both its layers) except TotalGSConnect.
    void IncrementValues(const UserDataInc& IncUserData);
    // When the settings allow, saves now as "LastLoginTime".
    void SaveLastLoginTime() const;
    // Keeps the score, saves it when the settings allow, and reports it with the completed
    // levels of App::CurrUserData to analytics in any case.
    void SaveLastMenuScore(int iLastMenuScore);

    DbObject ToDbObject() const override;
};
BOOST_DESCRIBE_STRUCT(UserData, (UserDataInc), (LastMenuScore, LastLoginTime, UA, FirstLoginTime))
