/*
 * Supplies the bodies of the IdbAccess operations that are not defined inline. Nearly all are
 * empty or return a fixed value, so a subclass overrides just the slots it supports.
 * ObjToGSSearchReported alone does work: it forwards to the virtual ObjToGSSearch and then answers
 * the caller's callback.
 */
#include "core/db/db_access.h"

#include "core/records/login_response.h"

// The base answers neutrally and ignores every write; see db_access.h.

std::string IdbAccess::UserId() {
    // Not an empty string, so a caller that tests the id for emptiness takes this for a real
    // player.
    return "UA";
}
void IdbAccess::SetTestingAuthentication(bool) {}
void IdbAccess::AuthUser(const std::string&, const std::string&) {}
void IdbAccess::AuthAddUser(const std::string&, const std::string&, const std::string&) {}
void IdbAccess::DeviceAuthentication(const std::string&) {}
void IdbAccess::RemoveDocsFromCollection(const std::string&, const std::string&,
                                         const std::string&) {}
void IdbAccess::RemovePlayerDocsFromCollection(const std::string&, const std::string&) {}
void IdbAccess::SaveTrackerFoundEvents(const DbObject&) {}
void IdbAccess::IncrementUserDataTotals(const DbObject&, const std::string&, const std::string&) {}
void IdbAccess::IncrementDocumentValues(const std::string&, const std::string&) {}
std::shared_ptr<LoginResponse> IdbAccess::ImportAuthenticationLoginResponse() {
    return nullptr;
}
void IdbAccess::ObjToGSSearch(const DbObject&, const std::string&, const JavaScriptOBJ*,
                              const std::string&, bool, bool) {}
void IdbAccess::ObjToGSSearchReported(const DbObject& SaveOBJ, const std::string& CollectionNameKey,
                                      const JavaScriptOBJ* SrchDoc, const std::string& PathRoot,
                                      bool InsertNewDoc, WriteDone done) {
    // Virtual dispatch: a subclass that overrides only slot 22 still gets its write made here,
    // with PlayerObject passed as false.
    ObjToGSSearch(SaveOBJ, CollectionNameKey, SrchDoc, PathRoot, InsertNewDoc, false);
    // An empty std::function throws when called, hence the test. The callback runs before this
    // method returns, and its false means "outcome unknown": the write above may still succeed.
    if (done)
        done(false, "this database does not report whether a write succeeded");
}
void IdbAccess::ObjToGS(const std::string&, const std::string&, const std::string&, bool,
                        const std::string&, const std::string&, bool, bool, const std::string&) {}
void IdbAccess::ObjToGS(const DbObject&, const std::string&, const std::string&, bool,
                        const std::string&, const std::string&, bool, bool, const std::string&) {}
void IdbAccess::ObjToGS(const JavaScriptOBJ&, const std::string&, const std::string&, bool,
                        const std::string&, const std::string&, bool, const std::string&) {}
void IdbAccess::SaveGS(const std::string&, const std::string&, const std::string&,
                       const std::string&) {}
void IdbAccess::SaveGS(const std::string&, const std::string&, const std::string&, bool) {}
void IdbAccess::SaveGS(const std::string&, const std::string&, const std::string&, float) {}
void IdbAccess::SaveGS(const std::string&, const std::string&, const std::string&,
                       engine::Clock::time_point) {}
// FinishAction is dropped uncalled, so a sign-in waiting for it goes no further; a subclass that
// signs players in has to override this.
void IdbAccess::ImportAuthenticationData(BoolStringArrDelegate, bool) {}
