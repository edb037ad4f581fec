// The import of the fetched start data into App, one section per frame.
#include "core/app/app.h"
#include "core/db/db_collections.h"
#include "core/db/javascript_obj.h"
#include "core/menu_system/menu_system.h"
#include "core/records/error_log.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "data/cloud_client/google_cloud_functions.h"
#include "data/cloud_client/text_excerpt.h"
#include "engine/core/log.h"
#include "engine/json/json.h"

#include <stdexcept>

namespace {

// Turns a read error into an exception, which ImportAuthentication catches and records under the
// name of the section.
[[noreturn]] void Unreadable(const engine::json::Error& error) {
    throw std::runtime_error(error.message);
}

// The text read as T; a fresh T when it reads as nothing ("", blanks, "null").
template <typename T>
std::shared_ptr<T> ReadOrFresh(const std::string& text) {
    auto read = engine::json::FromJson<T>(text);
    if (read.ok())
        return std::make_shared<T>(std::move(read).value());
    // Only an empty text may become a fresh object. Malformed text throws, so broken data is
    // reported and not mistaken for a player without data.
    if (read.error().kind != engine::json::Error::Kind::Empty)
        Unreadable(read.error());
    return std::make_shared<T>();
}

bool IsNothing(const std::string& text) {
    return text.empty() || text == "null";
}

// The assignment happens after the read, so text that throws leaves the previous App::CSI in
// place.
void ImportCSI(const std::string& text) {
    App::CSI = ReadOrFresh<CurrentSettings>(text);
}

void ImportUserData(const std::string& text) {
    App::CurrUserData =
        IsNothing(text) ? std::make_shared<UserData>() : ReadOrFresh<UserData>(text);
}

void ImportMenu(const std::string& text) {
    std::string error;
    auto menu = MenuSystem::ReadJson(text, &error);
    // There is no fresh fallback as in the other sections: without a menu system the import fails,
    // and ImportAuthentication clears App::MS.
    if (!menu)
        throw std::runtime_error(error.empty() ? "no menu system" : error);
    App::MS = std::move(menu);
}

void ImportLevelStates(const std::string& text) {
    // Replaced before the text is read, so the old scores are gone even if the reading then fails.
    App::UserLevelScores = std::make_shared<LevelStates>();
    if (IsNothing(text))
        return;
    // The section is a bare array while the reader takes an object, so [{...}] becomes
    // {"ARR1":[{...}]}. An empty text would give invalid JSON here, which is why it returns above.
    auto read = ImportLevelStatesobj::FromJson("{\"ARR1\":" + text + "}");
    if (!read.ok())
        Unreadable(read.error());
    App::UserLevelScores->LevelStatesList = std::move(read.value().ARR1);
}

void ImportUserSettings(const std::string& text) {
    App::US = ReadOrFresh<UserSettings>(text);
}

void ImportFileLocations(const std::string& text) {
    auto read = engine::json::FromJson<ZarvoFileLocations>(text);
    if (!read.ok()) {
        if (read.error().kind == engine::json::Error::Kind::Empty)
            return;  // nothing to change
        Unreadable(read.error());
    }
    // Relies on the Menu step having run earlier. An empty section has already returned, so it
    // passes without a menu system.
    if (!App::MS)
        throw std::runtime_error("no menu system to take the file locations");
    auto& locations = App::MS->OverrideDirLocations;
    if (!locations)
        locations = std::make_shared<ZarvoFileLocations>();
    const ZarvoFileLocations& given = read.value();
    locations->RootDir = given.RootDir;
    locations->RootDirExt = given.RootDirExt;
    // A list with fewer than two entries is ignored: with one entry the root directories above
    // change, but the old list and its dictionary stay.
    if (given.FileLocList.size() >= 2) {
        locations->FileLocList = given.FileLocList;
        locations->FileLocListDict.clear();
        locations->InitDict();
    }
}

struct ImportStep {
    const char* section;
    std::string GameSettingsResponse::*text;
    void (*apply)(const std::string&);
};

// The order counts: FileLocations writes into the menu system that Menu creates, so it must come
// after it.
constexpr ImportStep kSteps[] = {
    {"CSI", &GameSettingsResponse::CSIObj, ImportCSI},
    {"UserData", &GameSettingsResponse::UserDataObj, ImportUserData},
    {"Menu", &GameSettingsResponse::MenuObj, ImportMenu},
    {"LevelStates", &GameSettingsResponse::LevelStatesObj, ImportLevelStates},
    {"UserSettings", &GameSettingsResponse::UserSettingsObj, ImportUserSettings},
    {"FileLocations", &GameSettingsResponse::FileLocationsResponseObj, ImportFileLocations},
};

}  // namespace

