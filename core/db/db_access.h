#pragma once
// The one interface through which every subsystem saves the player's data and logs, reads
// data back and drives sign-in. Implementations (the cloud-function client, the local
// store) override what they support; the base does nothing and answers neutrally, so a
// missing implementation never breaks a caller.
//
// Every operation is called on the main thread and returns at once. Writes are
// fire-and-forget: an implementation copies what it needs before returning, and reports a
// failure itself (log line and an ErrorLog record, never for writes to "ErrorLog"), never
// by throwing. Reads call their callback only on success.
//
// The virtual operations are declared in their fixed slot order (1 to 33). The few
// non-virtual overloads only route argument types that C++ would otherwise send to the
// wrong slot. An implementation that overrides one overload of ObjToGS or SaveGS should add
// `using IdbAccess::ObjToGS; using IdbAccess::SaveGS;` so the others stay visible.
#include "core/db/db_object.h"
#include "core/services/delegates.h"
#include "engine/core/behaviour.h"
#include "engine/core/clock.h"

#include <functional>
#include <memory>
#include <string>

class JavaScriptOBJ;
struct LoginResponse;

// Which implementation a database component is; stored as an integer.
enum class DBAccessType { Firestore = 0, Dual = 1, Web = 2 };

class IdbAccess : public engine::Behaviour {
  public:
    // Set by an implementation when it wakes (the cloud client Firestore, the local store
    // Web); informational only.
    DBAccessType CurrentDBType = DBAccessType::Firestore;

    // 1. The signed-in player's id; "UA" when nobody is signed in.
    virtual std::string UserId();
    // 2, 3. Remove the e-mail or Google sign-in from the account.
    virtual void UnlinkEmail() {}
    virtual void UnlinkGoogle() {}
    // 4. The sign-in sequence clears it before it starts a sign-in.
    virtual void SetTestingAuthentication(bool NewVal);
    // 5. Signed in through the local device path.
    virtual bool DeviceConnected() { return false; }
    // 6. Signed in to the database; event and action logs are written only while true.
    virtual bool DBConnected() { return false; }
    // 7. A sign-in is in progress.
    virtual bool GetTestingAuthentication() { return false; }
    // 8. Starts a Google sign-in.
    virtual void AuthGoogleUser() {}
    // 9. Signs in with an e-mail account.
    virtual void AuthUser(const std::string& UserName, const std::string& Password);
    // 10. Creates an e-mail account, or signs in when it exists.
    virtual void AuthAddUser(const std::string& UserName, const std::string& Password,
                             const std::string& DisplayName);
    // 11. Signs in with the device account ("DEVICE").
    virtual void DeviceAuthentication(const std::string& DisplayName);
    // 12. Deletes the documents whose field SrchKey equals SrchValue.
    virtual void RemoveDocsFromCollection(const std::string& CollectionNameKey,
                                          const std::string& SrchKey, const std::string& SrchValue);
    // 13. Deletes the signed-in player's documents of a collection.
    virtual void RemovePlayerDocsFromCollection(const std::string& CollectionNameKey,
                                                const std::string& PathRoot);
    // 14. Appends the found-difference events of a played level (a TrackerFoundEventList).
    virtual void SaveTrackerFoundEvents(const DbObject& SaveOBJ);
    // 15. Adds the numeric fields of the object to the player's running totals.
    virtual void IncrementUserDataTotals(const DbObject& SaveOBJ, const std::string& SceneCode,
                                         const std::string& LevelCode);
    // 16. Adds the numeric values of a flat JSON object to the player's document.
    virtual void IncrementDocumentValues(const std::string& CollectionNameKey,
                                         const std::string& JSON);
    // 17. Cloud calls since the last ResetCommsCount.
    virtual int CommsCount() { return 0; }
    // 18. Failed sign-ins.
    virtual int FailedLoginCount() { return 0; }
    // 19. Clears the sign-in state.
    virtual void Reset() {}
    // 20. Called right after CommsCount has been copied.
    virtual void ResetCommsCount() {}
    // 21. The server's instruction after sign-in; null when there is none.
    virtual std::shared_ptr<LoginResponse> ImportAuthenticationLoginResponse();

