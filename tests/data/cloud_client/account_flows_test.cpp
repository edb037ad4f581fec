// The account flows beyond the device account on the embedded cloud: the conversion of a
// device account to an e-mail account, linking an e-mail or Google credential, Google and
// games-service sign-in, unlinking, the display name, and the developers' test sign-in. Each
// flow is checked by what it leaves: the stored logins and credential-store entries, the
// records and analytics events, and the accounts on the backend.
#include "cloud_client_test_env.h"
#include "core/app/kw_games.h"
#include "core/services/services.h"
#include "engine/core/credentials.h"
#include "engine/prefs/prefs.h"
#include "tests/support/controlled_transport.h"

namespace {

using namespace cloud_client_test;
using Auth = GoogleCloudAuthentication;
namespace errc = engine::cloud::errc;

// One call of the SaveUALoginFailed slot. Tests count these to see which failures are reported to
// analytics, and look at how the detail begins.
struct LoginFailure {
    std::string detail, message;
    LoginMenuType type;
};

const engine::cloud::GoogleIdentity kGee{"token-gee", "g-1", "gee@zarvo.test", "Gee", ""};
const engine::cloud::GamesServiceIdentity kPlayer{"server-code-pia", "pg-7", "Pia"};

// Runs the flows through a transport that can refuse a chosen route and counts the requests sent
// to each. The cloud, the harness, the recorder and the db and auth objects come from the base
// fixture; this one puts its own client in their path.
class AccountFlowsTest : public CloudClientTest {
  protected:
    void SetUp() override {
        CloudClientTest::SetUp();
        // Wraps the embedded cloud's transport, so requests still reach the backend unless a test
        // has armed a refusal.
        transport = std::make_shared<test_support::ControlledTransport>(cloud->transport());
        client = std::make_shared<engine::cloud::Client>(transport);
        // The new client is put in place before InitializeFirebase, so that the flows' requests
        // pass through the transport the tests steer and count.
        CloudPlatform::Use(client, kPS);
        GoogleCloudFunctions::InitializeFirebase();
        if (!App::CSI)
            App::CSI = std::make_shared<CurrentSettings>();
        App::signInServices().SaveUALoginFailed =
            [this](const std::string& det, const std::string& msg, LoginMenuType type) {
                failures.push_back({det, msg, type});
            };
        // Each identity is registered on both sides: the client's sign-in service must have it to
        // hand it over, and the backend must trust it to accept it. Tests of forged credentials do
        // only the client's half.
        cloud->backend().TrustGoogleIdentity(kGee);
        client->google().AddIdentity(kGee);
        cloud->backend().TrustGamesServiceIdentity(kPlayer);
        client->gamesService().AddIdentity(kPlayer);
    }
    // The slot captures this fixture: a later test in the same program must not reach it.
    void TearDown() override {
        App::signInServices().SaveUALoginFailed = nullptr;
        CloudClientTest::TearDown();
    }

    // Whether a fresh client on the same backend can sign in with these.
    bool CanSignIn(const std::string& email, const std::string& password) {
        // A second client asks the backend what it really accepts and leaves the session under
        // test as it is.
        auto other = cloud->NewClient();
        auto task = other->auth().SignInWithEmail(email, password);
        EXPECT_TRUE(h.RunUntil([&] { return task->IsDone(); }, 60));
        return task->Ok();
    }
    // With nobody signed in, this ends in an account whose sign-in is Google. A failed ASSERT here
    // leaves only this helper, and the calling test goes on.
    void SignInGoogleOnly() {
        db->AuthGoogleUser();
        ASSERT_TRUE(SignInDone());
        ASSERT_TRUE(db->DBConnected()) << App::LastGSErrorJSON;
        ASSERT_TRUE(CallsDone());
    }
    bool Saved(const std::string& collection, const std::string& name,
               const std::string& type) const {
        // The default in value() lets a record without one of the fields count as not matching,
        // where direct access would fail.
        for (const auto& e : recorder.SavedTo(collection))
            if (e.value("EventName", "") == name && e.value("EventType", "") == type)
                return true;
        return false;
    }

    std::shared_ptr<test_support::ControlledTransport> transport;
    std::vector<LoginFailure> failures;
    // Captures the log so that tests can check that passwords, tokens and codes do not appear in
    // it.
    LogCapture log;
};

// --- The device account becomes an e-mail account ------------------------------------------

struct ConversionCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    std::string name;
    std::string email;
    std::string password;
    std::string refuseRoute;  // "" for none
    std::string refuseCode;
    bool converted;
    std::string error;   // App::LastGSError when not converted
    std::string record;  // the "FBAuth" error record's type, "" for none
};
// GoogleTest finds this through the argument's namespace and prints the name of the case instead
// of the bytes of the struct.
void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.name;
}

