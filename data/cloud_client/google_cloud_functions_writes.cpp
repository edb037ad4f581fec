// The writes, reads and deletions of GoogleCloudFunctions: one cloud call each, with the
// payload of cloud_payloads.h and the logs and error records of each function.
#include "core/db/db_collections.h"
#include "core/db/javascript_obj.h"
#include "core/zrf/zrf_paths.h"
#include "data/cloud_client/cloud_payloads.h"
#include "data/cloud_client/google_cloud_functions.h"
#include "engine/core/log.h"

namespace {

using ErrorRecord = std::optional<std::pair<std::string, std::string>>;

std::string OperationResult(const nlohmann::json& reply) {
    auto it = reply.find("operationResult");
    if (it == reply.end())
        return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

std::string Text(const nlohmann::json& payload, const char* key) {
    auto it = payload.find(key);
    return it != payload.end() && it->is_string() ? it->get<std::string>() : "";
}

// The collection and path, shown only in developer mode.
std::string Where(const std::string& collection, const std::string& path) {
    return ZRF::X::ReturnDebugString("", collection + "." + path);
}

bool IsErrorLog(const std::string& collection) {
    return collection == DbCollections::ErrorLog;
}

}  // namespace

void GoogleCloudFunctions::SaveJSONDoc(nlohmann::json payload, WriteDone done) {
    const std::string collection = Text(payload, "COLLNAME");
    const std::string where = Where(collection, Text(payload, "PATH"));
    if (!functions && done) {
        engine::Log::Warning("GoogleCloudFunctions NOT CONNECTED!");
        done(false, "not connected");
        return;
    }
    CloudCall call;
    call.function = "SaveJSONDoc";
    call.payload = std::move(payload);
    call.failed = [collection, where, done](const std::string& error) -> ErrorRecord {
        engine::Log::Error("FS SaveJSONDoc FAILED! -{}", where);
        engine::Log::Error("  Error: {}", error);
        engine::Log::Error("ERROR Saving Doc SaveJSONDoc - {}  -{}", error, collection);
        if (done)
            done(false, error);
        if (IsErrorLog(collection))
            return std::nullopt;
        return std::pair{"SaveJSONDoc Object Save Failed " + collection, error};
    };
    call.succeeded = [where, done](const nlohmann::json& reply) {
        engine::Log::Info("FS SaveJSONDoc: {}-{}", OperationResult(reply), where);
        if (done)
            done(true, "");
    };
    StartCall(std::move(call));
}

void GoogleCloudFunctions::ObjToGS(const std::string& SaveOBJJSon,
                                   const std::string& CollectionNameKey,
                                   const std::string& PathRoot, bool InsertNewDoc,
                                   const std::string& SrchKey, const std::string& SrchValue, bool,
                                   bool MergeDoc, const std::string& CollectionIndex) {
    SaveJSONDoc(cloud_payloads::SaveJSONDoc(CollectionNameKey, PathRoot, SaveOBJJSon, InsertNewDoc,
                                            cloud_payloads::SearchPair(SrchKey, SrchValue),
                                            CollectionIndex, MergeDoc));
}

void GoogleCloudFunctions::ObjToGS(const DbObject& SaveOBJ, const std::string& CollectionNameKey,
                                   const std::string& PathRoot, bool InsertNewDoc,
                                   const std::string& SrchKey, const std::string& SrchValue, bool,
                                   bool MergeDoc, const std::string& CollectionIndex) {
    // The caller's MergeDoc is sent: a record that must replace its document (the menu
    // upload, the account details) asks for it.
    SaveJSONDoc(cloud_payloads::SaveJSONDoc(
        CollectionNameKey, PathRoot, SaveOBJ.Text(), InsertNewDoc,
        cloud_payloads::SearchPair(SrchKey, SrchValue), CollectionIndex, MergeDoc));
}

void GoogleCloudFunctions::ObjToGS(const JavaScriptOBJ& SaveOBJ,
                                   const std::string& CollectionNameKey,
                                   const std::string& PathRoot, bool InsertNewDoc,
                                   const std::string& SrchKey, const std::string& SrchValue, bool,
                                   const std::string& CollectionIndex) {
    SaveJSONDoc(cloud_payloads::SaveJSONDoc(
        CollectionNameKey, PathRoot, cloud_payloads::Map(&SaveOBJ), InsertNewDoc,
        cloud_payloads::SearchPair(SrchKey, SrchValue), CollectionIndex, true));
}

void GoogleCloudFunctions::ObjToGSSearch(const DbObject& SaveOBJ,
                                         const std::string& CollectionNameKey,
                                         const JavaScriptOBJ* SrchDoc, const std::string& PathRoot,
                                         bool InsertNewDoc, bool) {
    SaveJSONDoc(cloud_payloads::SaveJSONDoc(CollectionNameKey, PathRoot, SaveOBJ.Text(),
                                            InsertNewDoc, cloud_payloads::Map(SrchDoc), "", true));
}

void GoogleCloudFunctions::ObjToGSSearchReported(const DbObject& SaveOBJ,
                                                 const std::string& CollectionNameKey,
                                                 const JavaScriptOBJ* SrchDoc,
                                                 const std::string& PathRoot, bool InsertNewDoc,
                                                 WriteDone done) {
    SaveJSONDoc(cloud_payloads::SaveJSONDoc(CollectionNameKey, PathRoot, SaveOBJ.Text(),
                                            InsertNewDoc, cloud_payloads::Map(SrchDoc), "", true),
                std::move(done));
}

namespace {

nlohmann::json OneValue(const JavaScriptOBJ& doc) {
    return cloud_payloads::Map(&doc);
}

}  // namespace

void GoogleCloudFunctions::SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                                  const std::string& AttribName, const std::string& AttribValue) {
    JavaScriptOBJ doc;
    doc.AddGSScrhDocStr(AttribName, AttribValue);
    SaveJSONDoc(cloud_payloads::SaveJSONDoc(CollectionNameKey, PathRoot, OneValue(doc), false,
                                            nullptr, "", true));
}

