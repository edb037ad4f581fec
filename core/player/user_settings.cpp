/*
 * Runs the hint allowance and its refill, and moves settings between this object, the UserSettings
 * document and the device's Prefs. TimeTillMoreHints calls UpdateUserHints, which calls
 * SetDailyHints when a refill is due. SetDailyHints and UpdateHints write their hint fields,
 * SaveToGSNO the whole record. Amounts and interval come from App::CSI, which must be set before a
 * UserSettings is constructed.
 */
#include "core/player/user_settings.h"

#include "core/app/app.h"
#include "core/db/db_access.h"
#include "core/db/db_collections.h"
#include "core/db/javascript_obj.h"
#include "core/records/db_write.h"
#include "core/services/player_record_services.h"
#include "core/zrf/zrf_dates.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/prefs/prefs.h"

UserSettings::UserSettings() : HintsLefts(App::CSI->InitHints) {}

engine::Clock::time_point UserSettings::LastHintUpdateDT() {
    // Gives StringToDate a date to parse instead of an empty text. The change stays in memory;
    // nothing is saved here.
    if (LastHintUpdate.empty())
        LastHintUpdateDT(engine::Clock::Now() - std::chrono::milliseconds(1));
    return ZRF::X::StringToDate(LastHintUpdate);
}

void UserSettings::LastHintUpdateDT(engine::Clock::time_point dt) {
    LastHintUpdate = ZRF::X::DateToString(dt);
}

void UserSettings::UpdateUserHints() {
    // SetDailyHints also sets the date to now, so with a positive interval the test below does not
    // refill a second time in the same call.
    if (LastHintUpdate.empty())
        SetDailyHints(App::CSI->InitHints);
    // A period of 3600 seconds makes count() fractional hours: 90 minutes is 1.5.
    const std::chrono::duration<double, std::ratio<3600>> hours =
        engine::Clock::Now() - LastHintUpdateDT();
    // With an interval of 24 and DailyHints 10, a player holding 3 after 25 hours gets 10. One
    // holding 12 keeps 12 and the old date, so the first call after dropping below 10 refills at
    // once.
    if (hours.count() > App::CSI->HintUpdateInterval && HintsLefts < App::CSI->DailyHints)
        SetDailyHints(App::CSI->DailyHints);
}

void UserSettings::SetDailyHints(int value) {
    HintsLefts = value;
    LastHintUpdateDT(engine::Clock::Now());
    // Amount and date travel in one document, so a single call writes both.
    JavaScriptOBJ doc;
    doc.AddGSScrhDocStr("LastHintUpdate", LastHintUpdate);
    doc.AddGSScrhDocfloat("HintsLefts", static_cast<float>(HintsLefts));
    DbWrite::Call("ObjToGS", DbCollections::UserSettings, [&](IdbAccess& db) {
        db.ObjToGS(doc, DbCollections::UserSettings, "", false, "", "", true, "");
    });
}

engine::Clock::time_point::duration UserSettings::TimeTillMoreHints() {
    UpdateUserHints();
    // With an interval of 24 hours, a refill 20 hours ago gives 4 hours. One 30 hours ago gives
    // minus 6 when the player held enough hints to be passed over.
    return LastHintUpdateDT() + std::chrono::hours(App::CSI->HintUpdateInterval) -
           engine::Clock::Now();
}

void UserSettings::UpdateHints(int increment) {
    // The sum is not limited at either end, and the refill date stays, so spending hints does not
    // postpone the next refill.
    HintsLefts += increment;
    const int hints = HintsLefts;
    DbWrite::Call("SaveGS", DbCollections::UserSettings, [&](IdbAccess& db) {
        db.SaveGS(DbCollections::UserSettings, "", "HintsLefts", hints);
    });
}

void UserSettings::SaveToGSNO() const {
    DbWrite::ObjToGS(*this, DbCollections::UserSettings, "", false, "", "", true, true, "");
}

std::string UserSettings::PrefSettingsName(const std::string& OverRideName) const {
    std::string user = OverRideName.empty() ? App::UserName : OverRideName;
    if (user.empty())
        user = "DEVICE";
    return user + PrefSettingName;
}

void UserSettings::LoadFromPrefs(const std::string& OverRideName) {
    const std::string key = PrefSettingsName(OverRideName);
    if (engine::Prefs::HasKey(key)) {
        if (auto error = engine::json::FromJsonOverwrite(engine::Prefs::GetString(key), *this))
            engine::Log::Warning("Settings under {} unreadable: {}", key, error.message);
    }
    // Runs even when the key is missing or its JSON is unreadable, so the sound hook still
    // receives the current settings.
    SetSystemWithSettings();
}

void UserSettings::SetSystemWithSettings() const {
    if (PlayerRecordServices::ApplySoundSettings)
        PlayerRecordServices::ApplySoundSettings(SS);
}

UserChoices_audit::UserChoices_audit(const UserChoices& _Orig, const UserChoices& _New)
    : Orig(_Orig), New(_New) {
    // Both choices are already set by the initialiser list, so the document written here is
    // complete.
    if (App::CSI->SaveUserChoices_audit)
        DbWrite::NewDocument(*this, DbCollections::UserChoices_audit);
}
