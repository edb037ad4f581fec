/*
 * Writes the player's totals, achievements, last login time and last menu score to the UserData
 * collection, and adds increments to a record in memory. The writes go through DbWrite, so a
 * missing database drops them and an exception does not reach the caller. Switches in App::CSI
 * decide whether totals, login time and menu score are written; achievements have no switch.
 * App::CSI must be set before the switched methods run.
 */
#include "core/player/user_data.h"

#include "core/app/app.h"
#include "core/db/db_access.h"
#include "core/db/db_collections.h"
#include "core/records/db_write.h"
#include "core/services/player_record_services.h"
#include "core/zrf/zrf_dates.h"

#include <boost/mp11/algorithm.hpp>

#include <string_view>

// DbObject is built from the static type of *this, so each layer overrides this method; without
// the override a UserDataInc would be written with just the four counters of this base.
DbObject UserDataIncAdd::ToDbObject() const {
    return DbObject(*this);
}
DbObject UserDataInc::ToDbObject() const {
    return DbObject(*this);
}
DbObject UserData::ToDbObject() const {
    return DbObject(*this);
}

void UserDataIncAdd::SetTotalGSConnect() {
    IdbAccess* db = App::dbAccess();
    if (!db) {
        TotalGSConnect = 0;
        return;
    }
    // Reading and resetting go together, so a call is counted in one commit: after 12 calls this
    // record gets 12 and the count starts again.
    TotalGSConnect = db->CommsCount();
    db->ResetCommsCount();
}

void UserDataIncAdd::IncrementUserDataTotals() {
    if (!App::CSI->SaveIncrementUserDataTotalsAdd)
        return;
    UpdatedFlag = false;
    SetTotalGSConnect();
    // Taken after SetTotalGSConnect so the fresh call count is included, and through the virtual
    // ToDbObject so the derived counters are too. The counters are not zeroed here; sending the
    // same record twice adds them twice.
    const DbObject totals = ToDbObject();
    DbWrite::Call("IncrementUserDataTotals", DbCollections::UserData,
                  [&](IdbAccess& db) { db.IncrementUserDataTotals(totals, "", ""); });
}

void UserAchievements::SaveAchievements() const {
    DbWrite::ObjToGS(*this, DbCollections::UserData, "UA", false, "", "", true, true, "");
}

UserData::UserData() : FirstLoginTime(ZRF::X::NowDateToString()) {}

void UserData::IncrementValues(const UserDataInc& IncUserData) {
    // Every counter of both increment layers, found by reflection so a counter added to a
    // layer is summed too.
    using namespace boost::describe;
    using Members = describe_members<UserDataInc, mod_public | mod_inherited>;
    boost::mp11::mp_for_each<Members>([&](auto member) {
        // Leaves the lambda, not the loop, so the next member follows. AdsWatched 3 plus an
        // increment of 2 becomes 5, while TotalGSConnect keeps its value. The list is
        // UserDataInc's, so LastMenuScore and the other fields UserData adds are not touched.
        if (std::string_view(member.name) == "TotalGSConnect")
            return;
        this->*member.pointer += IncUserData.*member.pointer;
    });
}

void UserData::SaveLastLoginTime() const {
    if (!App::CSI->SaveLastLoginTime)
        return;
    // The stored value alone changes; the LastLoginTime field in memory keeps what it held.
    const std::string now = ZRF::X::NowDateToString();
    DbWrite::Call("SaveGS", DbCollections::UserData, [&](IdbAccess& db) {
        db.SaveGS(DbCollections::UserData, "", "LastLoginTime", now);
    });
}

void UserData::SaveLastMenuScore(int iLastMenuScore) {
    LastMenuScore = iLastMenuScore;
    if (App::CSI->SaveLastMenuScore) {
        DbWrite::Call("SaveGS", DbCollections::UserData, [&](IdbAccess& db) {
            db.SaveGS(DbCollections::UserData, "", "LastMenuScore", iLastMenuScore);
        });
    }
    if (PlayerRecordServices::PostScore) {
        // The level count comes from the signed-in record, which need not be this object; without
        // one, 0 is reported.
        const int levels = App::CurrUserData ? App::CurrUserData->TotalLevelsCompleted : 0;
        PlayerRecordServices::PostScore(iLastMenuScore, levels);
    }
}