class ConversionTest : public AccountFlowsTest,
                       public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ConversionTest, LeavesTheAccountReachableAndReportsTheOutcome) {
    const ConversionCase& c = GetParam();
    SignInDevice();
    const std::string uid = db->UserId();
    // Kept from before the call: a conversion raises DeviceIdIncrement from 8 to 9 for a fresh
    // device account, and the old address must still be tried afterwards.
    const std::string deviceEmail = Auth::DeviceEmail();
    // Drops what the device sign-in recorded, so the checks below see the conversion alone.
    recorder.Clear();
    failures.clear();
    // Armed after the device sign-in and for a single request, so the refusal meets the conversion
    // and nothing before it.
    if (!c.refuseRoute.empty())
        transport->Refuse(c.refuseRoute, c.refuseCode, 1);

    // The signed-in device account is what makes this a conversion; with nobody signed in, the
    // same call creates an account.
    db->AuthAddUser(c.email, c.password, "Pat");
    ASSERT_TRUE(SignInDone());
    ASSERT_TRUE(CallsDone());
    // The event is expected for failed conversions too, so it marks the attempt and not the
    // success.
    EXPECT_TRUE(Saved("EventLog", "FBAuth", "ChangeDeviceToEmail"));
    EXPECT_EQ(db->UserId(), uid) << "the same account throughout";

    if (c.converted) {
        EXPECT_TRUE(db->DBConnected()) << App::LastGSError;
        EXPECT_EQ(db->FailedLoginCount(), 0);
        ASSERT_TRUE(Auth::LastLoginGAD);
        // The device account signs in with an address and a password of its own, so the flags show
        // that the new address is no longer taken for the device's.
        EXPECT_TRUE(Auth::LastLoginGAD->HasEmail);
        EXPECT_FALSE(Auth::LastLoginGAD->HasDevice);
        ASSERT_TRUE(App::CurrentUserLogin);
        EXPECT_EQ(App::CurrentUserLogin->UserName, c.email);
        EXPECT_EQ(App::CurrentUserLogin->LoginType, LoginTypeEnum::Game);
        // The password goes to the credential store under the address plus "-LoginDetails". The
        // failing rows check that neither this entry nor the Prefs entry of the same name exists.
        EXPECT_EQ(engine::Credentials::Get(c.email + "-LoginDetails"), c.password);
        EXPECT_EQ(engine::Prefs::GetInt("DeviceIdIncrement", 0), 9) << "a fresh device next";
        // The new pair must work and the old device pair must not, which shows that both parts of
        // the sign-in were replaced on the backend.
        EXPECT_TRUE(CanSignIn(c.email, c.password));
        EXPECT_FALSE(CanSignIn(deviceEmail, Auth::DevicePassword()));
        EXPECT_TRUE(failures.empty());
        EXPECT_TRUE(ErrorLogs().empty());
        return;
    }
    // From here on the conversion failed and must have left nothing behind: no stored login, the
    // same device number, and device credentials that still open the account. Otherwise the player
    // could no longer reach it.
    EXPECT_FALSE(db->DBConnected());
    EXPECT_EQ(db->FailedLoginCount(), 1);
    EXPECT_EQ(App::LastGSError, c.error);
    EXPECT_FALSE(engine::Credentials::Get(c.email + "-LoginDetails").has_value());
    EXPECT_FALSE(engine::Prefs::HasKey(c.email + "-LoginDetails"));
    EXPECT_EQ(engine::Prefs::GetInt("DeviceIdIncrement", 0), 8);
    // The device still reaches its account, and the new address reaches nothing.
    EXPECT_TRUE(CanSignIn(deviceEmail, Auth::DevicePassword()));
    // Catches a new password that stayed on the device account after the e-mail step failed. The
    // row with an empty password has no new one to try.
    if (!c.password.empty())
        EXPECT_FALSE(CanSignIn(deviceEmail, c.password));
    EXPECT_EQ(Saved("ErrorLog", "FBAuth", c.record), !c.record.empty()) << c.record;
    // An empty text would be found in any log, so only a real password is looked for.
    if (!c.password.empty())
        EXPECT_FALSE(log.Contains(c.password));
}

const std::string kLongEmail = std::string(10000, 'a') + "@zarvo.test";

