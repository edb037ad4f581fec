/*
 * Reads a record into the screen's text fields, where it can be edited, and writes it back; it
 * also acts on a player's account by uid. Reading runs in two halves: GetRecordfromDB sends the
 * query, and its callback hands the JSON to GotJSONfromDB. CheckSettings stands before both
 * reading and saving, while the two uid methods test the uid's length instead.
 */
#include "publishing/admin_db_update.h"

#include "core/app/app.h"
#include "core/db/db_access.h"
#include "core/db/javascript_obj.h"
#include "data/cloud_client/google_cloud_functions.h"
#include "engine/core/log.h"
#include "engine/json/to_json.h"
#include "publishing/admin_screen.h"

#include <nlohmann/json.hpp>

#include <algorithm>

void AdminDBUpdate::Start() {
    if (!GCF)
        GCF = GoogleCloudFunctions::instance;
    if (App::CSI)
        engine::Log::Info("{}", engine::json::ToJson(*App::CSI, true));
}

// The tests stop at the first failure, so the log names one reason. Reading passes true, since the
// JSON field is about to be filled and may still be empty.
bool AdminDBUpdate::CheckSettings(bool ignorejson) {
    AdminScreen* screen = AS.get();
    if (!screen)
        return false;
    const std::string key = screen->Text("DBUpdKeyValue");
    if (key.empty() || key.find(' ') != std::string::npos) {
        engine::Log::Error("KEY value incorrect");
        return false;
    }
    if (!ignorejson) {
        const std::string text = screen->Text("DBUpdJson");
        if (text.empty()) {
            engine::Log::Error("jsonString incorrect");
            return false;
        }
        // With false as the last argument the parser returns a discarded value on bad text instead
        // of throwing. Arrays and bare values parse too, hence the object test.
        const auto parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            engine::Log::Error("jsonString no parsey");
            return false;
        }
    }
    const std::string collection = screen->Text("DBUpdCollectionName");
    const auto& user = App::UserCollList;
    const auto& system = App::SystemCollList;
    if (std::find(user.begin(), user.end(), collection) == user.end() &&
        std::find(system.begin(), system.end(), collection) == system.end()) {
        engine::Log::Error("CollectionName not existy in list");
        return false;
    }
    return true;
}

void AdminDBUpdate::GetRecordfromDB() {
    AdminScreen* screen = AS.get();
    GoogleCloudFunctions* gcf = GCF.get();
    if (!screen || !gcf || !CheckSettings(true))
        return;
    JavaScriptOBJ search("KEY", screen->Text("DBUpdKeyValue"));
    engine::Ref<AdminDBUpdate> self(this);
    gcf->getJsonDocs(screen->Text("DBUpdCollectionName"), "", 1, &search,
                     [self](const std::string& json) {
                         if (auto* editor = self.get())
                             editor->GotJSONfromDB(json);
                     });
}

void AdminDBUpdate::GotJSONfromDB(const std::string& json) {
    engine::Log::Info("GotJSONfromDB");
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    // An answer that doesn't parse leaves the JSON field as it was.
    if (parsed.is_discarded())
        return;
    if (AdminScreen* screen = AS.get())
        screen->SetText("DBUpdJson", parsed.dump(2));
}

void AdminDBUpdate::SaveRecordtoDB() {
    AdminScreen* screen = AS.get();
    IdbAccess* db = App::dbAccess();
    if (!screen || !db || !CheckSettings(false))
        return;
    db->ObjToGS(screen->Text("DBUpdJson"), screen->Text("DBUpdCollectionName"), "", false, "", "",
                false, !screen->On("DBUpdOverwite"), screen->Text("DBUpdKeyValue"));
}

void AdminDBUpdate::DeleteFirebaseAccount() {
    GoogleCloudFunctions* gcf = GCF.get();
    const std::string uid = UID_IF ? UID_IF->text() : "";
    // A uid of 20 characters or fewer stops the deletion, and so does the empty one of a missing
    // field; 21 pass.
    if (!gcf || uid.size() <= 20)
        return;
    engine::Log::Info("DeleteFirebaseAccount {}", uid);
    gcf->CompletelyDeletFirebaseUser(uid);
}

void AdminDBUpdate::GrantSetupAccess() {
    IdbAccess* db = App::dbAccess();
    const std::string uid = UID_IF ? UID_IF->text() : "";
    if (!db || uid.size() <= 20)
        return;
    JavaScriptOBJ grant;
    grant.AddGSScrhDocBool("AllowSetupAccess", true);
    engine::Log::Info("GrantSetupAccess {}", uid);
    // The eighth argument is the one SaveRecordtoDB fills from DBUpdOverwite: true merges, so the
    // record's other fields stay.
    db->ObjToGS(grant.ReturnJson(), "UserSettings", "", false, "", "", false, true, uid);
}
