/*
 * Forwards sign-in requests and connection queries to GoogleCloudAuthentication and carries out
 * single cloud calls for the rest of the class. Initialize has to succeed first: it checks the
 * platform and, through InitializeFirebase, fills the class-wide `functions` handle that RunCall
 * tests before sending. StartCall then wraps a CloudCall in a routine, and RunCall sends it, waits
 * for the answer and picks the failure or success callback. Handle, flags and counters are static,
 * so they do not end with one component; ResetClassState puts them back to their starting values.
 */
#include "data/cloud_client/google_cloud_functions.h"

#include "core/app/app.h"
#include "core/records/error_log.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "engine/core/log.h"

void GoogleCloudFunctions::Awake() {
    CurrentDBType = DBAccessType::Firestore;
    // Waking again as the current instance passes this test. A second component leaves here,
    // before the registration below, so it cannot take over App::dbAccess().
    if (instance && instance.get() != this) {
        engine::Destroy(object());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(object());
    App::RegisterDbAccess(this);
}

void GoogleCloudFunctions::OnDestroy() {
    // The comparison matters when a duplicate is destroyed: its OnDestroy must leave the surviving
    // component registered.
    if (App::dbAccess() == this)
        App::RegisterDbAccess(nullptr);
    if (!instance)  // it was this one
        instance.reset();
}

// Sign-in and state -------------------------------------------------------------------

std::string GoogleCloudFunctions::UserId() {
    return GoogleCloudAuthentication::UserId();
}

// Without an authentication component this does nothing and logs nothing, unlike the sign-in
// methods below.
void GoogleCloudFunctions::UnlinkEmail() {
    if (auto* auth = GoogleCloudAuthentication::instance.get())
        auth->UnlinkEmail();
}

void GoogleCloudFunctions::UnlinkGoogle() {
    if (auto* auth = GoogleCloudAuthentication::instance.get())
        auth->UnlinkGoogle();
}

void GoogleCloudFunctions::SetTestingAuthentication(bool NewVal) {
    GoogleCloudAuthentication::TestingAuthentication = NewVal;
}

bool GoogleCloudFunctions::GetTestingAuthentication() {
    return GoogleCloudAuthentication::TestingAuthentication;
}

bool GoogleCloudFunctions::DeviceConnected() {
    return GoogleCloudAuthentication::IsDeviceConnected;
}

bool GoogleCloudFunctions::DBConnected() {
    return GoogleCloudAuthentication::IsConnected;
}

bool GoogleCloudFunctions::IsDBAvailable() {
    return GoogleCloudAuthentication::IsDBAvailable();
}

void GoogleCloudFunctions::AuthGoogleUser() {
    // Started on the authentication's own object, so the routine never outlives it.
    if (auto* auth = GoogleCloudAuthentication::instance.get())
        auth->StartRoutine(auth->GoogleSignIn());
    else
        engine::Log::Error("AuthGoogleUser: no authentication component");
}

// Restarts the call counter, so GSComCount counts from this sign-in. It uses the same
// authentication method as AuthAddUser, told apart by the empty display name and the false flag.
void GoogleCloudFunctions::AuthUser(const std::string& UserName, const std::string& Password) {
    GSComCount = 0;
    if (auto* auth = GoogleCloudAuthentication::instance.get())
        auth->SigninCreateWithEmailAsync(UserName, Password, "", false);
    else
        engine::Log::Error("AuthUser: no authentication component");
}

void GoogleCloudFunctions::AuthAddUser(const std::string& UserName, const std::string& Password,
                                       const std::string& DisplayName) {
    GSComCount = 0;
    if (auto* auth = GoogleCloudAuthentication::instance.get())
        auth->SigninCreateWithEmailAsync(UserName, Password, DisplayName, true);
    else
        engine::Log::Error("AuthAddUser: no authentication component");
}

void GoogleCloudFunctions::DeviceAuthentication(const std::string& DisplayName) {
    if (auto* auth = GoogleCloudAuthentication::instance.get())
        auth->DeviceAuthentication(DisplayName);
    else
        engine::Log::Error("DeviceAuthentication: no authentication component");
}

void GoogleCloudFunctions::Reset() {
    GoogleCloudAuthentication::Reset();
}

int GoogleCloudFunctions::FailedLoginCount() {
    return GoogleCloudAuthentication::FailedLoginCount();
}

// Platform ----------------------------------------------------------------------------

void GoogleCloudFunctions::Initialize() {
    // A failed check leaves Initialised false, so a later call checks again; after a success
    // further calls return here.
    if (Initialised || CheckingDependencies)
        return;
    CheckingDependencies = true;
    dependencyStatus = CloudPlatform::CheckDependencies();
    CheckingDependencies = false;
    if (dependencyStatus == CloudDependencyStatus::Available)
        InitializeFirebase();
    else
        engine::Log::Error("Could not resolve all cloud platform dependencies: {}",
                           CloudDependencyStatusName(dependencyStatus));
}

void GoogleCloudFunctions::InitializeFirebase() {
    const auto& client = CloudPlatform::Client();
    // With no client, Initialised stays false and `functions` stays as it was, so Initialize can
    // be tried again.
    if (!client) {
        engine::Log::Error("InitializeFirebase: no cloud platform");
        return;
    }
    // Shares the client's lifetime, so a call never outlives the functions it goes through.
    functions = std::shared_ptr<engine::cloud::Functions>(client, &client->functions());
    Initialised = true;
}

void GoogleCloudFunctions::DebugLog(const std::string& text) {
    engine::Log::Info(text);
}

// Expects no call routine to be waiting: a PendingCall that outlives this reset would still
// subtract one and take pendingCalls from 0 to -1.
void GoogleCloudFunctions::ResetClassState() {
    instance.reset();
    functions.reset();
    Initialised = false;
    CheckingDependencies = false;
    dependencyStatus = CloudDependencyStatus::UnavailableOther;
    GSComCount = 0;
    LoadedGSR.reset();
    LogImportAuthenticationErrorMsg = {};
    GSDataLoaded = false;
    pendingCalls = 0;
}

// One call ----------------------------------------------------------------------------

void GoogleCloudFunctions::StartCall(CloudCall call) {
    StartRoutine(RunCall(std::move(call)));
}

// Takes the call by value, so payload and callbacks live in the routine's own frame across the
// waits.
engine::Routine GoogleCloudFunctions::RunCall(CloudCall call) {
    // Neither callback runs on this path and GSComCount stays unchanged. Code that must hear about
    // a missing connection has to test `functions` itself.
    if (!functions) {
        engine::Log::Warning("GoogleCloudFunctions NOT CONNECTED!");
        co_return;
    }
    ++GSComCount;
    auto task = functions->Call(call.function, call.payload);
    {
        // The inner block ends the count as soon as the answer is there, so PendingCalls() no
        // longer includes this call while its callbacks run.
        PendingCall pending;
        while (!task->IsDone())
            co_await engine::NextFrame();
    }
    std::optional<ErrorLog> prepared;
    if (!task->Ok()) {
        // An unset `failed` callback counts as "no record", the same as one that returns nullopt;
        // in both cases nothing is saved below.
        if (auto record = call.failed ? call.failed(task->Error()) : std::nullopt)
            prepared.emplace("DBError", record->first, App::GameLogKey, record->second, false);
    } else if (call.succeeded) {
        call.succeeded(task->Reply());
    }
    if (prepared)
        prepared->SaveToGS();
}
