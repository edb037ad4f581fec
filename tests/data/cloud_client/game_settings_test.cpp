// The start-data fetch that ends every sign-in, and the login instruction read from it.
#include "cloud_client_test_env.h"
#include "core/app/rts_manager.h"

#include <fstream>
#include <sstream>

namespace {

using namespace cloud_client_test;

// Returns parsed JSON, so comparing with it ignores spacing and key order. A file that is absent
// or malformed makes parse throw, which fails the test.
json FixtureMenu() {
    std::ifstream in(std::filesystem::path(ZARVO_FIXTURES_DIR) / "menu_system_small.json");
    return json::parse(in);
}

class GameSettingsTest : public CloudClientTest {};

// Checks the one request a sign-in makes for its data, then what is stored from the answer, then
// the state the client is left in. The sections are only stored as text at this point; nothing is
// imported into App.
TEST_F(GameSettingsTest, ASignInFetchesTheStartDataWithTheLoginDataAndToken) {
    SignInDevice();
    auto fetches = recorder.CallsTo("GetGameSettings31");
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(fetches[0].payload["PS"], kPS);
    // DET is JSON text inside the JSON payload, so it has to be parsed a second time.
    const json det = json::parse(fetches[0].payload["DET"].get<std::string>());
    EXPECT_EQ(det["Dev"]["deviceUniqueIdentifier"], "dev-0042");
    EXPECT_EQ(det["Dev"]["deviceModel"], "Test phone");
    EXPECT_EQ(det["Language"], "German");
    EXPECT_EQ(fetches[0].payload.size(), 2u) << "no player id is sent";

    const auto& gsr = GoogleCloudFunctions::LoadedGSR;
    ASSERT_TRUE(gsr);
    EXPECT_EQ(json::parse(gsr->MenuObj), FixtureMenu());
    EXPECT_EQ(json::parse(gsr->CSIObj)["MaxLoginErrorCount"], 6);
    // The stored value is the four-letter text null, which is valid JSON and thus distinct from a
    // section the answer does not have.
    EXPECT_EQ(gsr->UserDataObj, "null") << "a new player has no data yet";
    EXPECT_EQ(json::parse(gsr->LoginResponseObj)["LoginAction"], 1);
    EXPECT_FALSE(gsr->FileLocationsResponseObj.empty());

    EXPECT_TRUE(db->DBConnected());
    EXPECT_FALSE(db->GetTestingAuthentication());
    EXPECT_FALSE(db->DeviceConnected()) << "the cloud sign-in is never a device connection";
    EXPECT_EQ(db->FailedLoginCount(), 0);
    EXPECT_NE(db->UserId(), "UA");
    // The client's id must be the one the cloud account has, and no longer the "UA" ruled out
    // above.
    EXPECT_EQ(db->UserId(), client->auth().CurrentUser()->uid);
    EXPECT_EQ(db->CommsCount(), 2) << "the fetch and the account change's device record";
    EXPECT_EQ(RTSManager::RSTDict.count("GAMESET"), 1u);
    EXPECT_EQ(db->ImportAuthenticationLoginResponse()->LoginAction, 1);
    EXPECT_TRUE(ErrorLogs().empty());
}

// An unchanged uid after Reset shows that the address stayed the same and its account was found.
// Had the address counter advanced, a new account with another uid would have been made.
TEST_F(GameSettingsTest, TheDeviceAccountIsMadeOnceAndUsedAgain) {
    SignInDevice();
    const std::string uid = db->UserId();
    const std::string address = GoogleCloudAuthentication::DeviceEmail();
    EXPECT_EQ(client->auth().CurrentUser()->email, address);
    ASSERT_TRUE(App::CurrentUserLogin);
    // The login keeps the name given to DeviceAuthentication, although the account behind it has a
    // generated address.
    EXPECT_EQ(App::CurrentUserLogin->UserName, "DEVICE") << "a device login keeps its name";
    ASSERT_TRUE(GoogleCloudAuthentication::LastLoginGAD);
    EXPECT_TRUE(GoogleCloudAuthentication::LastLoginGAD->HasDevice);
    // The device account does own an e-mail address, but it must not count as an e-mail login.
    EXPECT_FALSE(GoogleCloudAuthentication::LastLoginGAD->HasEmail);
    EXPECT_EQ(GoogleCloudAuthentication::LastLoginGAD->LoginTypeStr, "Device");

    db->Reset();
    EXPECT_FALSE(db->DBConnected());
    SignInDevice();
    EXPECT_EQ(db->UserId(), uid) << "the second sign-in finds the account";
}

// The digit at the end of the description tells how far processing came: 0 when Menu itself could
// not be taken, 1 when Menu was taken and CSI failed. Both sections are null here, not absent; an
// absent one is tolerated, as the next test shows.
TEST_F(GameSettingsTest, ProcessingFailuresNameWhetherTheMenuWasTaken) {
    struct Case {
        json reply;
        const char* desc;
    } cases[] = {
        {{{"Menu", nullptr}, {"CSI", "{}"}}, "Failed processing getFSJSON -0"},
        {{{"Menu", "{}"}, {"CSI", nullptr}}, "Failed processing getFSJSON -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desc);
        // The prepared answer survives recorder.Clear() and serves the sign-in below.
        recorder.Answer("GetGameSettings31", c.reply);
        recorder.Clear();
        // Also starts the failure count again, so that each case can expect exactly 1.
        db->Reset();
        LogCapture log;
        db->DeviceAuthentication("DEVICE");
        ASSERT_TRUE(SignInDone());
        // The error record is a call of its own, so it is awaited after the sign-in has ended and
        // before ErrorLogs() is read.
        ASSERT_TRUE(CallsDone());
        EXPECT_FALSE(db->DBConnected());
        EXPECT_EQ(db->FailedLoginCount(), 1) << "one failed fetch is one failed sign-in";
        // Holds for the second case too: a half-processed answer is not kept.
        EXPECT_FALSE(GoogleCloudFunctions::LoadedGSR);
        EXPECT_TRUE(log.Contains("GetGameSettings Failed processing - ", engine::LogLevel::Error));
        auto errors = ErrorLogs();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0]["EventType"], "GetGameSettings Failed ");
        EXPECT_EQ(errors[0]["EventDesc"], c.desc);
    }
}

