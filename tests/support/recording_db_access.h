#pragma once
// A database for tests that keeps every call made to it, with all its arguments, and
// answers the questions with values the test sets. Tests assert exactly what a record
// wrote, where (collection, path) and with which flags:
//
//   RecordingDbAccess db;
//   db.Register();                        // App::dbAccess() is db until db is destroyed
//   db.answers.DBConnected = true;
//   ... code under test ...
//   auto w = db.WritesTo("EventLog");
//   ASSERT_EQ(w.size(), 1u);
//   EXPECT_TRUE(w[0].InsertNewDoc);
//   EXPECT_EQ(w[0].Object["EventName"], "Game");
#include "core/db/db_access.h"
#include "core/db/javascript_obj.h"
#include "core/records/login_response.h"
#include "engine/core/clock.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One call, as it arrived. Fields the operation does not take keep their defaults.
struct DbCall {
    int Slot = 0;    // 1 to 32, the interface's slot
    std::string Op;  // the operation's name ("ObjToGS", "SaveGS", "DBConnected", ...)

    std::string CollectionNameKey, PathRoot, SrchKey, SrchValue, CollectionIndex;
    bool InsertNewDoc = false, PlayerObject = false, MergeDoc = false;
    // The record of the object forms (slots 14, 15, 22, 24).
    nlohmann::ordered_json Object;
    // The JSON text of slots 16 and 23.
    std::string Json;
    // The key/value document of slot 25, or the search document of slot 22 when given.
    std::optional<JavaScriptOBJ> Doc;
    // SaveGS (slots 27 to 30).
    std::string AttribName;
    std::variant<std::monostate, std::string, bool, float, engine::Clock::time_point> AttribValue;
    // Sign-in (slots 9 to 11).
    std::string UserName, Password, DisplayName;
    // SetTestingAuthentication's NewVal, ImportAuthenticationData's UseMultithread.
    bool Flag = false;
    // IncrementUserDataTotals.
    std::string SceneCode, LevelCode;
    BoolStringArrDelegate FinishAction;
};
// For test failure messages; the password is masked.
void PrintTo(const DbCall& call, std::ostream* os);

class RecordingDbAccess : public IdbAccess {
  public:
    using IdbAccess::ObjToGS;
    using IdbAccess::SaveGS;

    // What the questions answer.
    struct Answers {
        std::string UserId = "UA";
        bool DeviceConnected = false;
        bool DBConnected = false;
        bool TestingAuthentication = false;
        bool DBAvailable = false;
        int CommsCount = 0;
        int FailedLoginCount = 0;
        std::shared_ptr<::LoginResponse> Response;
    } answers;

    // Runs after each call is recorded: a test can make a call fail (throw) or re-enter.
    std::function<void(const DbCall&)> OnCall;

    ~RecordingDbAccess() override;
    // Becomes App::dbAccess() until destroyed.
    void Register();

    const std::vector<DbCall>& Calls() const { return calls_; }
    std::vector<DbCall> CallsTo(std::string_view op) const;
    // Calls that change stored data (slots 12 to 16 and 22 to 30), in order.
    std::vector<DbCall> Writes() const;
    std::vector<DbCall> WritesTo(std::string_view collection) const;
    static bool IsWrite(int slot);
    void Clear() { calls_.clear(); }

    std::string UserId() override;
    void UnlinkEmail() override;
    void UnlinkGoogle() override;
    void SetTestingAuthentication(bool NewVal) override;
    bool DeviceConnected() override;
    bool DBConnected() override;
    bool GetTestingAuthentication() override;
    void AuthGoogleUser() override;
    void AuthUser(const std::string& UserName, const std::string& Password) override;
    void AuthAddUser(const std::string& UserName, const std::string& Password,
                     const std::string& DisplayName) override;
    void DeviceAuthentication(const std::string& DisplayName) override;
    void RemoveDocsFromCollection(const std::string& CollectionNameKey, const std::string& SrchKey,
                                  const std::string& SrchValue) override;
    void RemovePlayerDocsFromCollection(const std::string& CollectionNameKey,
                                        const std::string& PathRoot) override;
    void SaveTrackerFoundEvents(const DbObject& SaveOBJ) override;
    void IncrementUserDataTotals(const DbObject& SaveOBJ, const std::string& SceneCode,
                                 const std::string& LevelCode) override;
    void IncrementDocumentValues(const std::string& CollectionNameKey,
                                 const std::string& JSON) override;
    int CommsCount() override;
    int FailedLoginCount() override;
    void Reset() override;
    void ResetCommsCount() override;
    std::shared_ptr<LoginResponse> ImportAuthenticationLoginResponse() override;
    void ObjToGSSearch(const DbObject& SaveOBJ, const std::string& CollectionNameKey,
                       const JavaScriptOBJ* SrchDoc, const std::string& PathRoot, bool InsertNewDoc,
                       bool PlayerObject) override;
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
    void SaveCommit() override;
    void SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                const std::string& AttribName, const std::string& AttribValue) override;
    void SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                const std::string& AttribName, bool AttribValue) override;
    void SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                const std::string& AttribName, float AttribValue) override;
    void SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                const std::string& AttribName, engine::Clock::time_point AttribValue) override;
    void ImportAuthenticationData(BoolStringArrDelegate FinishAction, bool UseMultithread) override;
    bool IsDBAvailable() override;

  private:
    static DbCall Make(int slot, std::string op);
    // Keeps the call, then runs OnCall with it.
    void Record(DbCall call);
    std::vector<DbCall> calls_;
};