// The record types show the order of the steps. The password is changed first, so a weak or empty
// one ends at "Update Password". A bad or taken address fails only at "Update Email", when the
// account already has the new password and the old one has to be put back.
INSTANTIATE_TEST_SUITE_P(
    Flows, ConversionTest,
    ::testing::Values(
        ConversionCase{"Converted", "pat@zarvo.test", "Secret-Pw-1", "", "", true, "", ""},
        ConversionCase{"PasswordChangeFails", "pat@zarvo.test", "Secret-Pw-1",
                       "auth/updatePassword", errc::kInternal, false, "Internal",
                       "Update Password"},
        ConversionCase{"EmailChangeFailsAndThePasswordGoesBack", "pat@zarvo.test", "Secret-Pw-1",
                       "auth/updateEmail", errc::kEmailAlreadyInUse, false, "Email Already In Use",
                       "Update Email"},
        ConversionCase{"EmptyPassword", "pat@zarvo.test", "", "", "", false, "Missing Password",
                       "Update Password"},
        ConversionCase{"WeakPassword", "pat@zarvo.test", "abc", "", "", false, "Weak Password",
                       "Update Password"},
        ConversionCase{"VeryLongPassword", "pat@zarvo.test", std::string(5000, 'p'), "", "", false,
                       "Weak Password", "Update Password"},
        ConversionCase{"EmailWithSpaces", "pat smith@zarvo.test", "Secret-Pw-1", "", "", false,
                       "Invalid Email", "Update Email"},
        ConversionCase{"EmailWithoutAt", "pat.zarvo.test", "Secret-Pw-1", "", "", false,
                       "Invalid Email", "Update Email"},
        ConversionCase{"EmailOf10000Characters", kLongEmail, "Secret-Pw-1", "", "", false,
                       "Invalid Email", "Update Email"},
        ConversionCase{"EmailWithControlCharacters", "pat\x01\n@zarvo.test", "Secret-Pw-1", "", "",
                       false, "Invalid Email", "Update Email"}),
    [](const auto& info) { return info.param.name; });

TEST_F(AccountFlowsTest, AConversionWithoutASignedInUserFailsAtOnce) {
    SignInDevice();
    // Signs out the client alone, beneath the flow, so the conversion finds no user to change.
    client->auth().SignOut();
    recorder.Clear();
    Auth::ChangeDeviceToEmailLogin("pat@zarvo.test", "Secret-Pw-1", "");
    EXPECT_FALSE(Auth::TestingAuthentication) << "no wait for the time-out";
    EXPECT_EQ(App::LastGSError, "No Signed In User");
    EXPECT_EQ(db->FailedLoginCount(), 1);
    ASSERT_TRUE(CallsDone());
    // This early end is recorded under "Update Email", though neither step was started; the next
    // line confirms that no password request went out.
    EXPECT_TRUE(Saved("ErrorLog", "FBAuth", "Update Email"));
    EXPECT_EQ(transport->SentTo("auth/updatePassword"), 0);
}

TEST_F(AccountFlowsTest, ThisDevicesOwnAddressIsAPlainSignInNotAConversion) {
    SignInDevice();
    recorder.Clear();
    db->AuthAddUser(Auth::DeviceEmail(), Auth::DevicePassword(), "");
    ASSERT_TRUE(SignInDone());
    EXPECT_TRUE(db->DBConnected());
    EXPECT_EQ(transport->SentTo("auth/updateEmail"), 0);
    // One request belongs to SignInDevice and one to this call, so the address led to an ordinary
    // sign-in.
    EXPECT_EQ(transport->SentTo("auth/signInWithPassword"), 2);
    EXPECT_FALSE(Saved("EventLog", "FBAuth", "ChangeDeviceToEmail"));
}

TEST_F(AccountFlowsTest, AuthUserNeverConvertsOrCreates) {
    SignInDevice();
    // The address is unknown and a device account is signed in. AuthAddUser would convert that
    // account here; AuthUser has to stop at the error.
    db->AuthUser("nobody@zarvo.test", "Secret-Pw-1");
    ASSERT_TRUE(SignInDone());
    EXPECT_EQ(App::LastGSError, "User Not Found");
    EXPECT_EQ(transport->SentTo("auth/updateEmail"), 0);
    EXPECT_EQ(transport->SentTo("auth/createUser"), 1) << "only the device account's";
}

TEST_F(AccountFlowsTest, AWrongPasswordIsRefusedAndTheStoredLoginKeepsItsSecret) {
    // Nobody is signed in, so this creates the account and stores its login twice, under the
    // address and under LAST.
    db->AuthAddUser("pat@zarvo.test", "Secret-Pw-1", "Pat");
    ASSERT_TRUE(SignInDone());
    ASSERT_TRUE(db->DBConnected()) << App::LastGSError;
    ASSERT_TRUE(CallsDone());
    const std::string stored = engine::Prefs::GetString("LAST-LoginDetails", "");
    ASSERT_FALSE(stored.empty());
    // Ends the session but leaves the stored login, which the failed attempt below must not
    // overwrite.
    client->auth().SignOut();
    recorder.Clear();

    db->AuthUser("pat@zarvo.test", "Wrong-Pw-2");
    ASSERT_TRUE(SignInDone());
    ASSERT_TRUE(CallsDone());
    EXPECT_FALSE(db->DBConnected());
    EXPECT_EQ(App::LastGSError, "Wrong Password");
    // Both the entry in Prefs and the two secrets have to keep their values; a wrong password
    // written over them would spoil the next start's sign-in.
    EXPECT_EQ(engine::Prefs::GetString("LAST-LoginDetails", ""), stored);
    EXPECT_EQ(engine::Credentials::Get("pat@zarvo.test-LoginDetails"), "Secret-Pw-1");
    EXPECT_EQ(engine::Credentials::Get("LAST-LoginDetails"), "Secret-Pw-1");
    EXPECT_TRUE(recorder.SavedTo("GoogleAuthDetails").empty());
    EXPECT_FALSE(log.Contains("Wrong-Pw-2"));
    EXPECT_FALSE(log.Contains("Secret-Pw-1"));
}