void GoogleCloudFunctions::ImportAuthenticationData(BoolStringArrDelegate FinishAction, bool) {
    // Cleared first, because a section name left from an earlier run would be logged as a failure
    // of this one.
    LogImportAuthenticationErrorMsg = {};
    StartRoutine(ImportAuthentication(std::move(FinishAction)));
}

engine::Routine GoogleCloudFunctions::ImportAuthentication(BoolStringArrDelegate FinishAction) {
    // Holds its own reference, so a new fetch that resets LoadedGSR between two frames cannot take
    // the data away in the middle of the import.
    const std::shared_ptr<GameSettingsResponse> gsr = LoadedGSR;
    bool success = true;
    std::vector<std::string> failure;
    bool first = true;
    for (const ImportStep& step : kSteps) {
        // Skipped steps wait as well, so the import takes the same number of frames either way:
        // five between the six sections and one after the loop.
        if (!first)
            co_await engine::NextFrame();
        first = false;
        const bool isMenu = std::string_view(step.section) == "Menu";
        // After a failure the remaining sections are left alone, except that a failure before Menu
        // still drops the old menu system. If UserSettings fails, the menu just imported stays.
        if (!success) {
            if (isMenu)
                App::MS.reset();
            continue;
        }
        // Read outside the try block so that the handler can quote the start of it.
        const std::string text = gsr ? gsr.get()->*step.text : std::string();
        try {
            // Thrown in the first step, so a missing answer is recorded as a failure of "CSI".
            if (!gsr)
                throw std::runtime_error("no game settings were fetched");
            // The cloud says why it has no menu system to serve.
            if (isMenu && !gsr->MenuError.empty() && IsNothing(text))
                throw std::runtime_error(gsr->MenuError);
            step.apply(text);
        } catch (const std::exception& e) {
            engine::Log::Error("IEnumImportAuthentication-{} : {}", step.section, e.what());
            LogImportAuthenticationErrorMsg = {step.section, e.what(),
                                               cloud_client::FirstChars(text, 100)};
            // The caller gets section and error text only; the excerpt of the data goes into the
            // ErrorLog.
            failure = {step.section, e.what()};
            success = false;
            if (isMenu)
                App::MS.reset();
        }
    }
    co_await engine::NextFrame();

    if (GoogleCloudAuthentication::LastLoginGAD)
        GoogleCloudAuthentication::LastLoginGAD->SaveToDB();
    if (!LogImportAuthenticationErrorMsg[0].empty()) {
        const auto& msg = LogImportAuthenticationErrorMsg;
        ErrorLog("ImportAuthenticationDataError", msg[0], App::GameLogKey, msg[1] + " -- " + msg[2],
                 App::CSI->SaveImportAuthenticationDataError);
        LogImportAuthenticationErrorMsg = {};
    }
    // Runs before GSDataLoaded is updated, so a callback has to go by its own success argument.
    if (FinishAction)
        FinishAction(success, failure);
    GSDataLoaded = success;
    if (success)
        CountLogin();
}

// Called only after a successful import, when App::CSI and App::CurrUserData hold the newly
// fetched data.
void GoogleCloudFunctions::CountLogin() {
    if (!App::CSI->SaveIncrementLoginTotal)
        return;
    if (App::CurrUserData)
        App::CurrUserData->TotalLogins += 1;
    // Sends the amount to add, not the new total: a local count of 41 becomes 42 while the payload
    // carries 1.
    JavaScriptOBJ count;
    count.AddGSScrhDocfloat("TotalLogins", 1);
    IncrementDocumentValues(DbCollections::UserData, count.ReturnJson());
}
