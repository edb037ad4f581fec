// Callable functions over both transports: who the caller is, administrators, refusals,
// failures that leak nothing, and that a refused call changes nothing.
#include <stdexcept>

#include "engine/cloud/accounts.h"
#include "engine/cloud/document_store.h"
#include "engine/cloud/errors.h"
#include "engine/cloud/testing/cloud_test_support.h"
#include "engine/core/log.h"
#include "engine/testing/log_capture.h"

namespace cloud_test {
namespace {

using engine::cloud::CallContext;
using engine::cloud::CloudError;
using nlohmann::json;
namespace errc = engine::cloud::errc;

// Registers a handful of small functions on the backend, each showing one behaviour: reporting the
// caller, echoing, writing, writing and then refusing, crashing, or returning something that is
// not a map. The tests call them through the client as whoever signed in last, so the sequence of
// sign-ins decides what a call sees. What a call left behind is read directly from the backend's
// store. Every test runs once for each transport, so its expectations have to hold for both.
class FunctionsTest : public CloudTest {
  protected:
    void SetUpBackend(engine::cloud::Backend& backend) override {
        // The mixed case is deliberate: the tests register the address in other spellings, and it
        // still has to match.
        backend.SetAdministrators({"Boss@Example.test"});
        backend.Register("WhoAmI", [](const CallContext& c, const json&) {
            return json{{"uid", c.uid}, {"email", c.email}, {"admin", c.is_admin}};
        });
        backend.Register("Echo", [](const CallContext&, const json& p) { return p; });
        backend.Register("Write", [](const CallContext& c, const json& p) {
            c.documents.Put("Notes", p.value("id", "n"), c.uid, p);
            return json::object();
        });
        backend.Register("WriteThenRefuse", [](const CallContext& c, const json& p) -> json {
            // The write comes before the refusal, so without an undo the note would remain.
            c.documents.Put("Notes", p.value("id", "n"), c.uid, p);
            throw CloudError(errc::kPermissionDenied, "not you");
        });
        // The return type is spelled out because a lambda that only throws would be deduced to
        // return void.
        backend.Register("Crash", [](const CallContext&, const json&) -> json {
            throw std::runtime_error("inner detail 1234");
        });
        backend.Register("NotAMap", [](const CallContext&, const json&) { return json::array(); });
    }