// --- Linking --------------------------------------------------------------------------------

TEST_F(AccountFlowsTest, AnEmailIsLinkedToAGoogleOnlyAccount) {
    // This account has no e-mail sign-in yet, so AuthAddUser adds one to it instead of making a
    // second account. The unchanged user id below proves it.
    SignInGoogleOnly();
    const std::string uid = db->UserId();
    recorder.Clear();
    db->AuthAddUser("pat@zarvo.test", "Secret-Pw-1", "Pat");
    ASSERT_TRUE(SignInDone());
    ASSERT_TRUE(db->DBConnected()) << App::LastGSError;
    ASSERT_TRUE(CallsDone());
    EXPECT_EQ(db->UserId(), uid);
    EXPECT_TRUE(Saved("EventLog", "DBAuth", "LinkWithEmail"));
    ASSERT_TRUE(Auth::LastLoginGAD);
    EXPECT_TRUE(Auth::LastLoginGAD->HasEmail);
    EXPECT_TRUE(Auth::LastLoginGAD->HasGoogle);
    // Linking saves the account's details once. The device account's Google link further down
    // saves them twice, as an unlink follows there.
    EXPECT_EQ(recorder.SavedTo("GoogleAuthDetails").size(), 1u);
    ASSERT_TRUE(App::CurrentUserLogin);
    EXPECT_EQ(App::CurrentUserLogin->UserName, "pat@zarvo.test") << "the account's e-mail";
    EXPECT_EQ(engine::Credentials::Get(uid + "-LoginDetails"), "Secret-Pw-1")
        << "a further login under the user id";
    EXPECT_EQ(engine::Credentials::Get("pat@zarvo.test-LoginDetails"), "Secret-Pw-1");
    EXPECT_TRUE(CanSignIn("pat@zarvo.test", "Secret-Pw-1"));
}

TEST_F(AccountFlowsTest, ARefusedLinkSignsInToTheAccountThatOwnsTheCredential) {
    // Sets up two accounts: first Pat's, which owns the address, then a separate one that has only
    // Google.
    db->AuthAddUser("pat@zarvo.test", "Secret-Pw-1", "Pat");
    ASSERT_TRUE(SignInDone());
    const std::string patUid = db->UserId();
    client->auth().SignOut();
    // LastLoginGAD is static and describes the last account, so it is reset with the sign-out and
    // the Google sign-in starts from nothing.
    Auth::LastLoginGAD.reset();
    SignInGoogleOnly();
    ASSERT_NE(db->UserId(), patUid);

    // The address belongs to Pat's account, so the link is refused and the flow signs in there
    // with the same credentials: the user id changes from the Google account's to Pat's.
    db->AuthAddUser("pat@zarvo.test", "Secret-Pw-1", "");
    ASSERT_TRUE(SignInDone());
    ASSERT_TRUE(db->DBConnected()) << App::LastGSError;
    EXPECT_EQ(db->UserId(), patUid);
    // A null override lets the import run, needed because the account has changed. Where a link
    // keeps the account, the override is set and the import is skipped.
    EXPECT_EQ(db->OverRideLoginRepsonse, nullptr) << "a full re-import";
    EXPECT_EQ(failures.size(), 1u) << "the refused link";
    ASSERT_TRUE(App::CurrentUserLogin);
    EXPECT_EQ(App::CurrentUserLogin->UserName, "pat@zarvo.test");
    EXPECT_EQ(App::CurrentUserLogin->Password, "Secret-Pw-1") << "the next start can sign in";
}

TEST_F(AccountFlowsTest, GoogleIsLinkedToTheDeviceAccountWhichThenLosesItsDeviceSignIn) {
    SignInDevice();
    const std::string uid = db->UserId();
    recorder.Clear();
    db->AuthGoogleUser();
    ASSERT_TRUE(SignInDone());
    ASSERT_TRUE(db->DBConnected()) << App::LastGSError;
    ASSERT_TRUE(CallsDone());
    EXPECT_EQ(db->UserId(), uid);
    ASSERT_TRUE(Auth::LastLoginGAD);
    EXPECT_TRUE(Auth::LastLoginGAD->HasGoogle);
    EXPECT_FALSE(Auth::LastLoginGAD->HasDevice);
    EXPECT_EQ(recorder.SavedTo("GoogleAuthDetails").size(), 2u) << "after the link and unlink";
    EXPECT_NE(db->OverRideLoginRepsonse, nullptr) << "the import is skipped";
    // The device sign-in goes only after Google has been linked; the other way round, the account
    // would for a moment have no way in.
    EXPECT_EQ(transport->SentTo("auth/unlink"), 1);
    EXPECT_EQ(db->FailedLoginCount(), 0);
}

