/*
 * Stands in for the app's database access: each call is kept as a DbCall, and a method that
 * returns something answers from the preset values in answers. A method builds its record with
 * Make or SaveGSCall, fills in the arguments it was given, and hands it to Record, which stores it
 * and then calls the OnCall hook. Slot numbers tell overloads of one name apart, and IsWrite
 * decides by slot alone what counts as a write. Register places the object behind App::dbAccess(),
 * and the destructor takes it out again.
 */
#include "tests/support/recording_db_access.h"

#include "core/app/app.h"
#include "core/zrf/zrf_dates.h"

#include <ostream>
#include <utility>

namespace {

// std::visit needs an overload for each type the value can hold. The empty state prints nothing,
// so a call without an attribute value leaves no trace in the line. Strings are quoted, which
// keeps the text "true" apart from the bool.
struct AttribPrinter {
    std::ostream& os;
    void operator()(std::monostate) const {}
    void operator()(const std::string& v) const { os << " value=\"" << v << '"'; }
    void operator()(bool v) const { os << " value=" << (v ? "true" : "false"); }
    void operator()(float v) const { os << " value=" << v; }
    void operator()(engine::Clock::time_point v) const {
        os << " value=" << ZRF::X::DateToString(v);
    }
};

}  // namespace

// GoogleTest finds this function by argument lookup and uses it to show a call in failure
// messages. The line starts with name and slot, such as ObjToGS#24, and empty fields are left out.
// The insert, merge and player flags are printed for every call, also for one that has no such
// argument. SceneCode, LevelCode, DisplayName and Flag are not printed.
void PrintTo(const DbCall& c, std::ostream* os) {
    *os << c.Op << "#" << c.Slot;
    if (!c.CollectionNameKey.empty())
        *os << " coll=" << c.CollectionNameKey;
    if (!c.PathRoot.empty())
        *os << " path=" << c.PathRoot;
    *os << " insert=" << c.InsertNewDoc << " merge=" << c.MergeDoc << " player=" << c.PlayerObject;
    if (!c.SrchKey.empty())
        *os << " srch=" << c.SrchKey << ":" << c.SrchValue;
    if (!c.CollectionIndex.empty())
        *os << " index=" << c.CollectionIndex;
    if (!c.Object.is_null())
        *os << " obj=" << c.Object.dump();
    if (!c.Json.empty())
        *os << " json=" << c.Json;
    if (c.Doc)
        *os << " doc=" << c.Doc->ReturnJson();
    if (!c.AttribName.empty())
        *os << " attrib=" << c.AttribName;
    std::visit(AttribPrinter{*os}, c.AttribValue);
    if (!c.UserName.empty())
        *os << " user=" << c.UserName;
    // Masked, so the failure output shows that a password was given without showing it; the record
    // itself keeps the text for comparison.
    if (!c.Password.empty())
        *os << " password=***";
}

// Clears the registration only if this object still holds it, so a later registered one stays in
// place. Without this the app would keep a pointer to a destroyed object.
RecordingDbAccess::~RecordingDbAccess() {
    if (App::dbAccess() == this)
        App::RegisterDbAccess(nullptr);
}

// Hands over a plain pointer and no ownership: the object has to live for as long as the app may
// call it.
void RecordingDbAccess::Register() {
    App::RegisterDbAccess(this);
}

// Returns copies in call order. The match is by name, so "ObjToGS" gathers its three overloads and
// "SaveGS" its four; Slot tells them apart.
std::vector<DbCall> RecordingDbAccess::CallsTo(std::string_view op) const {
    std::vector<DbCall> out;
    for (const auto& c : calls_)
        if (c.Op == op)
            out.push_back(c);
    return out;
}

// Slots 12 to 16 remove, record events or increment, and 22 to 30 save. The gap from 17 to 21
// holds the counters, the resets and the login response. For example 26, SaveCommit, is a write
// and 31 is not. A method given another slot number has to be matched here.
bool RecordingDbAccess::IsWrite(int slot) {
    return (slot >= 12 && slot <= 16) || (slot >= 22 && slot <= 30);
}

