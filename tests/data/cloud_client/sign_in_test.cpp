// Sign-in through the cloud client: the client as the registered database, its delegation to
// the authentication, and the plain sign-in flows on the platform's accounts.
#include "cloud_client_test_env.h"
#include "data/cloud_client/stored_device_tokens.h"
#include "engine/core/credentials.h"
#include "engine/prefs/prefs.h"

namespace {

using namespace cloud_client_test;
using Auth = GoogleCloudAuthentication;

class SignInTest : public CloudClientTest {};

TEST_F(SignInTest, TheClientIsTheOneRegisteredDatabaseAndSurvivesASecondCopy) {
    EXPECT_EQ(App::dbAccess(), db);
    EXPECT_EQ(db->CurrentDBType, DBAccessType::Firestore);
    EXPECT_EQ(GoogleCloudFunctions::instance.get(), db);
    EXPECT_TRUE(db->IsDBAvailable());

    auto [secondAuth, secondDb] =
        h.CreateAndWake<GoogleCloudAuthentication, GoogleCloudFunctions>("Database 2");
    EXPECT_EQ(engine::Object::Find("Database 2"), nullptr) << "a later copy removes its object";
    EXPECT_FALSE(secondAuth);
    EXPECT_FALSE(secondDb);
    EXPECT_EQ(App::dbAccess(), db);
    EXPECT_EQ(GoogleCloudFunctions::instance.get(), db);
    EXPECT_EQ(Auth::instance.get(), auth);
}

TEST_F(SignInTest, StateQuestionsAreTheAuthenticationsFlags) {
    db->SetTestingAuthentication(true);
    EXPECT_TRUE(Auth::TestingAuthentication);
    EXPECT_TRUE(db->GetTestingAuthentication());
    Auth::IsConnected = true;
    Auth::LoginFailedCount = 3;
    App::LastGSError = "Wrong Password";
    EXPECT_TRUE(db->DBConnected());
    EXPECT_EQ(db->FailedLoginCount(), 3);
    db->Reset();
    EXPECT_FALSE(db->GetTestingAuthentication());
    EXPECT_FALSE(db->DBConnected());
    EXPECT_EQ(db->FailedLoginCount(), 0);
    EXPECT_EQ(App::LastGSError, "");
    EXPECT_EQ(db->UserId(), "UA") << "nobody is signed in";
}

TEST_F(SignInTest, AnEmailAccountIsCreatedSignedInAndRefusedWhenUnknown) {
    db->AuthAddUser("pat@zarvo.test", "Secret-Pw-1", "Pat");
    ASSERT_TRUE(SignInDone());
    ASSERT_TRUE(db->DBConnected()) << App::LastGSErrorJSON;
    ASSERT_TRUE(Auth::LastLoginGAD);
    EXPECT_TRUE(Auth::LastLoginGAD->HasEmail);
    EXPECT_FALSE(Auth::LastLoginGAD->HasDevice);
    EXPECT_EQ(Auth::LastLoginGAD->DisplayName.value_or(""), "Pat");
    ASSERT_TRUE(App::CurrentUserLogin);
    EXPECT_EQ(App::CurrentUserLogin->UserName, "pat@zarvo.test");
    EXPECT_EQ(db->CommsCount(), 2) << "counted from 0 by the e-mail sign-in: the fetch and the "
                                      "account change's device record";
    const std::string uid = db->UserId();

    db->Reset();
    db->AuthUser("nobody@zarvo.test", "Secret-Pw-1");
    ASSERT_TRUE(SignInDone());
    EXPECT_FALSE(db->DBConnected());
    EXPECT_EQ(db->FailedLoginCount(), 1);
    EXPECT_EQ(App::LastGSError, "User Not Found");
    EXPECT_TRUE(recorder.CallsTo("GetGameSettings31").size() == 1u) << "no account was made";

    db->AuthUser("pat@zarvo.test", "Secret-Pw-1");
    ASSERT_TRUE(SignInDone());
    EXPECT_TRUE(db->DBConnected());
    EXPECT_EQ(db->UserId(), uid);
    EXPECT_EQ(db->FailedLoginCount(), 0);
}

// The token that proves this device has signed in to the account before: kept beside the
// stored logins, sent and renewed at each sign-in, never logged.
TEST_F(SignInTest, TheDeviceTokenIsKeptBesideTheLoginAndNeverLogged) {
    LogCapture log;
    db->AuthAddUser("dee@zarvo.test", "Secret-Pw-1", "Dee");
    ASSERT_TRUE(SignInDone());
    const std::string key = StoredDeviceTokens::KeyOf("Dee@zarvo.test");
    EXPECT_EQ(key, "dee@zarvo.test-DeviceToken");
    const std::string first = engine::Credentials::Get(key).value_or("");
    ASSERT_FALSE(first.empty()) << "account creation gives one";
    db->Reset();
    db->AuthUser("dee@zarvo.test", "Secret-Pw-1");
    ASSERT_TRUE(SignInDone());
    ASSERT_TRUE(db->DBConnected()) << App::LastGSErrorJSON;
    const std::string second = engine::Credentials::Get(key).value_or("");
    EXPECT_FALSE(second.empty());
    EXPECT_NE(second, first) << "renewed at each sign-in";
    EXPECT_FALSE(log.Contains(first));
    EXPECT_FALSE(log.Contains(second));
}

TEST_F(SignInTest, GoogleSignInAndItsCancellation) {
    const engine::cloud::GoogleIdentity identity{"token-1", "g-1", "gee@zarvo.test", "Gee", ""};
    cloud->backend().TrustGoogleIdentity(identity);
    client->google().AddIdentity(identity);

    client->google().CancelNext();
    db->AuthGoogleUser();
    ASSERT_TRUE(SignInDone());
    EXPECT_FALSE(db->DBConnected());
    EXPECT_EQ(db->FailedLoginCount(), 1);
    EXPECT_EQ(App::LastGSErrorJSON, "Google Sign in Canceled.");

    db->AuthGoogleUser();
    ASSERT_TRUE(SignInDone());
    ASSERT_TRUE(db->DBConnected()) << App::LastGSErrorJSON;
    ASSERT_TRUE(Auth::LastLoginGAD);
    EXPECT_TRUE(Auth::LastLoginGAD->HasGoogle);
    EXPECT_EQ(Auth::LastLoginGAD->LoginTypeStr, "Google");
    ASSERT_TRUE(App::CurrentUserLogin);
    EXPECT_EQ(App::CurrentUserLogin->UserName, "gee@zarvo.test");
}

TEST_F(SignInTest, UnlinkingNeedsASecondProvider) {
    SignInDevice();
    recorder.Clear();
    db->UnlinkGoogle();
    EXPECT_EQ(App::LastGSErrorJSON, "Must have second login");
    EXPECT_EQ(App::LastGSError, "Google  Un Link  Failed") << "spaced, blanks doubled";
    EXPECT_EQ(db->FailedLoginCount(), 1);
    EXPECT_TRUE(recorder.Calls().empty());
}

TEST_F(SignInTest, NoPasswordOrTokenIsEverLogged) {
    LogCapture log;
    SignInDevice();
    db->Reset();
    db->AuthAddUser("pat@zarvo.test", "Secret-Pw-1", "");
    ASSERT_TRUE(SignInDone());
    ASSERT_TRUE(db->DBConnected());
    db->AuthUser("pat@zarvo.test", "Wrong-Pw-22");
    ASSERT_TRUE(SignInDone());
    ASSERT_TRUE(CallsDone());
    for (const std::string& secret : {std::string("Secret-Pw-1"), std::string("Wrong-Pw-22"),
                                      std::string(kPS), Auth::DevicePassword()})
        EXPECT_FALSE(log.Contains(secret)) << secret;
}

TEST(InjectSpaces, PutsABlankBeforeEachWordOfACode) {
    const std::pair<const char*, const char*> cases[] = {
        {"UserNotFound", "User Not Found"},
        {"EmailAlreadyInUse", "Email Already In Use"},
        {"AuthError", "Auth Error"},
        {"HTTPError", "HTTP Error"},
        {"no capitals here", "no capitals here"},
        {"Wrong Password", "Wrong  Password"},
        {"A,B&C", "A,B&C"},
        {"x=1+(2)", "x = 1 + (2)"},
        {"", ""},
    };
    for (const auto& [text, spaced] : cases)
        EXPECT_EQ(Auth::InjectSpaces(text), spaced) << text;
}

// The device account's address, formed from the stored counter and start.
class DeviceAddressTest : public GameStateTest {
  protected:
    std::string End() const {
        return Auth::DeviceAccount.Suffix + "@" + App::DeviceAccountEmailDomain;
    }
};

TEST_F(DeviceAddressTest, TheFirstAddressIsStoredAndKeptWhenTheDeviceIdChanges) {
    const std::string start = "8" + Auth::DeviceAccount.Infix + "dev-0042";
    EXPECT_EQ(Auth::DeviceEmail(), start + End());
    EXPECT_EQ(engine::Prefs::GetInt("DeviceIdIncrement"), 8);
    EXPECT_EQ(engine::Prefs::GetString("UID"), start);

    engine::Device::mutableInfo().uniqueIdentifier = "dev-9999";
    EXPECT_EQ(Auth::DeviceEmail(), start + End()) << "the stored start wins";

    engine::Prefs::SetString("UID", start + End());
    EXPECT_EQ(Auth::DeviceEmail(), start + End());
    EXPECT_EQ(engine::Prefs::GetString("UID"), start) << "a whole address is stored shortened";

    Auth::IncrementDeviceId();
    EXPECT_EQ(Auth::DeviceEmail(), "9" + Auth::DeviceAccount.Infix + "dev-9999" + End());
}

TEST_F(DeviceAddressTest, DeviceAddressesAreKnownCaseBlindUnderAnyCounter) {
    const std::string address = Auth::DeviceEmail();
    std::string lower = address;
    for (char& ch : lower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(Auth::IsDeviceEmail(address));
    EXPECT_TRUE(Auth::IsDeviceEmail(lower));
    EXPECT_TRUE(Auth::IsDeviceEmail("12" + address.substr(1)));
    EXPECT_FALSE(Auth::IsDeviceEmail("8" + Auth::DeviceAccount.Infix + "other" + End()));
    EXPECT_FALSE(Auth::IsDeviceEmail("pat@zarvo.test"));
}

}  // namespace