TEST_F(AccountFlowsTest, GoogleWhileGoogleIsHeldIsAFreshSignIn) {
    // The account already holds Google, so the second call has nothing to link and sends the
    // credential as a sign-in again, which makes two.
    SignInGoogleOnly();
    db->AuthGoogleUser();
    ASSERT_TRUE(SignInDone());
    EXPECT_TRUE(db->DBConnected());
    EXPECT_EQ(transport->SentTo("auth/link"), 0);
    EXPECT_EQ(transport->SentTo("auth/signInWithCredential"), 2);
}

struct PickerCase {
    std::string name;
    engine::cloud::GoogleSignIn::NextAnswer answer;
    std::string error;   // App::LastGSError
    std::string detail;  // App::LastGSErrorJSON, "" to skip
    bool linkRecord;     // "Google Sign Failed for link"
    // Failed logins reported through SaveUALoginFailed, counted in failures.
    std::size_t analytics;
};
void PrintTo(const PickerCase& c, std::ostream* os) {
    *os << c.name;
}
class GooglePickerTest : public AccountFlowsTest,
                         public ::testing::WithParamInterface<PickerCase> {};

TEST_P(GooglePickerTest, AFailedPickWhileLinkingClearsThePlayersDataAndReports) {
    const PickerCase& c = GetParam();
    // The signed-in device account makes the Google call below an attempt to link.
    SignInDevice();
    recorder.Clear();
    failures.clear();
    // Holding the first object keeps its memory in use, so a replacement cannot get the same
    // address and the pointer comparison at the end is reliable.
    auto held = std::make_shared<UserData>();
    App::CurrUserData = held;
    // Prepares the answer to the next pick, so it has to come before AuthGoogleUser.
    switch (c.answer) {
        case engine::cloud::GoogleSignIn::NextAnswer::Cancel:
            client->google().CancelNext();
            break;
        case engine::cloud::GoogleSignIn::NextAnswer::Fail:
            client->google().FailNext(errc::kInvalidCredential);
            break;
        case engine::cloud::GoogleSignIn::NextAnswer::Empty:
            client->google().AnswerEmptyNext();
            break;
        default:
            break;
    }
    db->AuthGoogleUser();
    ASSERT_TRUE(SignInDone());
    ASSERT_TRUE(CallsDone());
    EXPECT_FALSE(db->DBConnected());
    EXPECT_EQ(App::LastGSError, c.error);
    if (!c.detail.empty())
        EXPECT_EQ(App::LastGSErrorJSON, c.detail);
    EXPECT_EQ(Saved("ErrorLog", "FBAuth", "Google Sign Failed for link"), c.linkRecord);
    EXPECT_EQ(failures.size(), c.analytics);
    EXPECT_EQ(transport->SentTo("auth/link"), 0);
    if (c.answer == engine::cloud::GoogleSignIn::NextAnswer::Cancel) {
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].type, LoginMenuType::GoogleLoginError);
        EXPECT_NE(App::CurrUserData, held) << "the player's data in memory is cleared";
    }
}

// The doubled spaces are part of the expected error text; the details have single ones. A
// cancelled pick is reported to analytics without an error record, a failed one gets both, and an
// answer without a token gets neither.
INSTANTIATE_TEST_SUITE_P(
    Answers, GooglePickerTest,
    ::testing::Values(PickerCase{"Cancelled", engine::cloud::GoogleSignIn::NextAnswer::Cancel,
                                 "Google  Sign in  Canceled.", "Google Sign in Canceled.", false,
                                 1},
                      PickerCase{"Failed", engine::cloud::GoogleSignIn::NextAnswer::Fail,
                                 "Invalid Credential", "", true, 1},
                      PickerCase{"NoToken", engine::cloud::GoogleSignIn::NextAnswer::Empty,
                                 "Google  Sign  Failed", "Google SignIn credential returned null.",
                                 false, 0}),
    [](const auto& info) { return info.param.name; });