void GoogleCloudFunctions::SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                                  const std::string& AttribName, bool AttribValue) {
    JavaScriptOBJ doc;
    doc.AddGSScrhDocBool(AttribName, AttribValue);
    SaveJSONDoc(cloud_payloads::SaveJSONDoc(CollectionNameKey, PathRoot, OneValue(doc), false,
                                            nullptr, "", true));
}

void GoogleCloudFunctions::SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                                  const std::string& AttribName, float AttribValue) {
    JavaScriptOBJ doc;
    doc.AddGSScrhDocfloat(AttribName, AttribValue);
    SaveJSONDoc(cloud_payloads::SaveJSONDoc(CollectionNameKey, PathRoot, OneValue(doc), false,
                                            nullptr, "", true));
}

void GoogleCloudFunctions::SaveGS(const std::string& CollectionNameKey, const std::string& PathRoot,
                                  const std::string& AttribName,
                                  engine::Clock::time_point AttribValue) {
    JavaScriptOBJ doc;
    doc.AddGSScrhDocDate(AttribName, AttribValue);
    SaveJSONDoc(cloud_payloads::SaveJSONDoc(CollectionNameKey, PathRoot, OneValue(doc), false,
                                            nullptr, "", true));
}

void GoogleCloudFunctions::IncrementValues(const std::string& CollectionNameKey,
                                           const std::string& JSON) {
    CloudCall call;
    call.function = "IncrementDocumentValues";
    call.payload = cloud_payloads::IncrementDocumentValues(CollectionNameKey, JSON);
    call.failed = [CollectionNameKey](const std::string& error) -> ErrorRecord {
        engine::Log::Error("FS IncrementDocumentValues FAILED!");
        engine::Log::Error("  Error: {}", error);
        if (IsErrorLog(CollectionNameKey))
            return std::nullopt;
        return std::pair{"IEnumIncrementDocumentValues Object Save Failed " + CollectionNameKey,
                         error};
    };
    call.succeeded = [](const nlohmann::json& reply) {
        engine::Log::Info("FS IncrementDocumentValues: {}", OperationResult(reply));
    };
    StartCall(std::move(call));
}

void GoogleCloudFunctions::IncrementDocumentValues(const std::string& CollectionNameKey,
                                                   const std::string& JSON) {
    IncrementValues(CollectionNameKey, JSON);
}

void GoogleCloudFunctions::IncrementUserDataTotals(const DbObject& SaveOBJ, const std::string&,
                                                   const std::string&) {
    IncrementValues(DbCollections::UserData, SaveOBJ.Text());
}

void GoogleCloudFunctions::SaveTrackerFoundEvents(const DbObject& SaveOBJ) {
    CloudCall call;
    call.function = "InsertOBJARR";
    call.payload = cloud_payloads::InsertOBJARR(SaveOBJ.Text());
    call.failed = [](const std::string& error) -> ErrorRecord {
        engine::Log::Error("FS InsertOBJARR FAILED!");
        engine::Log::Error("  Error: {}", error);
        engine::Log::Error("ERROR Saving Doc InsertOBJARR - {}  -TrackerStats", error);
        return std::pair{std::string("InsertOBJARR Object array Save Failed TrackerStats"), error};
    };
    call.succeeded = [](const nlohmann::json& reply) {
        engine::Log::Info("FS InsertOBJARR: {}", OperationResult(reply));
    };
    StartCall(std::move(call));
}