std::vector<DbCall> RecordingDbAccess::Writes() const {
    std::vector<DbCall> out;
    for (const auto& c : calls_)
        if (IsWrite(c.Slot))
            out.push_back(c);
    return out;
}

// Writes that take no collection name, such as SaveCommit, SaveTrackerFoundEvents and
// IncrementUserDataTotals, are not found by any name; Writes() does include them.
std::vector<DbCall> RecordingDbAccess::WritesTo(std::string_view collection) const {
    std::vector<DbCall> out;
    for (const auto& c : calls_)
        if (IsWrite(c.Slot) && c.CollectionNameKey == collection)
            out.push_back(c);
    return out;
}

// Sets only the slot and name; the fields the caller does not fill keep their defaults.
DbCall RecordingDbAccess::Make(int slot, std::string op) {
    DbCall c;
    c.Slot = slot;
    c.Op = std::move(op);
    return c;
}

// The call is stored before the hook runs, so a hook that looks at the recorded calls already
// finds it. The hook gets the local copy, which stays valid even if it makes further calls and
// calls_ has to grow.
void RecordingDbAccess::Record(DbCall call) {
    calls_.push_back(call);
    if (OnCall)
        OnCall(call);
}

// Plain queries are recorded as well, so a test that counts all calls has to expect them.
std::string RecordingDbAccess::UserId() {
    Record(Make(1, "UserId"));
    return answers.UserId;
}

void RecordingDbAccess::UnlinkEmail() {
    Record(Make(2, "UnlinkEmail"));
}

void RecordingDbAccess::UnlinkGoogle() {
    Record(Make(3, "UnlinkGoogle"));
}

// Only notes the wish. GetTestingAuthentication goes on returning the preset answer until the test
// changes it.
void RecordingDbAccess::SetTestingAuthentication(bool NewVal) {
    auto c = Make(4, "SetTestingAuthentication");
    c.Flag = NewVal;
    Record(std::move(c));
}

bool RecordingDbAccess::DeviceConnected() {
    Record(Make(5, "DeviceConnected"));
    return answers.DeviceConnected;
}

bool RecordingDbAccess::DBConnected() {
    Record(Make(6, "DBConnected"));
    return answers.DBConnected;
}

bool RecordingDbAccess::GetTestingAuthentication() {
    Record(Make(7, "GetTestingAuthentication"));
    return answers.TestingAuthentication;
}

void RecordingDbAccess::AuthGoogleUser() {
    Record(Make(8, "AuthGoogleUser"));
}

void RecordingDbAccess::AuthUser(const std::string& UserName, const std::string& Password) {
    auto c = Make(9, "AuthUser");
    c.UserName = UserName;
    c.Password = Password;
    Record(std::move(c));
}

void RecordingDbAccess::AuthAddUser(const std::string& UserName, const std::string& Password,
                                    const std::string& DisplayName) {
    auto c = Make(10, "AuthAddUser");
    c.UserName = UserName;
    c.Password = Password;
    c.DisplayName = DisplayName;
    Record(std::move(c));
}

void RecordingDbAccess::DeviceAuthentication(const std::string& DisplayName) {
    auto c = Make(11, "DeviceAuthentication");
    c.DisplayName = DisplayName;
    Record(std::move(c));
}

void RecordingDbAccess::RemoveDocsFromCollection(const std::string& CollectionNameKey,
                                                 const std::string& SrchKey,
                                                 const std::string& SrchValue) {
    auto c = Make(12, "RemoveDocsFromCollection");
    c.CollectionNameKey = CollectionNameKey;
    c.SrchKey = SrchKey;
    c.SrchValue = SrchValue;
    Record(std::move(c));
}

void RecordingDbAccess::RemovePlayerDocsFromCollection(const std::string& CollectionNameKey,
                                                       const std::string& PathRoot) {
    auto c = Make(13, "RemovePlayerDocsFromCollection");
    c.CollectionNameKey = CollectionNameKey;
    c.PathRoot = PathRoot;
    Record(std::move(c));
}