// The picker hands over a token the cloud never issued (forged, or one it no longer trusts).
TEST_F(AccountFlowsTest, AGoogleTokenTheCloudRefusesSignsInNobodyAndStoresNothing) {
    const engine::cloud::GoogleIdentity forged{"forged-token-7", "g-7", "mal@zarvo.test", "Mal",
                                               ""};
    // Only the picker learns this identity. The pick therefore succeeds and the refusal comes from
    // the cloud.
    client->google().AddIdentity(forged);
    // The picker already knows kGee from SetUp, so the forged identity has to be chosen by name.
    client->google().Choose(forged.email);
    const std::string lastLogin = engine::Prefs::GetString("LAST-LoginDetails", "");
    db->AuthGoogleUser();
    ASSERT_TRUE(SignInDone());
    ASSERT_TRUE(CallsDone());
    EXPECT_FALSE(db->DBConnected());
    EXPECT_EQ(App::LastGSError, "Invalid Credential");
    EXPECT_EQ(db->FailedLoginCount(), 1);
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(client->auth().CurrentUser(), nullptr);
    EXPECT_EQ(engine::Prefs::GetString("LAST-LoginDetails", ""), lastLogin);
    EXPECT_FALSE(engine::Prefs::HasKey(forged.email + "-LoginDetails"));
    EXPECT_FALSE(engine::Credentials::Get(forged.email + "-LoginDetails").has_value());
    EXPECT_TRUE(recorder.SavedTo("GoogleAuthDetails").empty());
    EXPECT_FALSE(log.Contains(forged.id_token));
}

TEST_F(AccountFlowsTest, SilentGoogleSignInFollowsTheSettingOfItsCase) {
    // One setting governs plain sign-ins and the other governs linking. With no earlier choice a
    // silent attempt ends in "Sign In Required", while an open one gets an answer from the picker,
    // so that error tells which kind was made. The last two rows turn on the setting of the other
    // case, which must have no effect.
    struct Case {
        bool silent, silentLink, linking, expectSilent;
    };
    for (const Case& c : {Case{true, false, false, true}, Case{false, true, true, true},
                          Case{false, true, false, false}, Case{true, false, true, false}}) {
        SCOPED_TRACE(::testing::Message() << c.silent << c.silentLink << c.linking);
        client->auth().SignOut();
        client->google().SignOut();  // a silent sign-in then has no earlier choice
        Auth::LastLoginGAD.reset();
        if (c.linking)
            SignInDevice();
        App::CSI->DefGoogleInLoginSilent = c.silent;
        App::CSI->DefGoogleInLoginSilentLink = c.silentLink;
        // An error left by an earlier silent row would make an open attempt look silent.
        App::LastGSError.clear();
        db->AuthGoogleUser();
        ASSERT_TRUE(SignInDone());
        EXPECT_EQ(App::LastGSError == "Sign In Required", c.expectSilent) << App::LastGSError;
    }
}

TEST_F(AccountFlowsTest, TheGoogleConfigurationIsMadeOncePerRunForTheEdition) {
    SignInGoogleOnly();
    ASSERT_TRUE(Auth::configuration);
    EXPECT_TRUE(Auth::configuration->RequestIdToken);
    EXPECT_EQ(Auth::configuration->WebClientId, Auth::WebClientIds.Default);
    // The configuration is made at the first Google sign-in and then reused, so changing the
    // edition does nothing until the configuration is reset. Only then does the next sign-in take
    // the other client id.
    KWSetup::CurrentKWGame = KWGames::VARuredi;
    SignInGoogleOnly();
    EXPECT_EQ(Auth::configuration->WebClientId, Auth::WebClientIds.Default) << "kept";
    Auth::configuration.reset();
    SignInGoogleOnly();
    EXPECT_EQ(Auth::configuration->WebClientId, Auth::WebClientIds.VARuredi);
    EXPECT_NE(Auth::WebClientIds.VARuredi, Auth::WebClientIds.Default);
    // The edition is global, so it is set back for the tests that follow.
    KWSetup::CurrentKWGame = KWGames::Zarvo;
}

// --- The games service ----------------------------------------------------------------------