void GoogleCloudFunctions::RemoveDocsFromCollection(const std::string& CollectionNameKey,
                                                    const std::string& SrchKey,
                                                    const std::string& SrchValue) {
    CloudCall call;
    call.function = "DeleteDocsFromCollection";
    call.payload = cloud_payloads::DeleteDocsFromCollection(CollectionNameKey, SrchKey, SrchValue);
    call.failed = [CollectionNameKey, SrchKey, SrchValue](const std::string& error) -> ErrorRecord {
        engine::Log::Error("FS DeleteDocsFromCollection FAILED!");
        engine::Log::Error("  Error: {}", error);
        engine::Log::Error("ERROR Del Doc DeleteDocsFromCollection - {}  -{}", error,
                           CollectionNameKey);
        return std::pair{
            "DeleteDocsFromCollection Failed " + CollectionNameKey,
            CollectionNameKey + "  -" + SrchKey + "  -" + SrchValue + "    ----" + error};
    };
    call.succeeded = [](const nlohmann::json& reply) {
        engine::Log::Info("FS DeleteUserFromCollection: {}", OperationResult(reply));
    };
    StartCall(std::move(call));
}

void GoogleCloudFunctions::RemovePlayerDocsFromCollection(const std::string& CollectionNameKey,
                                                          const std::string&) {
    CloudCall call;
    call.function = "DeleteUserFromCollection";
    call.payload = cloud_payloads::DeleteUserFromCollection(CollectionNameKey);
    call.failed = [CollectionNameKey](const std::string& error) -> ErrorRecord {
        engine::Log::Error("FS DeleteUserFromCollection FAILED!");
        engine::Log::Error("  Error: {}", error);
        engine::Log::Error("ERROR Saving Doc DeleteUserFromCollection - {}  -{}", error,
                           CollectionNameKey);
        return std::pair{"DeleteUserFromCollection Failed " + CollectionNameKey, error};
    };
    call.succeeded = [](const nlohmann::json& reply) {
        engine::Log::Info("FS DeleteUserFromCollection: {}", OperationResult(reply));
    };
    StartCall(std::move(call));
}

void GoogleCloudFunctions::CompletelyDeletFirebaseUser(const std::string& UID) {
    CloudCall call;
    call.function = "AdminDeleteUserFromCollectionUID";
    call.payload = cloud_payloads::AdminDeleteUserFromCollectionUID(UID);
    call.failed = [UID](const std::string& error) -> ErrorRecord {
        engine::Log::Error("FS DeleteDocsFromCollection FAILED!");
        engine::Log::Error("  Error: {}", error);
        engine::Log::Error("ERROR Del Doc AdminDeleteUserFromCollectionUID - {}  -{}", error, UID);
        return std::pair{"AdminDeleteUserFromCollectionUID Failed " + UID,
                         UID + "    ----" + error};
    };
    call.succeeded = [](const nlohmann::json& reply) {
        engine::Log::Info("FS AdminDeleteUserFromCollectionUID: {}", OperationResult(reply));
    };
    StartCall(std::move(call));
}

void GoogleCloudFunctions::getJsonDocs(const std::string& CollectionNameKey,
                                       const std::string& SortFld, int MaxRecords,
                                       const JavaScriptOBJ* SrchDoc,
                                       JSONStrDelegate ResultProcess) {
    CloudCall call;
    call.function = "GETJSONDOCS";
    call.payload = cloud_payloads::GETJSONDOCS(CollectionNameKey, SortFld, MaxRecords, SrchDoc);
    call.failed = [CollectionNameKey](const std::string& error) -> ErrorRecord {
        engine::Log::Error("getJsonDocs FAILED!");
        engine::Log::Error("  Error: {}", error);
        engine::Log::Error("ERROR Saving Doc getJsonDocs - {}  -{}", error, CollectionNameKey);
        return std::pair{"getJsonDocs Failed " + CollectionNameKey, error};
    };
    call.succeeded = [ResultProcess = std::move(ResultProcess)](const nlohmann::json& reply) {
        engine::Log::Info("getJsonDocs Success");
        if (ResultProcess)
            ResultProcess(cloud_payloads::ResultsText(reply));
    };
    StartCall(std::move(call));
}

void GoogleCloudFunctions::getUserLevelStates(const std::string& UID,
                                              JSONStrDelegate ResultProcess) {
    CloudCall call;
    call.function = "GetUserLevelStates";
    call.payload = cloud_payloads::GetUserLevelStates(UID);
    call.failed = [](const std::string& error) -> ErrorRecord {
        engine::Log::Error("GetUserLevelStates FAILED!");
        engine::Log::Error("  Error: {}", error);
        engine::Log::Error("ERROR GetUserLevelStates - {}", error);
        return std::pair{std::string("GetUserLevelStates Failed "), error};
    };
    call.succeeded = [ResultProcess = std::move(ResultProcess)](const nlohmann::json& reply) {
        engine::Log::Info("GetUserLevelStates Success");
        if (ResultProcess)
            ResultProcess(cloud_payloads::ResultsText(reply));
    };
    StartCall(std::move(call));
}