// The object is turned into JSON during the call, so the record does not depend on the caller's
// object living on.
void RecordingDbAccess::SaveTrackerFoundEvents(const DbObject& SaveOBJ) {
    auto c = Make(14, "SaveTrackerFoundEvents");
    c.Object = SaveOBJ.Json();
    Record(std::move(c));
}

void RecordingDbAccess::IncrementUserDataTotals(const DbObject& SaveOBJ,
                                                const std::string& SceneCode,
                                                const std::string& LevelCode) {
    auto c = Make(15, "IncrementUserDataTotals");
    c.Object = SaveOBJ.Json();
    c.SceneCode = SceneCode;
    c.LevelCode = LevelCode;
    Record(std::move(c));
}

// The text is kept as it came, unparsed, so malformed JSON is recorded too.
void RecordingDbAccess::IncrementDocumentValues(const std::string& CollectionNameKey,
                                                const std::string& JSON) {
    auto c = Make(16, "IncrementDocumentValues");
    c.CollectionNameKey = CollectionNameKey;
    c.Json = JSON;
    Record(std::move(c));
}

int RecordingDbAccess::CommsCount() {
    Record(Make(17, "CommsCount"));
    return answers.CommsCount;
}

int RecordingDbAccess::FailedLoginCount() {
    Record(Make(18, "FailedLoginCount"));
    return answers.FailedLoginCount;
}

// Recorded like any other call: it clears neither the recorded calls nor the preset answers.
void RecordingDbAccess::Reset() {
    Record(Make(19, "Reset"));
}

// Does not touch answers.CommsCount, so CommsCount() reports the same number afterwards.
void RecordingDbAccess::ResetCommsCount() {
    Record(Make(20, "ResetCommsCount"));
}

// Hands out the shared pointer itself, so the caller and the test see the same response object, or
// null if none was set.
std::shared_ptr<LoginResponse> RecordingDbAccess::ImportAuthenticationLoginResponse() {
    Record(Make(21, "ImportAuthenticationLoginResponse"));
    return answers.Response;
}

// SrchDoc may be null, in which case Doc is not set. Otherwise the document is copied, so the
// caller's may go away after the call.
void RecordingDbAccess::ObjToGSSearch(const DbObject& SaveOBJ, const std::string& CollectionNameKey,
                                      const JavaScriptOBJ* SrchDoc, const std::string& PathRoot,
                                      bool InsertNewDoc, bool PlayerObject) {
    auto c = Make(22, "ObjToGSSearch");
    c.Object = SaveOBJ.Json();
    c.CollectionNameKey = CollectionNameKey;
    if (SrchDoc)
        c.Doc = *SrchDoc;
    c.PathRoot = PathRoot;
    c.InsertNewDoc = InsertNewDoc;
    c.PlayerObject = PlayerObject;
    Record(std::move(c));
}

// The three ObjToGS overloads differ in where the payload ends up: text in Json here, an object in
// Object for slot 24, and a document in Doc for slot 25. A test that reads the payload has to pick
// the matching field.
void RecordingDbAccess::ObjToGS(const std::string& SaveOBJJSon,
                                const std::string& CollectionNameKey, const std::string& PathRoot,
                                bool InsertNewDoc, const std::string& SrchKey,
                                const std::string& SrchValue, bool PlayerObject, bool MergeDoc,
                                const std::string& CollectionIndex) {
    auto c = Make(23, "ObjToGS");
    c.Json = SaveOBJJSon;
    c.CollectionNameKey = CollectionNameKey;
    c.PathRoot = PathRoot;
    c.InsertNewDoc = InsertNewDoc;
    c.SrchKey = SrchKey;
    c.SrchValue = SrchValue;
    c.PlayerObject = PlayerObject;
    c.MergeDoc = MergeDoc;
    c.CollectionIndex = CollectionIndex;
    Record(std::move(c));
}