TEST_F(AccountFlowsTest, TheGamesServicePlayerSignsInToTheSameAccountEachTime) {
    std::string uid;
    // The first run makes the account and the second has to find it again. Session, login details
    // and player data are renewed each time, so only the backend can lead back to the same user
    // id.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "a new account" : "again");
        client->auth().SignOut();
        Auth::LastLoginGAD.reset();
        auto held = std::make_shared<UserData>();
        App::CurrUserData = held;
        auth->GooglePlayGamesSignIn();
        ASSERT_TRUE(SignInDone());
        ASSERT_TRUE(db->DBConnected()) << App::LastGSError << " / " << App::LastGSErrorJSON;
        ASSERT_TRUE(CallsDone());
        EXPECT_NE(App::CurrUserData, held) << "the player's data in memory is cleared";
        EXPECT_EQ(db->OverRideLoginRepsonse, nullptr) << "a full re-import";
        EXPECT_EQ(db->FailedLoginCount(), 0);
        if (run == 0)
            uid = db->UserId();
        EXPECT_EQ(db->UserId(), uid);

        ASSERT_TRUE(Auth::LastLoginGAD);
        const GoogleAuthDetails& gad = *Auth::LastLoginGAD;
        EXPECT_EQ(gad.LoginType, static_cast<int>(LoginTypeEnum::GooglePlayGames));
        EXPECT_EQ(gad.LoginTypeStr, "GooglePlayGames");
        EXPECT_EQ(gad.DisplayName, kPlayer.display_name);
        // The games service gives no e-mail, which is why the user id serves as the user name
        // further down.
        EXPECT_EQ(gad.Email, "");
        EXPECT_FALSE(gad.HasEmail || gad.HasGoogle || gad.HasDevice || gad.HasFacebook);
        EXPECT_FALSE(gad.HasGooglePlayGames) << "not filled by the game";
        ASSERT_TRUE(gad.ProviderData);
        // The service appears only in the provider data, with the player's own id there, not the
        // account's user id.
        ASSERT_EQ(gad.ProviderData->size(), 1u);
        EXPECT_EQ((*gad.ProviderData)[0].ProviderId, "playgames.google.com");
        EXPECT_EQ((*gad.ProviderData)[0].UserId, kPlayer.player_id);

        ASSERT_TRUE(App::CurrentUserLogin);
        EXPECT_EQ(App::CurrentUserLogin->UserName, uid) << "no e-mail: the user id";
        EXPECT_EQ(App::CurrentUserLogin->LoginType, LoginTypeEnum::GooglePlayGames);
        EXPECT_EQ(App::CurrentUserLogin->DisplayName, kPlayer.display_name);
        EXPECT_TRUE(failures.empty());
    }
    // One request for each run: the same kind of request creates the account the first time and
    // signs in to it the second.
    EXPECT_EQ(transport->SentTo("auth/signInWithCredential"), 2);
    EXPECT_FALSE(log.Contains(kPlayer.server_code));
    EXPECT_FALSE(log.Contains(client->auth().SessionToken()));
}

struct GamesServiceCase {
    std::string name;
    // A function and not a plain value, because one row needs two calls to prepare its answer.
    std::function<void(engine::cloud::Client&)> answer;
    std::string error;   // App::LastGSError
    std::string detail;  // App::LastGSErrorJSON, "" to skip
    // 0 when the flow ends before the cloud is asked, 1 when the cloud itself refuses.
    int sent;            // sign-ins sent to the cloud
    std::size_t analytics;
};
void PrintTo(const GamesServiceCase& c, std::ostream* os) {
    *os << c.name;
}
class GamesServiceAnswerTest : public AccountFlowsTest,
                               public ::testing::WithParamInterface<GamesServiceCase> {};

TEST_P(GamesServiceAnswerTest, SignsInNobodyAndStoresNothing) {
    const GamesServiceCase& c = GetParam();
    const std::string lastLogin = engine::Prefs::GetString("LAST-LoginDetails", "");
    auto held = std::make_shared<UserData>();
    App::CurrUserData = held;
    // The prepared answer is used by the next sign-in, so this has to run first.
    c.answer(*client);
    auth->GooglePlayGamesSignIn();
    ASSERT_TRUE(SignInDone());
    ASSERT_TRUE(CallsDone());
    EXPECT_FALSE(db->DBConnected());
    EXPECT_EQ(App::LastGSError, c.error);
    if (!c.detail.empty())
        EXPECT_EQ(App::LastGSErrorJSON, c.detail);
    EXPECT_EQ(db->FailedLoginCount(), 1);
    EXPECT_NE(App::CurrUserData, held) << "the player's data in memory is cleared";
    EXPECT_EQ(transport->SentTo("auth/signInWithCredential"), c.sent);
    ASSERT_EQ(failures.size(), c.analytics);
    // rfind with position 0 matches only at the start, so this asks that the detail begins with
    // the login type on a line of its own.
    if (c.analytics > 0)
        EXPECT_EQ(failures[0].detail.rfind("GooglePlayGames\n", 0), 0u) << failures[0].detail;
    EXPECT_EQ(client->auth().CurrentUser(), nullptr);
    EXPECT_FALSE(Auth::LastLoginGAD);
    EXPECT_EQ(engine::Prefs::GetString("LAST-LoginDetails", ""), lastLogin);
    EXPECT_FALSE(log.Contains(kPlayer.server_code));
    EXPECT_FALSE(log.Contains("forged-code"));
}

// A cancelled sign-in is not reported to analytics here, while a cancelled Google pick is. An
// empty or forged code counts as an answer from the service, so those two rows reach the cloud and
// expect one request.
INSTANTIATE_TEST_SUITE_P(
    Answers, GamesServiceAnswerTest,
    ::testing::Values(
        GamesServiceCase{"Cancelled", [](auto& c) { c.gamesService().CancelNext(); },
                         "Credential  Login  Canceled", "Credential Login Canceled GooglePlayGames",
                         0, 0},
        GamesServiceCase{"Failed", [](auto& c) { c.gamesService().FailNext(errc::kUnavailable); },
                         "Unavailable", "the games-service sign-in failed", 0, 1},
        GamesServiceCase{"NobodySignedInToTheService",
                         [](auto& c) { c.gamesService().Choose("pg-nobody"); }, "Sign In Required",
                         "", 0, 1},
        // An answer without a code keeps the empty one, which the cloud refuses.
        GamesServiceCase{"NoCode", [](auto& c) { c.gamesService().AnswerEmptyNext(); },
                         "Invalid Credential", "", 1, 1},
        GamesServiceCase{"ACodeTheCloudNeverIssued",
                         [](auto& c) {
                             // The backend is not told to trust this code, so the service hands it
                             // over and the cloud turns it down.
                             c.gamesService().AddIdentity({"forged-code", "pg-8", "Mal"});
                             c.gamesService().Choose("pg-8");
                         },
                         "Invalid Credential", "", 1, 1}),
    [](const auto& info) { return info.param.name; });