    // Looks in the store directly, so the check depends on no registered function.
    bool NoteExists(const std::string& id) {
        bool found = false;
        cloud->backend().Inspect([&](engine::cloud::DocumentStore& docs, auto&, auto&) {
            found = docs.Get("Notes", id).has_value();
        });
        return found;
    }
};

TEST_P(FunctionsTest, TheCallerComesFromTheSessionNotThePayload) {
    auto anonymous = Ok(client->functions().Call("WhoAmI", {{"uid", "forged"}}));
    EXPECT_EQ(anonymous->Reply()["uid"], "");

    Ok(client->auth().CreateUserWithEmail("player@example.test", "secret-1"));
    std::string uid = client->auth().CurrentUser()->uid;
    auto signed_in = Ok(client->functions().Call("WhoAmI", {{"uid", "forged"}, {"admin", true}}));
    EXPECT_EQ(signed_in->Reply()["uid"], uid);
    EXPECT_EQ(signed_in->Reply()["email"], "player@example.test");
    EXPECT_EQ(signed_in->Reply()["admin"], false);
}

// Anyone can claim an address nobody has registered yet, or move their own account to it:
// only the operator's mark of the address, or the account's uid, makes an administrator.
TEST_P(FunctionsTest, OnlyTheConfiguredAccountIsAnAdministrator) {
    // Makes a new call each time, so the answer reflects the current session and the
    // administrators set at that moment.
    auto admin = [&] {
        return Ok(client->functions().Call("WhoAmI", json::object()))->Reply()["admin"];
    };
    Ok(client->auth().CreateUserWithEmail("boss@example.TEST", "secret-1"));
    EXPECT_EQ(admin(), false) << "a claimed address";
    bool marked = false;
    cloud->backend().Inspect([&](auto&, engine::cloud::Accounts& accounts, auto&) {
        marked = accounts.MarkEmailVerified("Boss@Example.test");
    });
    ASSERT_TRUE(marked);
    // The same session becomes an administrator without signing in again, so the mark is looked up
    // at each call.
    EXPECT_EQ(admin(), true) << "the address the operator verified";

    // The first account moves from boss@ to boss2@, which frees the address, and the second
    // account then takes it. The operator's mark does not pass to the new holder along with the
    // address.
    Ok(client->auth().CreateUserWithEmail("moved@example.test", "secret-1"));
    std::string moved = client->auth().CurrentUser()->uid;
    Ok(client->auth().SignInWithEmail("boss@example.test", "secret-1"));
    Ok(client->auth().UpdateEmail("boss2@example.test"));
    Ok(client->auth().SignInWithEmail("moved@example.test", "secret-1"));
    Ok(client->auth().UpdateEmail("boss@example.test"));
    EXPECT_EQ(admin(), false) << "an address moved to a freed administrator address";
    // The list accepts uids as well as addresses. A uid needs no verified address: this account
    // holds an unmarked one.
    cloud->backend().SetAdministrators({moved});
    EXPECT_EQ(admin(), true) << "an administrator by uid";
    cloud->backend().SetAdministrators({"Boss@Example.test"});

    // This address merely begins like the administrator's.
    Ok(client->auth().CreateUserWithEmail("bossy@example.test", "secret-1"));
    EXPECT_EQ(Ok(client->functions().Call("WhoAmI", json::object()))->Reply()["admin"], false);
    Ok(client->auth().SignInAnonymously());
    EXPECT_EQ(Ok(client->functions().Call("WhoAmI", json::object()))->Reply()["admin"], false);
    // A device account that links an e-mail sign-in to an unregistered administrator address.
    cloud->backend().SetAdministrators({"Chief@Example.test"});
    Ok(client->auth().LinkWithCredential(
        engine::cloud::Credential::EmailPassword("chief@example.test", "secret-1")));
    EXPECT_EQ(Ok(client->functions().Call("WhoAmI", json::object()))->Reply()["admin"], false)
        << "a linked address";
    cloud->backend().SetAdministrators({"Boss@Example.test"});
}

TEST_P(FunctionsTest, PayloadsArriveAsSent) {
    // Covers every kind of JSON value, with nested maps, a negative number, quotes and letters
    // outside ASCII, all of which have to come back equal.
    json payload = {{"text", "ünïcödé \"quoted\""},
                    {"n", 3},
                    {"f", 2.5},
                    {"flag", true},
                    {"nothing", nullptr},
                    {"list", {1, "two", json::object()}},
                    {"map", {{"a", {{"b", -7}}}}}};
    EXPECT_EQ(Ok(client->functions().Call("Echo", payload))->Reply(), payload);
    // A null payload reaches the function as an empty map.
    EXPECT_EQ(Ok(client->functions().Call("Echo", nullptr))->Reply(), json::object());
}

TEST_P(FunctionsTest, RefusalsAndFailuresGiveTheirCodes) {
    struct Case {
        const char* function;
        json payload;
        const char* code;
    };
    // A name with a slash is treated like an unknown function. The list sent to Echo is refused
    // before the function matters, since Echo itself would return anything; a payload has to be a
    // map.
    const Case cases[] = {
        {"NoSuchFunction", json::object(), errc::kNotFound},
        {"bad/name", json::object(), errc::kNotFound},
        {"WriteThenRefuse", {{"id", "refused"}}, errc::kPermissionDenied},
        {"Crash", json::object(), errc::kInternal},
        {"NotAMap", json::object(), errc::kInternal},
        {"Echo", json::array({1}), errc::kInvalidArgument},
    };
    // Has to exist before the calls, so that it records what the crash logs.
    engine::testing::LogCapture log;
    for (const Case& c : cases) {
        TaskPtr task = client->functions().Call(c.function, c.payload);
        EXPECT_EQ(Code(task), c.code) << c.function;
        EXPECT_TRUE(task->Reply().empty()) << c.function;
        EXPECT_EQ(task->Error().find("1234"), std::string::npos) << "inner details stay inside";
    }
    EXPECT_TRUE(log.Contains("inner detail 1234")) << "but reach the server's log";
}

TEST_P(FunctionsTest, ARefusedCallChangesNothing) {
    // This note proves that NoteExists can find one; otherwise the absence of "undone" would show
    // little.
    Ok(client->functions().Call("Write", {{"id", "kept"}}));
    EXPECT_EQ(Code(client->functions().Call("WriteThenRefuse", {{"id", "undone"}})),
              errc::kPermissionDenied);
    EXPECT_TRUE(NoteExists("kept"));
    EXPECT_FALSE(NoteExists("undone"));
}

TEST_P(FunctionsTest, ADroppedCallStillRunsToItsEnd) {
    // The returned task is discarded at once, so nobody polls it and the call has to finish
    // without its caller.
    client->functions().Call("Write", {{"id", "dropped"}});  // fire and forget
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The wait is bounded, so a call that never ends fails the test instead of hanging it.
    while (client->functions().InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_EQ(client->functions().InFlight(), 0u);
    EXPECT_TRUE(NoteExists("dropped"));
}

TEST_P(FunctionsTest, ASessionThatEndedIsRefused) {
    Ok(client->auth().CreateUserWithEmail("gone@example.test", "secret-1"));
    // Copied while the session is still alive, to be presented after it has ended.
    std::string token = client->auth().SessionToken();
    Ok(client->auth().SignOut());
    // Goes straight to the transport with a hand-built request, so that the old token is the one
    // sent. WhoAmI also answers callers without a session, so the refusal shows that an ended
    // session is not treated as an anonymous caller.
    auto task = Run(cloud->transport()->Send(
        engine::cloud::WireRequest{"call/WhoAmI", {{"data", json::object()}}, token}));
    EXPECT_EQ(task->ErrorCode(), errc::kUnauthenticated);
}

// TEST_P only defines the tests; they run once the suite is instantiated with its parameters,
// which happens here.
CLOUD_OVER_BOTH_TRANSPORTS(FunctionsTest);

}  // namespace
}  // namespace cloud_test
