#pragma once
// How the records hand themselves to the registered database (App::dbAccess). One place
// keeps the rules every record shares: with no database registered the write is dropped
// (logged), and an exception from an implementation never reaches the record's caller: it
// is logged and recorded as a "DBError" ErrorLog, except for writes of ErrorLogs
// themselves, so a failing store cannot start a loop.
#include "core/db/db_object.h"

#include <exception>
#include <string>

class IdbAccess;

namespace DbWrite {

// IdbAccess::ObjToGS, object form, with the caller's argument set.
void ObjToGS(const DbObject& SaveOBJ, const std::string& CollectionNameKey,
             const std::string& PathRoot, bool InsertNewDoc, const std::string& SrchKey,
             const std::string& SrchValue, bool PlayerObject, bool MergeDoc,
             const std::string& CollectionIndex);

// A log: a new document per record, merged, no path, no search.
void NewDocument(const DbObject& SaveOBJ, const std::string& CollectionNameKey);

// Runs one call on the registered database under the rules above; what names the call in
// the log and the error record. Does nothing when no database is registered.
template <typename F>
void Call(const std::string& what, const std::string& CollectionNameKey, F&& call);

// Whether the registered database says the player is signed in (false when none is).
bool Connected();

namespace detail {
IdbAccess* Database(const std::string& what, const std::string& CollectionNameKey);
void Failed(const std::string& what, const std::string& CollectionNameKey, const char* error);
}  // namespace detail

template <typename F>
void Call(const std::string& what, const std::string& CollectionNameKey, F&& call) {
    IdbAccess* db = detail::Database(what, CollectionNameKey);
    if (!db)
        return;
    try {
        call(*db);
    } catch (const std::exception& e) {
        detail::Failed(what, CollectionNameKey, e.what());
    } catch (...) {
        detail::Failed(what, CollectionNameKey, "unknown exception");
    }
}

}  // namespace DbWrite