void RecordingDbAccess::ObjToGS(const DbObject& SaveOBJ, const std::string& CollectionNameKey,
                                const std::string& PathRoot, bool InsertNewDoc,
                                const std::string& SrchKey, const std::string& SrchValue,
                                bool PlayerObject, bool MergeDoc,
                                const std::string& CollectionIndex) {
    auto c = Make(24, "ObjToGS");
    c.Object = SaveOBJ.Json();
    c.CollectionNameKey = CollectionNameKey;
    c.PathRoot = PathRoot;
    c.InsertNewDoc = InsertNewDoc;
    c.SrchKey = SrchKey;
    c.SrchValue = SrchValue;
    c.PlayerObject = PlayerObject;
    c.MergeDoc = MergeDoc;
    c.CollectionIndex = CollectionIndex;
    Record(std::move(c));
}

void RecordingDbAccess::ObjToGS(const JavaScriptOBJ& SaveOBJ, const std::string& CollectionNameKey,
                                const std::string& PathRoot, bool InsertNewDoc,
                                const std::string& SrchKey, const std::string& SrchValue,
                                bool PlayerObject, const std::string& CollectionIndex) {
    auto c = Make(25, "ObjToGS");
    // Doc holds the document to save here, whereas in an ObjToGSSearch record it holds the search
    // document. This overload has no merge argument, so MergeDoc keeps its default.
    c.Doc = SaveOBJ;
    c.CollectionNameKey = CollectionNameKey;
    c.PathRoot = PathRoot;
    c.InsertNewDoc = InsertNewDoc;
    c.SrchKey = SrchKey;
    c.SrchValue = SrchValue;
    c.PlayerObject = PlayerObject;
    c.CollectionIndex = CollectionIndex;
    Record(std::move(c));
}

// Carries no data of its own but counts as a write, so it also shows up in Writes().
void RecordingDbAccess::SaveCommit() {
    Record(Make(26, "SaveCommit"));
}

namespace {
// Shared by the four SaveGS overloads. V is taken from the argument's own type, so the value keeps
// its kind in AttribValue: a bool is stored as a bool, not as a float or a string.
template <typename V>
DbCall SaveGSCall(int slot, const std::string& CollectionNameKey, const std::string& PathRoot,
                  const std::string& AttribName, V value) {
    DbCall c;
    c.Slot = slot;
    c.Op = "SaveGS";
    c.CollectionNameKey = CollectionNameKey;
    c.PathRoot = PathRoot;
    c.AttribName = AttribName;
    c.AttribValue = std::move(value);
    return c;
}
}  // namespace

void RecordingDbAccess::SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                               const std::string& AttribName, const std::string& AttribValue) {
    Record(SaveGSCall(27, CollectionNameKey, PathRoot, AttribName, AttribValue));
}

void RecordingDbAccess::SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                               const std::string& AttribName, bool AttribValue) {
    Record(SaveGSCall(28, CollectionNameKey, PathRoot, AttribName, AttribValue));
}

void RecordingDbAccess::SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                               const std::string& AttribName, float AttribValue) {
    Record(SaveGSCall(29, CollectionNameKey, PathRoot, AttribName, AttribValue));
}

void RecordingDbAccess::SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                               const std::string& AttribName,
                               engine::Clock::time_point AttribValue) {
    Record(SaveGSCall(30, CollectionNameKey, PathRoot, AttribName, AttribValue));
}

// The callback is stored and not run, so the import stays unfinished until the test takes it from
// the record and calls it. UseMultithread goes into Flag, the field that SetTestingAuthentication
// uses too.
void RecordingDbAccess::ImportAuthenticationData(BoolStringArrDelegate FinishAction,
                                                 bool UseMultithread) {
    auto c = Make(31, "ImportAuthenticationData");
    c.FinishAction = std::move(FinishAction);
    c.Flag = UseMultithread;
    Record(std::move(c));
}

// Answered from its own preset, separate from DBConnected and DeviceConnected, so a test can set
// the three to disagree.
bool RecordingDbAccess::IsDBAvailable() {
    Record(Make(32, "IsDBAvailable"));
    return answers.DBAvailable;
}