// The answer lacks CSI and LoginResponse, and still the sign-in succeeds. UserData is the number
// 7, which is stored as the text "7".
TEST_F(GameSettingsTest, AMissingSectionIsKeptAsUnreadableText) {
    recorder.Answer("GetGameSettings31", {{"Menu", "{}"}, {"UserData", 7}});
    SignInDevice();
    const auto& gsr = GoogleCloudFunctions::LoadedGSR;
    ASSERT_TRUE(gsr);
    EXPECT_EQ(gsr->MenuObj, "{}");
    EXPECT_EQ(gsr->UserDataObj, "7") << "a value that is not text is taken as its JSON";
    EXPECT_EQ(gsr->CSIObj, GameSettingsResponse::kMissing);
    // The marker is deliberately not valid JSON, so a later import stops at this section instead
    // of reading it as empty settings.
    EXPECT_FALSE(json::accept(gsr->CSIObj));
    EXPECT_EQ(db->ImportAuthenticationLoginResponse()->LoginAction, 1)
        << "an answer without LoginResponse imports the data";
}

// The fetch itself fails: the server refuses a token that is not its own.
class WrongTokenTest : public CloudClientTest {
  protected:
    // The second argument replaces the client's token, while the server keeps its own.
    WrongTokenTest() : CloudClientTest(TransportKind::InProcess, "WrongToken") {}
};