// --- Unlinking, the display name, the developers' sign-ins ----------------------------------

TEST_F(AccountFlowsTest, UnlinkingKeepsTheOtherSignInAndTheDataInMemory) {
    // The account needs two sign-ins, Google and e-mail, so that one can be removed and the other
    // remains.
    SignInGoogleOnly();
    db->AuthAddUser("pat@zarvo.test", "Secret-Pw-1", "");
    ASSERT_TRUE(SignInDone());
    ASSERT_TRUE(Auth::LastLoginGAD && Auth::LastLoginGAD->HasEmail);
    db->UnlinkEmail();
    ASSERT_TRUE(SignInDone());
    EXPECT_TRUE(db->DBConnected());
    ASSERT_TRUE(Auth::LastLoginGAD);
    EXPECT_FALSE(Auth::LastLoginGAD->HasEmail);
    EXPECT_TRUE(Auth::LastLoginGAD->HasGoogle);
    EXPECT_FALSE(CanSignIn("pat@zarvo.test", "Secret-Pw-1"));
    // Google is now the only sign-in left, so this call has to end with the error instead of
    // leaving the account without one.
    db->UnlinkGoogle();
    EXPECT_EQ(App::LastGSErrorJSON, "Must have second login");
}

TEST_F(AccountFlowsTest, TheDisplayNameReachesTheAccountAndAFailedUpdateItsOwnLoginType) {
    SignInDevice();
    // The call returns false although the name does arrive, so the return value does not mean
    // failure; the outcome is read from the account once the calls are done.
    EXPECT_FALSE(auth->SetUserDisplayName("Pat <b>Bold</b>"));
    ASSERT_TRUE(CallsDone());
    // Fetches the profile again, so that the name compared is the backend's and not a local copy.
    auto reload = client->auth().Reload();
    ASSERT_TRUE(h.RunUntil([&] { return reload->IsDone(); }, 60));
    EXPECT_EQ(client->auth().CurrentUser()->display_name, "Pat <b>Bold</b>") << "kept as text";
    EXPECT_EQ(Auth::LastDisplayName, "Pat <b>Bold</b>");

    client->auth().SignOut();
    Auth::LastLoginGAD.reset();
    failures.clear();
    // Creating Pat's account with a name includes a profile update, and that update is refused
    // once. The failure reported must name "Game", the login type of this sign-in, and not the
    // device login from before.
    transport->Refuse("auth/updateProfile", errc::kInternal, 1);
    db->AuthAddUser("pat@zarvo.test", "Secret-Pw-1", "Pat");
    ASSERT_TRUE(SignInDone());
    ASSERT_TRUE(CallsDone());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].detail.rfind("Game\n", 0), 0u) << failures[0].detail;
}

TEST_F(AccountFlowsTest, TheTestSignInNeedsTheDevelopersConfiguration) {
    // With no test account configured the call ends at once: the flag is already clear without any
    // wait, and no request is sent.
    auth->TestSignInEmail();
    EXPECT_FALSE(Auth::TestingAuthentication);
    EXPECT_EQ(App::LastGSError, "Test Account Not Configured");
    EXPECT_EQ(transport->SentTo("auth/signInWithPassword"), 0);

    // Creates the account on the backend first, since the test sign-in expects it to exist; the
    // sign-out then makes sure that the connection checked below comes from TestSignInEmail.
    db->AuthAddUser("dev@zarvo.test", "Dev-Secret-9", "");
    ASSERT_TRUE(SignInDone());
    client->auth().SignOut();
    Auth::LastLoginGAD.reset();
    Auth::TestAccount = {"dev@zarvo.test", "Dev-Secret-9"};
    auth->TestSignInEmail();
    ASSERT_TRUE(SignInDone());
    EXPECT_TRUE(db->DBConnected()) << App::LastGSError;
    EXPECT_FALSE(log.Contains("Dev-Secret-9"));
}

TEST_F(AccountFlowsTest, TheAnonymousTestSignInConnects) {
    // The task is handed back while the sign-in may still be running, so its result is read only
    // after SignInDone.
    auto task = auth->SigninAnonymouslyAsync();
    ASSERT_TRUE(SignInDone());
    EXPECT_TRUE(task->Ok());
    EXPECT_TRUE(db->DBConnected());
}

}  // namespace
