#pragma once
// The database the game uses: every IdbAccess operation becomes one call of a named cloud
// function with a key/value payload; sign-in operations go to GoogleCloudAuthentication.
// After a sign-in it fetches the player's start data (settings, menu system, player data,
// level states, the server's login instruction) and imports it into App, one section per
// frame.
//
// Calls are fire-and-forget: each runs as its own routine on this component, waits frame by
// frame for its answer, logs the outcome and, on failure, writes a "DBError" ErrorLog (never
// for writes to "ErrorLog" itself, so a failing log write cannot repeat). Nothing reaches
// the caller: reads call back only on success. Payloads never carry the player's id: the
// cloud functions take the caller from its sign-in.
//
// A scene component: the first to wake becomes `instance`, App::dbAccess() and survives
// scene loads; a later one destroys its own object.
#include "core/db/db_access.h"
#include "core/records/login_response.h"
#include "data/cloud_client/cloud_platform.h"
#include "data/cloud_client/game_settings_response.h"
#include "engine/cloud/functions.h"
#include "engine/core/class_state.h"

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class GoogleCloudFunctions : public IdbAccess {
  public:
    using IdbAccess::ObjToGS;
    using IdbAccess::SaveGS;
    using GameSettingsResponse = ::GameSettingsResponse;
    using LoginData = ::LoginData;

    static inline engine::Ref<GoogleCloudFunctions> instance = engine::ClassWide(instance);
    // The platform's callable functions; absent until InitializeFirebase.
    static inline std::shared_ptr<engine::cloud::Functions> functions =
        engine::ClassWide(functions);
    static inline bool Initialised = engine::ClassWide(Initialised, false);
    static inline bool CheckingDependencies = engine::ClassWide(CheckingDependencies, false);
    static inline CloudDependencyStatus dependencyStatus =
        engine::ClassWide(dependencyStatus, CloudDependencyStatus::UnavailableOther);
    // Calls that went out since the last reset.
    static inline int GSComCount = engine::ClassWide(GSComCount, 0);
    // The last game-settings answer; cleared when a fetch starts or its reading fails.
    static inline std::shared_ptr<GameSettingsResponse> LoadedGSR = engine::ClassWide(LoadedGSR);
    // The last import failure: section name, error text, the section's first 100 characters.
    static inline std::array<std::string, 3> LogImportAuthenticationErrorMsg =
        engine::ClassWide(LogImportAuthenticationErrorMsg);
    // The outcome of the last import (App::GSDataLoaded of the sign-in sequence).
    static inline bool GSDataLoaded = engine::ClassWide(GSDataLoaded, false);

    // A login instruction that replaces the server's (set by the authentication).
    std::shared_ptr<LoginResponse> OverRideLoginRepsonse;

    void Awake() override;
    void OnDestroy() override;

    // Sign-in and state (GoogleCloudAuthentication).
    std::string UserId() override;
    void UnlinkEmail() override;
    void UnlinkGoogle() override;
    void SetTestingAuthentication(bool NewVal) override;
    bool GetTestingAuthentication() override;
    bool DeviceConnected() override;
    bool DBConnected() override;
    bool IsDBAvailable() override;
    void AuthGoogleUser() override;
    void AuthUser(const std::string& UserName, const std::string& Password) override;
    void AuthAddUser(const std::string& UserName, const std::string& Password,
                     const std::string& DisplayName) override;
    void DeviceAuthentication(const std::string& DisplayName) override;
    void Reset() override;
    int FailedLoginCount() override;
    int CommsCount() override { return GSComCount; }
    void ResetCommsCount() override { GSComCount = 0; }
    // Cloud writes are immediate.
    void SaveCommit() override {}

    // Writes ("SaveJSONDoc" and the others); see the payloads in cloud_payloads.h.
    void ObjToGSSearch(const DbObject& SaveOBJ, const std::string& CollectionNameKey,
                       const JavaScriptOBJ* SrchDoc, const std::string& PathRoot, bool InsertNewDoc,
                       bool PlayerObject) override;
    void ObjToGSSearchReported(const DbObject& SaveOBJ, const std::string& CollectionNameKey,
                               const JavaScriptOBJ* SrchDoc, const std::string& PathRoot,
                               bool InsertNewDoc, WriteDone done) override;
    void ObjToGS(const std::string& SaveOBJJSon, const std::string& CollectionNameKey,
                 const std::string& PathRoot, bool InsertNewDoc, const std::string& SrchKey,
                 const std::string& SrchValue, bool PlayerObject, bool MergeDoc,
                 const std::string& CollectionIndex) override;
    void ObjToGS(const DbObject& SaveOBJ, const std::string& CollectionNameKey,
                 const std::string& PathRoot, bool InsertNewDoc, const std::string& SrchKey,
                 const std::string& SrchValue, bool PlayerObject, bool MergeDoc,
                 const std::string& CollectionIndex) override;
    void ObjToGS(const JavaScriptOBJ& SaveOBJ, const std::string& CollectionNameKey,
                 const std::string& PathRoot, bool InsertNewDoc, const std::string& SrchKey,
                 const std::string& SrchValue, bool PlayerObject,
                 const std::string& CollectionIndex) override;
    void SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                const std::string& AttribName, const std::string& AttribValue) override;
    void SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                const std::string& AttribName, bool AttribValue) override;
    void SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                const std::string& AttribName, float AttribValue) override;
    void SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                const std::string& AttribName, engine::Clock::time_point AttribValue) override;
    void IncrementDocumentValues(const std::string& CollectionNameKey,
                                 const std::string& JSON) override;
    void IncrementUserDataTotals(const DbObject& SaveOBJ, const std::string& SceneCode,
                                 const std::string& LevelCode) override;
    void SaveTrackerFoundEvents(const DbObject& SaveOBJ) override;
    void RemoveDocsFromCollection(const std::string& CollectionNameKey, const std::string& SrchKey,
                                  const std::string& SrchValue) override;
    void RemovePlayerDocsFromCollection(const std::string& CollectionNameKey,
                                        const std::string& PathRoot) override;

    // Reads and services of the data tools; ResultProcess gets the reply's "Results" text
    // on success only.
    void getJsonDocs(const std::string& CollectionNameKey, const std::string& SortFld,
                     int MaxRecords, const JavaScriptOBJ* SrchDoc, JSONStrDelegate ResultProcess);
    void getUserLevelStates(const std::string& UID, JSONStrDelegate ResultProcess);
    void CompletelyDeletFirebaseUser(const std::string& UID);

    // The start-data fetch after a successful sign-in; it ends the sign-in through
    // GoogleCloudAuthentication::ConnectSuccessFinish(false) or ConnectFail().
    void startGetGameSettings();
    // The override when set, else the fetched answer's instruction, else a default one;
    // an action 0 is returned as 1 (import the data).
    std::shared_ptr<LoginResponse> ImportAuthenticationLoginResponse() override;
    // Imports the fetched sections into App, one per frame, then calls
    // FinishAction(success, {}). UseMultithread is ignored.
    void ImportAuthenticationData(BoolStringArrDelegate FinishAction, bool UseMultithread) override;

    // The platform's dependency check, once; on success InitializeFirebase.
    static void Initialize();
    // Takes the platform's callable functions; calls go out from now on.
    static void InitializeFirebase();
    static void DebugLog(const std::string& text);

    // Call routines still waiting for their answer (tests and shutdown wait on it).
    static int PendingCalls() { return pendingCalls; }

  private:
    // One call: what to send, and what to do with the answer.
    struct CloudCall {
        std::string function;
        nlohmann::json payload;
        // Logs a failure; returns the ErrorLog's EventType and EventDesc, none for no record.
        std::function<std::optional<std::pair<std::string, std::string>>(const std::string&)>
            failed;
        // Logs a success or hands the reply on.
        std::function<void(const nlohmann::json& reply)> succeeded;
    };
    void StartCall(CloudCall call);
    engine::Routine RunCall(CloudCall call);
    // `done`, when given, hears the outcome (also "not connected").
    void SaveJSONDoc(nlohmann::json payload, WriteDone done = {});
    void IncrementValues(const std::string& CollectionNameKey, const std::string& JSON);

    engine::Routine GetGameSettings();
    engine::Routine ImportAuthentication(BoolStringArrDelegate FinishAction);
    // Adds one to the player's login total when the settings allow.
    void CountLogin();

    static inline int pendingCalls = engine::ClassWide(pendingCalls, 0);
    // Counts a call as waiting while it lives, also when its routine is cut short.
    struct PendingCall {
        PendingCall() { ++pendingCalls; }
        ~PendingCall() { --pendingCalls; }
        PendingCall(const PendingCall&) = delete;
        PendingCall& operator=(const PendingCall&) = delete;
    };
};