TEST_F(WrongTokenTest, AFailedFetchIsOneFailedSignInWithAnErrorRecord) {
    // Set before the sign-in, because the error record written during it has to carry this key as
    // LogKey.
    App::GameLogKey = "GK1";
    LogCapture log;
    db->DeviceAuthentication("DEVICE");
    ASSERT_TRUE(SignInDone());
    ASSERT_TRUE(CallsDone());
    // The account sign-in alone is not enough: without the start data the client does not count as
    // connected.
    EXPECT_FALSE(db->DBConnected());
    EXPECT_FALSE(db->GetTestingAuthentication());
    EXPECT_EQ(db->FailedLoginCount(), 1) << "one failed fetch is one failed sign-in";
    EXPECT_FALSE(GoogleCloudFunctions::LoadedGSR);
    // A refused fetch is logged as a warning, whereas an answer that cannot be processed, tested
    // above, is logged as an error.
    EXPECT_TRUE(
        log.Contains("GetGameSettings Failed - the PS token is wrong", engine::LogLevel::Warning));
    auto errors = ErrorLogs();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["EventName"], "DBError");
    EXPECT_EQ(errors[0]["EventType"], "GetGameSettings Failed ");
    EXPECT_EQ(errors[0]["EventDesc"], "the PS token is wrong");
    EXPECT_EQ(errors[0]["LogKey"], "GK1");
    EXPECT_EQ(db->ImportAuthenticationLoginResponse()->LoginAction, 1)
        << "with no answer the default instruction";
}

// The login instruction, without a sign-in: the stored answer and the override set by hand.
class LoginResponseTest : public CloudClientTest {};

// The override is asked first, then the stored answer, and action 1 is the fallback for an answer
// that is absent, empty or unreadable. An action of 0 is raised to 1 from either source while its
// message is kept: 0 with "Hi" gives 1 with "Hi".
TEST_F(LoginResponseTest, TheInstructionComesFromTheOverrideOrTheAnswerOrTheDefault) {
    // Fills only the login section; the other sections play no part in this test.
    const auto answer = [](std::string text) {
        auto gsr = std::make_shared<GameSettingsResponse>();
        gsr->LoginResponseObj = std::move(text);
        return gsr;
    };
    const auto action = [](int a, std::string message = "") {
        auto r = std::make_shared<LoginResponse>();
        r->LoginAction = a;
        r->Message = std::move(message);
        return r;
    };
    struct Case {
        const char* name;
        std::shared_ptr<GameSettingsResponse> gsr;
        // Null stands for no override, just as a null gsr stands for no fetched answer.
        std::shared_ptr<LoginResponse> override_;
        int action;
        const char* message;
        // Null means the log is not checked for this case, not that it must be empty.
        const char* log;
    } cases[] = {
        {"NoAnswer", nullptr, nullptr, 1, "", "ImportAuthenticationLoginResponse Error Mo Login"},
        {"EmptyText", answer(""), nullptr, 1, "", "Error empty Login Response"},
        {"MissingSection", answer(GameSettingsResponse::kMissing), nullptr, 1, "",
         "ImportAuthenticationLoginResponse Error"},
        {"ActionZeroBecomesOne", answer(R"({"LoginAction":0,"Message":"Hi"})"), nullptr, 1, "Hi",
         nullptr},
        {"NewVersion", answer(R"({"LoginAction":3,"Message":"New version"})"), nullptr, 3,
         "New version", nullptr},
        {"OverrideWins", answer(R"({"LoginAction":2})"), action(4), 4, "", nullptr},
        {"OverrideActionZeroBecomesOne", nullptr, action(0, "x"), 1, "x", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sources are assigned in every pass, nulls included, so nothing carries over from
        // the case before.
        GoogleCloudFunctions::LoadedGSR = c.gsr;
        db->OverRideLoginRepsonse = c.override_;
        LogCapture log;
        auto r = db->ImportAuthenticationLoginResponse();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->LoginAction, c.action);
        EXPECT_EQ(r->Message, c.message);
        if (c.log)
            EXPECT_TRUE(log.Contains(c.log, engine::LogLevel::Error));
        // The result must be a separate object. Otherwise raising 0 to 1 would change the override
        // that was set.
        if (c.override_)
            EXPECT_NE(r, c.override_) << "the override itself is left as it was set";
    }
}

}  // namespace
