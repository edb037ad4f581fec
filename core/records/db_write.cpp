/*
 * Carries the shared path of the record writes. Call asks detail::Database for the database, runs
 * the caller's function on it and hands a caught exception to detail::Failed; ObjToGS and
 * NewDocument go through Call. These writes return nothing, so a caller cannot tell a dropped
 * write from a stored one.
 */
#include "core/records/db_write.h"

#include "core/app/app.h"
#include "core/db/db_access.h"
#include "core/db/db_collections.h"
#include "core/records/error_log.h"
#include "engine/core/log.h"

namespace DbWrite {

namespace detail {

IdbAccess* Database(const std::string& what, const std::string& CollectionNameKey) {
    // Looked up anew for each write, so a database registered later is used from the next call on.
    IdbAccess* db = App::dbAccess();
    if (!db)
        engine::Log::Warning("{} to {} dropped: no database", what, CollectionNameKey);
    return db;
}

void Failed(const std::string& what, const std::string& CollectionNameKey, const char* error) {
    engine::Log::Error("{} to {} failed: {}", what, CollectionNameKey, error);
    // A failed UserData write goes on to make an ErrorLog; if writing that fails as well, it comes
    // back with the ErrorLog collection and ends here, after the log line.
    if (CollectionNameKey == DbCollections::ErrorLog)
        return;
    ErrorLog("DBError", what + " " + CollectionNameKey, App::GameLogKey, error, true);
}

}  // namespace detail

void ObjToGS(const DbObject& SaveOBJ, const std::string& CollectionNameKey,
             const std::string& PathRoot, bool InsertNewDoc, const std::string& SrchKey,
             const std::string& SrchValue, bool PlayerObject, bool MergeDoc,
             const std::string& CollectionIndex) {
    Call("ObjToGS", CollectionNameKey, [&](IdbAccess& db) {
        db.ObjToGS(SaveOBJ, CollectionNameKey, PathRoot, InsertNewDoc, SrchKey, SrchValue,
                   PlayerObject, MergeDoc, CollectionIndex);
    });
}

void NewDocument(const DbObject& SaveOBJ, const std::string& CollectionNameKey) {
    ObjToGS(SaveOBJ, CollectionNameKey, "", true, "", "", true, true, "");
}

bool Connected() {
    IdbAccess* db = App::dbAccess();
    if (!db)
        return false;
    // Call returns no value, so this query has its own guard: an exception counts as not connected
    // and is not logged.
    try {
        return db->DBConnected();
    } catch (...) {
        return false;
    }
}

}  // namespace DbWrite
