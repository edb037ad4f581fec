// The device account's creation retries, cancelled tasks and the passwords handed on to the
// account change, on the game's functions behind a transport that refuses chosen routes.
#include "cloud_client_test_env.h"
#include "engine/core/credentials.h"
#include "engine/prefs/prefs.h"
#include "tests/support/controlled_transport.h"

#include <fstream>

namespace {

using namespace cloud_client_test;
using Auth = GoogleCloudAuthentication;

// Puts a ControlledTransport between a new client and the fixture's cloud. Requests that are not
// refused still reach the real backend, so a test can fail one route, count what was sent to it
// and let the rest of the sign-in run normally.
class DeviceAccountTest : public CloudClientTest {
  protected:
    void SetUp() override {
        // The base comes first, because the lines below replace the client it has set up.
        CloudClientTest::SetUp();
        transport = std::make_shared<test_support::ControlledTransport>(cloud->transport());
        client = std::make_shared<engine::cloud::Client>(transport);
        // The order matters: the platform must hold the new client before InitializeFirebase runs,
        // or the functions would stay tied to the earlier client and pass by the refusing
        // transport.
        CloudPlatform::Use(client, kPS);
        GoogleCloudFunctions::InitializeFirebase();  // the functions of the new client
    }
    std::shared_ptr<test_support::ControlledTransport> transport;
    // Being a member, it exists before SetUp and captures the log for the whole test.
    LogCapture log;
};

// Each round tries to sign in with the current address, finds no account and then tries to create
// one, hence four requests on both routes. The counter also moves after the last failure: 12 here
// and 9 after the single failure in the next test both mean a start at 8.
TEST_F(DeviceAccountTest, FourFailedCreationsAdvanceTheCounterFourTimesThenReport) {
    // A count of -1 refuses the route every time, while the next test passes 1 to refuse it just
    // once.
    transport->Refuse("auth/createUser", engine::cloud::errc::kInternal, -1, "the store is full");
    db->DeviceAuthentication("DEVICE");
    // Waits for the end of the whole chain of retries, not for the first answer.
    ASSERT_TRUE(SignInDone());
    EXPECT_FALSE(db->DBConnected());
    EXPECT_EQ(transport->SentTo("auth/createUser"), 4) << "the first try and three retries";
    EXPECT_EQ(transport->SentTo("auth/signInWithPassword"), 4) << "each with a new address";
    EXPECT_EQ(engine::Prefs::GetInt("DeviceIdIncrement", 0), 12);
    // The address begins with the counter, which is how every advance yields an address not tried
    // before.
    EXPECT_EQ(Auth::DeviceEmail().substr(0, 2), "12");
    // A failure leaves two texts: the spaced code in LastGSError and the transport's message in
    // LastGSErrorJSON.
    EXPECT_EQ(App::LastGSError, "Internal") << "the last failure's spaced code";
    EXPECT_EQ(App::LastGSErrorJSON, "the store is full");
    EXPECT_EQ(Auth::LoginFailedCount, 4) << "three retries and the report";
    EXPECT_TRUE(log.Contains("Google Device Creation encounted an error."));
}

// The first creation is refused and moves the counter from 8 to 9; the second round creates the
// account under the new address and signs in.
TEST_F(DeviceAccountTest, ACreationThatFailsOnceSignsInWithTheNextAddress) {
    transport->Refuse("auth/createUser", engine::cloud::errc::kEmailAlreadyInUse, 1);
    db->DeviceAuthentication("DEVICE");
    ASSERT_TRUE(SignInDone());
    ASSERT_TRUE(db->DBConnected()) << App::LastGSError;
    EXPECT_EQ(engine::Prefs::GetInt("DeviceIdIncrement", 0), 9);
    ASSERT_TRUE(App::CurrentUserLogin);
    EXPECT_EQ(App::CurrentUserLogin->LoginType, LoginTypeEnum::Device);
    EXPECT_EQ(db->FailedLoginCount(), 0) << "a success clears the count";
}

TEST_F(DeviceAccountTest, ACancelledSignInLeavesNoErrorTextAndCountsOnce) {
    transport->Refuse("auth/signInWithPassword", engine::cloud::errc::kCancelled, 1);
    // Seeded so that the empty text expected below proves the cancelled sign-in clears it; without
    // an older error the check would pass by itself.
    App::LastGSError = "an older error";
    db->AuthUser("pat@zarvo.test", "Secret-Pw-1");
    ASSERT_TRUE(SignInDone());
    EXPECT_FALSE(db->DBConnected());
    EXPECT_EQ(App::LastGSError, "");
    EXPECT_EQ(db->FailedLoginCount(), 1);
    EXPECT_TRUE(log.Contains("Google SigninWithEmail canceled."));
}

TEST_F(DeviceAccountTest, AGoogleSignInAfterAnEmailSignInStoresNoPassword) {
    const engine::cloud::GoogleIdentity identity{"token-1", "g-1", "gee@zarvo.test", "Gee", ""};
    // The identity is registered on both sides: the backend has to accept its token, and the
    // client's Google sign-in has to have an identity to offer.
    cloud->backend().TrustGoogleIdentity(identity);
    client->google().AddIdentity(identity);
    // Creates the account and stores its password under the address followed by -LoginDetails.
    // That stored password is what must not leak into the Google login.
    db->AuthAddUser("pat@zarvo.test", "Secret-Pw-1", "Pat");
    ASSERT_TRUE(SignInDone());
    ASSERT_TRUE(db->DBConnected());
    EXPECT_EQ(engine::Credentials::Get("pat@zarvo.test-LoginDetails"), "Secret-Pw-1");

    // The held e-mail account gets Google linked and is then the Google login.
    db->AuthGoogleUser();
    // Linking keeps the held account, so the user name remains the e-mail address while the login
    // type changes. The Google identity has a different address, which lets the checks below tell
    // the two credential keys apart.
    ASSERT_TRUE(SignInDone());
    ASSERT_TRUE(db->DBConnected()) << App::LastGSErrorJSON;
    ASSERT_TRUE(App::CurrentUserLogin);
    EXPECT_EQ(App::CurrentUserLogin->UserName, "pat@zarvo.test");
    EXPECT_EQ(App::CurrentUserLogin->LoginType, LoginTypeEnum::Google);
    EXPECT_EQ(App::CurrentUserLogin->Password, "");
    EXPECT_FALSE(engine::Credentials::Get("gee@zarvo.test-LoginDetails").has_value());
    EXPECT_FALSE(engine::Credentials::Get("LAST-LoginDetails").has_value());
}

TEST_F(DeviceAccountTest, WithoutAConfiguredPasswordTheDeviceSignInFailsClearly) {
    // Cleared after SetUp, yet it takes effect, because the password is looked up when the device
    // signs in. The missing password is noticed before anything is sent, hence zero requests.
    Auth::DeviceAccount.Password.clear();
    db->DeviceAuthentication("DEVICE");
    ASSERT_TRUE(SignInDone());
    EXPECT_FALSE(db->DBConnected());
    EXPECT_EQ(App::LastGSError, "Device Account Not Configured");
    EXPECT_EQ(transport->SentTo("auth/signInWithPassword"), 0);
}

TEST(DeviceAccountSettingsTest, ReadsTheConfigurationFileAndRefusesBadOnes) {
    engine::cloud::testing::TempFolder folder;
    const auto file = folder.path() / "device-account.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before FromFile reads it.
    std::ofstream(file) << R"({"Password": "Abcdefgh12345678", "Infix": "x"})";
    std::string error;
    auto settings = DeviceAccountSettings::FromFile(file, &error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->Password, "Abcdefgh12345678");
    EXPECT_EQ(settings->Infix, "x");
    EXPECT_EQ(settings->Suffix, DeviceAccountSettings{}.Suffix) << "missing keys keep theirs";

    // Three different ways to be bad: no JSON at all, a password of the wrong type, and valid JSON
    // that is not an object. Opening the file again replaces its earlier content.
    for (const char* bad : {"not json", R"({"Password": 5})", "[1]"}) {
        std::ofstream(file) << bad;
        EXPECT_FALSE(DeviceAccountSettings::FromFile(file, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(DeviceAccountSettings::FromFile(folder.path() / "missing.json", &error));
}

}  // namespace

// The fixture from the unnamed namespace is still visible here, after its end, as this is the same
// source file.
TEST_F(DeviceAccountTest, AFailedUnlinkWritesItsErrorRecordWhenTheSwitchAllows) {
    const engine::cloud::GoogleIdentity identity{"token-2", "g-2", "pat@gmail.test", "Pat G", ""};
    cloud->backend().TrustGoogleIdentity(identity);
    db->AuthAddUser("pat@zarvo.test", "Secret-Pw-1", "Pat");
    ASSERT_TRUE(SignInDone());
    // Links through the client directly, so the game's own record of the login does not learn of
    // it and is rebuilt in the loop. The token is given by hand, which is why only the backend
    // needs to know the identity.
    auto linked = client->auth().LinkWithCredential(engine::cloud::Credential::Google("token-2"));
    ASSERT_TRUE(engine::cloud::testing::LocalCloud::Await(linked));
    ASSERT_TRUE(linked->Ok()) << linked->Error();
    // Refused only after the link is in place, and without limit, since both passes try to unlink.
    transport->Refuse("auth/unlink", engine::cloud::errc::kInternal, -1, "unlink refused");

    for (bool on : {false, true}) {
        App::CSI->GCAP.SaveErrorLogsUnlinkProvider = on;
        // UnlinkGoogle is given a fresh picture of the account in each pass. As the unlink is
        // refused, the account still has both providers the second time.
        Auth::LastLoginGAD = std::make_shared<GoogleAuthDetails>(
            Auth::GetGoogleAuthDetails(*client->auth().CurrentUser(), LoginTypeEnum::Game));
        ASSERT_TRUE(Auth::LastLoginGAD->HasGoogle && Auth::LastLoginGAD->HasEmail);
        recorder.Clear();
        db->UnlinkGoogle();
        // The frames let the refusal be handled and its record be started; only then is there a
        // call for CallsDone to wait for.
        h.RunFrames(5);
        ASSERT_TRUE(CallsDone());
        int records = 0;
        // value() with a default keeps records that lack one of these fields from throwing; they
        // just do not match.
        for (const auto& e : ErrorLogs())
            if (e.value("EventName", "") == "FBAuth" &&
                e.value("EventType", "") == "Unlink Provider google.com") {
                ++records;
                EXPECT_EQ(e.value("EventDesc", ""), "unlink refused");
            }
        EXPECT_EQ(records, on ? 1 : 0) << "switch " << on;
        // The switch governs only the written record. The error text for the player is set in both
        // passes.
        EXPECT_EQ(App::LastGSError, "Internal");
    }
}