    // The write arguments of slots 22 to 30:
    //   CollectionNameKey  the collection;
    //   PathRoot           where in the player's document ("" the document, "UA", "States.X");
    //   InsertNewDoc       a new document per record (logs) instead of the player's one;
    //   SrchKey/SrchValue  select the target document by a field value (SrchDoc: several);
    //   PlayerObject       carried through, used by no implementation;
    //   MergeDoc           merge into an existing document instead of replacing it;
    //   CollectionIndex    names the target document directly; "" otherwise.

    // 22. Writes an object into the document that SrchDoc selects (SrchDoc may be null).
    virtual void ObjToGSSearch(const DbObject& SaveOBJ, const std::string& CollectionNameKey,
                               const JavaScriptOBJ* SrchDoc, const std::string& PathRoot,
                               bool InsertNewDoc, bool PlayerObject);
    // 23. Writes a JSON text (data-explorer and database tools).
    virtual void ObjToGS(const std::string& SaveOBJJSon, const std::string& CollectionNameKey,
                         const std::string& PathRoot, bool InsertNewDoc, const std::string& SrchKey,
                         const std::string& SrchValue, bool PlayerObject, bool MergeDoc,
                         const std::string& CollectionIndex);
    // 24. Writes a record: the form every record class uses.
    virtual void ObjToGS(const DbObject& SaveOBJ, const std::string& CollectionNameKey,
                         const std::string& PathRoot, bool InsertNewDoc, const std::string& SrchKey,
                         const std::string& SrchValue, bool PlayerObject, bool MergeDoc,
                         const std::string& CollectionIndex);
    // 25. Writes a key/value document.
    virtual void ObjToGS(const JavaScriptOBJ& SaveOBJ, const std::string& CollectionNameKey,
                         const std::string& PathRoot, bool InsertNewDoc, const std::string& SrchKey,
                         const std::string& SrchValue, bool PlayerObject,
                         const std::string& CollectionIndex);
    // 26. Ends a group of writes.
    virtual void SaveCommit() {}
    // 27 to 30. Set one field of the player's document: text, bool, number, date (the date
    // written as "yyyy-MM-ddTHH:mm:ssZ").
    virtual void SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                        const std::string& AttribName, const std::string& AttribValue);
    virtual void SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                        const std::string& AttribName, bool AttribValue);
    virtual void SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                        const std::string& AttribName, float AttribValue);
    virtual void SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                        const std::string& AttribName, engine::Clock::time_point AttribValue);
    // 31. Loads the data fetched at sign-in into the game-wide state, then calls
    // FinishAction(success, messages); the sign-in continues only from that call.
    virtual void ImportAuthenticationData(BoolStringArrDelegate FinishAction, bool UseMultithread);
    // 32. The database can be used (the sign-in polls it before signing in).
    virtual bool IsDBAvailable() { return false; }

    // 33. The write of 22, with its outcome: `done(ok, error)` runs on the main thread once
    // the write has ended (the publishing tools move an uploaded file away only after its
    // upload succeeded). An implementation that cannot tell reports a failure saying so;
    // when the database goes first, `done` may never run.
    using WriteDone = std::function<void(bool ok, const std::string& error)>;
    virtual void ObjToGSSearchReported(const DbObject& SaveOBJ,
                                       const std::string& CollectionNameKey,
                                       const JavaScriptOBJ* SrchDoc, const std::string& PathRoot,
                                       bool InsertNewDoc, WriteDone done);

    // A literal text goes to the text form (a pointer would otherwise pick the bool form);
    // an integer goes to the number form (it would otherwise be ambiguous).
    void SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                const std::string& AttribName, const char* AttribValue) {
        SaveGS(CollectionNameKey, PathRoot, AttribName, std::string(AttribValue));
    }
    void SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                const std::string& AttribName, int AttribValue) {
        SaveGS(CollectionNameKey, PathRoot, AttribName, static_cast<float>(AttribValue));
    }
};
